#pragma once
#include <QStringList>
#include <vector>

#include "reports/qorpdfreport.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/tootunnid.h"

// The contract month schedule report "Töölepingu kuu graafik" (id 10, definition
// "TLKuuGr.ini"): for every chosen contract with an annex valid in the month one table of
// the month, one or more rows per date listing the contract's activities with their times,
// work type and optionally subunit and pay type, per date the worked hours and their
// differences from the current plan and from the norm, and the chosen sums under the
// table. Each contract's table starts a page and has an outline entry (RunTables).
namespace qor {

class TPDFReportLepinguKuuGraafik : public TQORPDFReport {
 public:
  // One row of a contract's table: a segment of a schedule item (no item: an empty date
  // row). Start and End as date and time.
  struct TTooInfo {
    vix::TDateTime Start = 0;
    vix::TDateTime End = 0;
    IBOGraafikuItem Item;
    std::int32_t Day = 0;    // the date's index in the month
    std::int32_t Shift = 0;  // the index of the shift the row comes from; -1 for an empty date row
  };
  using TTooInfoArray = std::vector<TTooInfo>;

  // One date of the month: its rows, where they stand, its caption and worked hours.
  struct TKuupaevaInfo {
    TTooInfoArray Items;
    std::int32_t RowCount = 1;
    std::int32_t FirstRow = 0;
    std::int32_t LastRow = 0;
    QString DateText;  // "ddd d"
    std::int32_t DateTextWidth = 0;
    ITootunnid Hours;
  };
  using TKuuInfoArray = std::vector<TKuupaevaInfo>;

  struct TIntPair {
    std::int32_t First = 0;
    std::int32_t Second = 0;
  };
  using TArrayOfIntPairs = std::vector<TIntPair>;

  using TQORPDFReport::TQORPDFReport;

  // 1. The base's Execute; 2. the plan of the schedule window (its name a keyword);
  // 3. CaptionFontSize 10; 4. "AinultVahetus", "VahPaeval"; 5. SumVars from "Summad";
  // 6. Title from "Pealkiri" and the plan; 7., 8. the day columns of "PaevaVeerud" and the
  // captions; 9. the employee fields; 10. the sum caption edge and the month text; 11. the
  // contracts with an annex valid in the period (their months read together); 12., 13. the
  // tables, each on a new page.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Contract `table`: its dates' rows (BuildDays), runs, bands and column widths.
  void GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) override;
  // The width GetSubreportDimensions measured for the column.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;

  // Days of the contract's month from the schedule of Plan (the live one without a plan).
  void BuildDays(TBOTooleping& contract);
  // The rows of a schedule item: the whole item with ShiftsOnly, else ActivitySegments.
  TTooInfoArray ShiftSegments(TBOGraafikuItem& item);
  // A shift cut round its activities, recursively: the gaps before and after the
  // activities are rows of the shift, each activity split the same way.
  TTooInfoArray ActivitySegments(TBOGraafikuItem& item);

  std::vector<IBOTooleping> Contracts;
  TTooInfoArray Rows;
  TKuuInfoArray Days;
  TArrayOfIntPairs Runs;
  bool ShiftDay = true;
  bool ShiftsOnly = false;
  TCalcVarArray SumVars;
  IBOSnapshotName Plan;
  QString Title;
  QStringList ColumnTitles;
  std::uint16_t HoursColumn = 0, PlanDiffColumn = 0, NormDiffColumn = 0, SubunitColumn = 0, PayTypeColumn = 0;
  TToolepinguAndmevaljad EmployeeFields;
  int SumCaptionEdge = 0;
  QString MonthText;

 private:
  // The figures of a date: its worked minutes, the plan's and the norm's.
  struct TDayFigures {
    std::int32_t Worked = 0;
    std::int32_t Planned = 0;
    std::int32_t Norm = 0;
  };
  void AppendActivitySegments(TBOGraafikuItem& item, TTooInfoArray& segments);
  // The figures of each date of Days (the plan's and the norm's only for their columns) and
  // the sums' texts, worked out right after Days while the contract's month is at hand.
  void WorkOutFigures(TBOTooleping& contract);
  void DrawTablePage(int table, vix::rep::TPageInfo& page);
  std::vector<TDayFigures> figures_;  // by the index of Days
  QStringList sumTexts_;              // by SumVars
  std::vector<int> widths_;
  std::vector<vix::rep::TCellData> dateTexts_;  // "ddd d" of the month's dates and their widths
  IGraafikugaObjektPtr object_;                 // the current contract's schedule over Plan
};

}  // namespace qor
