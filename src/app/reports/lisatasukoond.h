#pragma once
#include <vector>

#include "opf/bo.h"
#include "reports/lisatasuelement.h"
#include "reports/qorpdfreport.h"

// The extra-pay summaries that print one table per group, each table on its own pages with
// its outline entry: "Allüksuse lisatasude koond" (id 5, definition "LTAYKoond.ini"), per
// subunit its extra-pay kinds or per kind its subunits, and "Töölepingu lisatasude summad"
// (id 6, "LTLepSum.ini"), per contract of the query its kinds. A table's rows are named
// objects (subunits or kinds) with a code and a name column, then the element columns.
namespace qor {

class TQORPDFReportLisatasudeKoondBase : public TQORPDFReport, public TLisatasuElementColumns {
 public:
  explicit TQORPDFReportLisatasudeKoondBase(std::shared_ptr<vix::rep::TBOReport> definition);

  // 1. TQORPDFReport's Execute; 2. the extra-pay right (CheckExtraPayRight); 3. the
  // elements ("AndmeVeerud", ReadElements); 4. FirstElementColumn 3 with row numbers, else
  // 2; the column count the elements + the leading columns.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers; the code and name columns (each at least as wide as "Kood" in the report
  // font; the widest text + 3); the element columns (InitElementColumn over RowLisatasud).
  // One progress step per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, then a header of three caption-font sizes.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  std::int32_t CodeColumn() const { return RowNumbers ? 1 : 0; }

  // The current table: its row objects (nullptr for the extra pays without a subunit,
  // "<määramata>"), the extra pays of each row, and the texts of the leading columns.
  std::vector<vix::opf::INamedExBO> RowObjects;
  TRowLisatasud RowLisatasud;
  vix::rep::TColumnSetup RowNumberSetup;
  std::vector<QString> CodeTexts, NameTexts;
  // The caption over the code and name columns: "Allüksus" or "Lisatasu".
  QString TextColumnsCaption;
  QString PageTitle;

 protected:
  // The caption of a row object: its Name; "<määramata>" for nullptr.
  static QString RowCaption(const vix::opf::INamedExBO& row);
  // RowCount from RowObjects; with rows the pages under `pageTitle` and an outline entry
  // `outlineTitle` at the table's first page, without rows the progress moves on by the
  // column count + 2; then the page grid is cleared and one step follows. The caller has
  // set RowObjects and RowLisatasud.
  void RunTable(const QString& pageTitle, const QString& outlineTitle);
  // The progress's step count: `tables` x (columns + 2) + 2; one step.
  void StartProgress(int tables);
  // Whether the user asked to stop (the table loop ends then; nothing is saved).
  bool Stopped() const { return Cancelled(); }
  // Loads the fields of the row objects still unloaded, in one request.
  void LoadRowObjects();

 private:
  void DrawPage(vix::rep::TPageInfo& page);
  int TextColumnWidth(std::vector<QString>& texts, bool code);
};

// "Allüksuse lisatasude koond" (id 5): with GroupByPayType one table per extra-pay kind
// (only the given one) with its subunits as rows, else one per subunit (only the given
// one) with its kinds as rows, then one for the extra pays without a subunit
// ("<määramata>"). Only the extra pays of the period, and of the given kind and subunit.
class TQORPDFReportYksuseLisatasudeKoond : public TQORPDFReportLisatasudeKoondBase {
 public:
  using TQORPDFReportLisatasudeKoondBase::TQORPDFReportLisatasudeKoondBase;

  // The base; the kind ("Tasuliik") and subunit ("Allyksus") given, the period ("Alates",
  // "Kuni"); GroupByPayType when "Grupeeri" is "tasu" (letter case ignored) or a kind is
  // given; the groups; per group until the user stops: its caption as progress text,
  // InitGroupData, the table (RunTable).
  void Execute(vix::rep::TQueryData& queryData) override;
  // The table of a group (nullptr: the extra pays without a subunit): the period's extra
  // pays of the group found by one DISTINCT filter (LisatasuList); the rows are the
  // distinct subunits (pay-type groups) or kinds (subunit groups) of those extra pays,
  // sorted by caption without regard to case, the subunit row nullptr first. One step.
  void InitGroupData(const vix::opf::INamedExBO& group);

  IBOLisatasuLiik Tasuliik;
  IBOAllyksus Allyksus;
  bool GroupByPayType = false;
  std::vector<vix::opf::INamedExBO> Groups;
  vix::opf::IBOList<TBOLisatasu> LisatasuList;
};

// "Töölepingu lisatasude summad" (id 6): one table per contract of the query, in its
// order, with the extra-pay kinds of the contract's extra pays in the period as rows.
class TQORPDFReportLepinguLisatasudeKoond : public TQORPDFReportLisatasudeKoondBase {
 public:
  using TQORPDFReportLisatasudeKoondBase::TQORPDFReportLisatasudeKoondBase;

  // The base; the subunit ("Allyksus"); the query's contracts (objects of other classes
  // are refused); their annexes, persons and the period's extra pays read together; per
  // contract until the user stops: the full name as progress text, InitGroupData, the
  // table titled TableTitle, its pages titled TableTitle + " " + the period.
  void Execute(vix::rep::TQueryData& queryData) override;
  // The contract's extra pays of the period (GetLisatasud), with a subunit only those
  // carrying it; the rows their distinct kinds sorted by Name without regard to case. One
  // step.
  void InitGroupData(const IBOTooleping& contract);
  // The full name, the contract's caption and "; Lisatasud" (+ " allüksuses "<subunit>""),
  // the name and each part of the caption (the code, " kehtib alates " and the start,
  // " kuni " and the end when there is one) only when the role shows that field.
  QString ContractTitle(TBOTooleping& contract) const;

  IBOAllyksus Allyksus;
  std::vector<IBOTooleping> Contracts;
  vix::opf::IBOList<TBOLisatasu> LisatasuList;
  QString TableTitle;

 private:
  void ReadTogether();
};

}  // namespace qor
