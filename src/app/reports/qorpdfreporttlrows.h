#pragma once
#include <array>

#include "opf/bolist.h"
#include "reports/qorpdfreport.h"

// The base of the reports with one table row per contract annex: a contract-data column
// showing the fields the parameter "TLepVeerud" chooses, on one or two text lines per
// employee ("2RowsPerIsik"), each field's text as the current user's role shows it.
namespace qor {

class TQORPDFReportTLRows : public TQORPDFReport {
 public:
  using TQORPDFReport::TQORPDFReport;

  // 1. RowsPerEmployee, when a report left it 0: 2 when "2RowsPerIsik" is true, else 1;
  // 2. ContractFields from "TLepVeerud" (none without it); 3. the base's Execute;
  // 4. ContractColumn 1 with row numbers, else 0; 5. RowHeight x RowsPerEmployee.
  void Execute(vix::rep::TQueryData& queryData) override;

  // Annexes = the list's annexes in order (objects of other classes are refused with
  // vix::Exception); the annexes, their contracts and persons not loaded yet are loaded
  // together, then the annexes' months of MonthsStart..MonthsEnd (the report period unless
  // set; up to 12) of MonthsPlan, with MonthsWithExtraPays their extra pays too, and the
  // registers their items use (TBOToolepinguLisa::LoadMonthsTogether); without
  // MonthsWithSchedules only the extra pays (LoadExtraPaysTogether) when MonthsWithExtraPays.
  void SetContractRows(const vix::opf::IAnyBOList& annexes);
  // Fills FieldTexts, FieldWidths and TextLines from Annexes and ContractFields; answers the
  // contract-data column's width (0 without fields). A field is as wide as its widest text
  // + 3, and with ContractCaptions the fields under a caption (LineCaptions) together at
  // least as wide as it + 3.
  int InitTLepColumn();
  // The captions of the contract-data column over the table, one caption line per text
  // line; a date pair standing together on a line shares one caption. Each is cut to its
  // field, two points short of the next one.
  void DrawContractColumnCaptions(vix::rep::TPageInfo& page);
  // One caption of a text line: its text and the fields it stands over (from First, Count of
  // them).
  struct TFieldCaption {
    QString Text;
    std::size_t First = 0, Count = 1;
  };
  // The captions of a text line's fields in order: each field's name, a date pair standing
  // together one caption (PairCaption) over both.
  static std::vector<TFieldCaption> LineCaptions(const TOrderOfToolepinguAndmevaljad& fields);
  // The contract-data texts of the page's rows with the separators between fields and,
  // with two text lines, between an employee's lines.
  void DrawContractCells(vix::rep::TPageInfo& page);

  std::vector<IBOToolepinguLisa> Annexes;
  TOrderOfToolepinguAndmevaljad ContractFields;
  std::vector<TOrderOfToolepinguAndmevaljad> TextLines;
  std::array<std::vector<QString>, 21> FieldTexts;
  std::array<std::uint16_t, 21> FieldWidths{};
  std::uint16_t ContractColumn = 0;
  std::uint8_t RowsPerEmployee = 0;
  // Whether the report shows the contract fields under their captions
  // (DrawContractColumnCaptions); a report without them sets it false before its columns
  // are measured.
  bool ContractCaptions = true;
  // What SetContractRows reads with the rows: the months' schedules of this plan (nullptr:
  // the live schedule; none when MonthsWithSchedules is false, for reports that print no
  // schedule) and whether their extra pays too. A report sets them before SetContractRows.
  IBOSnapshotName MonthsPlan;
  bool MonthsWithSchedules = true;
  bool MonthsWithExtraPays = false;
  // The period whose months SetContractRows reads; NoDate: the report's period. A report
  // laying out one month at a time sets it to that month.
  vix::TIntDate MonthsStart = vix::NoDate, MonthsEnd = vix::NoDate;

  // The annexes as schedule-bearing objects (the objects of BuildSumColumn).
  TObjects AnnexObjects() const;
  // The merged caption of a date pair (coltLepAlates + coltLepKuni, coltLisaAlates +
  // coltLisaKuni, coltYleHPeriood + coltYleHPerAlgkuu, either order but the first); empty
  // for fields that are no pair.
  static QString PairCaption(TToolepinguAndmevali a, TToolepinguAndmevali b);
  // The partner of a field of a date pair; the field itself when it has none.
  static TToolepinguAndmevali PairPartner(TToolepinguAndmevali field);

 private:
  QString FieldText(TBOToolepinguLisa& annex, TToolepinguAndmevali field) const;
  void LoadRowData();
  void LoadMonths();
};

}  // namespace qor
