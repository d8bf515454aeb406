#pragma once
#include <QString>
#include <vector>

#include "reports/hstructbase.h"
#include "reports/qorpdfreport.h"

// "Töölepingu töötundide struktuur" (id 3, definition "HStruct.ini"): per contract of the
// query, the chosen sums of the report period broken down along the structure levels as an
// indented tree of rows, one column per sum (worked hours split by hour kind with
// TooHDetails), a "KOKKU" row, and the contract's norm, overtime, money and vacation
// balance listed under the table; each contract on pages of its own with an outline entry.
namespace qor {

class IAnalyytikaKombinatsioonid;

class TPDFReportTundideStruktuur : public TQORPDFReport {
 public:
  // One table sum's value in a row: worked minutes by hour kind (nullptr for none) or a count.
  struct TRowValue {
    ITootunnid Minutes;
    int Count = 0;
  };
  using TRowValues = std::vector<TRowValue>;
  struct TStructRow {
    QString Caption;
    int Level = 0;
    ITootajaFilterMatcherPtr Matcher;  // nullptr for "KOKKU"
    TRowValues Values;                 // one per table sum
  };
  // A table sum's column: its sub-column widths (the hour kinds', then the total) and the
  // hour kinds (empty without sub-columns).
  struct TSumColumn {
    std::vector<int> Widths;
    TTooHLiikDynArray HourKinds;
    int Width() const;
  };

  using TQORPDFReport::TQORPDFReport;

  // 1. The base's Execute and the settings; 2. no table sum: no output; 3. columns and
  // progress steps ((columns + 2) x contracts + 2); 4. per contract its rows, pages and
  // outline entry; 5. ClearPages between contracts.
  void Execute(vix::rep::TQueryData& queryData) override;
  // The column's width (measured once per contract); one progress step per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands and a header holding the two heading lines a font size apart over the
  // caption frames.
  void InitPageBands(vix::rep::TPageInfo& page) override;
  // The rows of the caption frames: 2 with TooHDetails (the hour kinds under the sums' codes),
  // else 1.
  int CaptionRows() const;

  // The settings of the parameters, the table and contract sums and the contracts (loaded
  // together with their persons, annexes and the period's months); the first part of Execute.
  void ReadSettings(vix::rep::TQueryData& queryData);
  // The rows of `contract` over the report period (empty when no row is kept).
  void BuildRows(TBOTooleping& contract);
  // The values of the table sums for `object` over the period with `matcher`.
  TRowValues RowValues(IGraafikugaObjekt& object, const ITootajaFilterMatcherPtr& matcher) const;
  // The sum columns' layout from the "KOKKU" row.
  void MeasureColumns();
  // The heading of the contract: employee code, full name and description (the fields the
  // role shows), and the outline title "full name, description".
  QString HeadingLine(TBOTooleping& contract) const;
  QString OutlineTitle(TBOTooleping& contract) const;

  THStructSettings Settings;
  TCalcVarArray TableSums;     // cvkMinutes, the counts and cvkLuusH, in order
  TCalcVarArray ContractSums;  // the others, in order
  int ContractSumNameWidth = 0;
  std::vector<IBOTooleping> Contracts;
  IBOTooleping Contract;  // the contract being printed
  std::vector<TStructRow> Rows;
  std::vector<TSumColumn> SumColumns;
  int CaptionColumnWidth = 0;

 private:
  // Adds the kept rows of `elements` at `level`; answers whether a kept row is defined or
  // leads to a defined element.
  bool AddRows(IGraafikugaObjekt& object,
               const std::vector<std::shared_ptr<IBaseAnalyytikaKombinatsiooniElement>>& elements, int level);
  void ReadTogether();
  void DrawPage(vix::rep::TPageInfo& page);
  void DrawHeader(vix::rep::TPageInfo& page);
  void DrawFooter(vix::rep::TPageInfo& page);
  QString ContractSumText(const IBOCalcVariable& sum) const;
};

}  // namespace qor
