#pragma once
#include <QString>
#include <set>
#include <vector>

#include "reports/qorpdfreport.h"

// "Allüksuste tunnid päevadel" (id 21, definition "AYHPaevadel.ini"): one row per subunit
// (by Name), one column per day of the period under its month's name and a "Kokku" column,
// each cell the chosen minutes sum of all annexes valid in the period for that day, counted
// for the items booked to that subunit only; a totals line under the table.
namespace qor {

class TPDFReportAllyksusteTunnidPaevadel : public TQORPDFReport {
 public:
  using TQORPDFReport::TQORPDFReport;

  // The base's Execute; the period ("Alates", "Kuni"); the first sum of "Summa", which must
  // count minutes (vix::Exception "Summa liik peab olema "tunnid"" otherwise); the columns
  // ("AYVeerud": 1 the name, 2 the code; neither: the name); the annexes overlapping the
  // period with their months read together; "Kokku" when the period has more than one day;
  // the subunits; progress steps columns + 1; the pages.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Every width + 3, a step each: the leading columns as their widest text; a day column
  // measured and its cells filled (the rows' totals gather each day once however often it is
  // measured); "Kokku" the rows' totals and the grand total.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands; a header of 3 caption sizes + 4 on row band 0, 2 + 2 below.
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The cells of day `day` (one hours result per subunit row, nullptr for none). Only the
  // subunits the annexes' items of the day reach (an item's own subunit, else its contract's
  // annex on that day) are evaluated, each over the annexes reaching it; with `everyCell`
  // every subunit over every annex (the same answer, the measure of that shortcut).
  std::vector<ITootunnid> DayCells(vix::TIntDate day, bool everyCell = false) const;

  std::int32_t FirstDayColumn() const { return firstDay_; }
  std::int32_t LastDayColumn() const { return firstDay_ + std::int32_t(PeriodEnd - PeriodStart); }

  IBOCalcVariable Summa;
  bool NameColumn = false, CodeColumn = false, TotalColumn = false;
  std::vector<IBOToolepinguLisa> Annexes;
  std::vector<IBOAllyksus> Subunits;
  std::vector<ITootunnid> RowHours;
  std::vector<std::vector<QString>> CellTexts;  // per column, per row
  std::vector<QString> TotalTexts;              // per column

 private:
  void DrawPage(vix::rep::TPageInfo& page);
  std::int32_t CodeColumnIndex() const { return RowNumbers ? 1 : 0; }
  std::int32_t NameColumnIndex() const { return CodeColumnIndex() + (CodeColumn ? 1 : 0); }

  std::int32_t firstDay_ = 0;
  std::set<std::int32_t> counted_;  // the day columns already added into RowHours
  vix::rep::TColumnSetup rowNumbers_;
  std::vector<ITootajaFilterMatcherPtr> matchers_;
};

}  // namespace qor
