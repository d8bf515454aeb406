#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/strconstee.h"
#include "reports/qorpdfreporttlrows.h"
#include "reports/rotatedcaptions.h"
#include "schedule/grtimeranges.h"

// The base of the printed month schedules: one table row per contract annex (optionally
// grouped, a group as a column or as a heading row), the contract-data column, one column
// per date of a month with the annex's schedule of that day in one of the seven day-cell
// modes (TGrDayInfo), absences drawn as coloured bands across consecutive days, one column
// per chosen calculated sum and an optional blank extra column; in the mark modes a legend
// of the shift marks. The month schedule report (grkuu.h) and the several months' report
// stand on it: they set the rows (SetRows) and the columns of a month (SetMonthColumns),
// measure each column (DayColumnWidth, SumColumnWidth, which also fill the cells) and draw
// a page with the Draw* operations.
namespace qor {

// One text of a day cell.
struct TGrDayItem {
  enum : std::uint8_t {
    FromDayBefore = 1,   // the end of a shift begun the day before
    Own = 2,             // the day's own content
    IntoNextDay = 4,     // a shift running past midnight
    AbsenceStarts = 8,   // an absence band starting in this cell
    AbsenceGoesOn = 16,  // an absence continuing from the day before
  };
  enum : std::uint8_t { Left = 0, Right = 1, Centre = 2 };  // HAlign
  enum : std::uint8_t { Top = 0, Bottom = 1, Middle = 2 };  // VAlign
  IBOTooliik Tooliik;                                       // the work type of an absence item
  QString Text;
  std::uint8_t Flags = 0;
  std::uint8_t HAlign = Left;
  std::uint8_t VAlign = Top;
};

// One day cell: its texts, the union of their flags and a background colour (a platform
// colour, kNoColour for none).
struct TGrDayData {
  static constexpr std::int32_t kNoColour = 0x1FFFFFFF;
  std::vector<TGrDayItem> Items;
  std::uint8_t Flags = 0;
  std::int32_t Colour = kNoColour;
};
// The cells of one day column, one per table row.
using TColumnDays = std::vector<TGrDayData>;
// The day columns' cells by day (0 the column FirstDayColumn).
using TPaevadeInfo = std::array<TColumnDays, 31>;

// One mark of the legend: a work type with a start and a duration, and its mark.
struct TTegevuseVahetus {
  IBOTooliik Tooliik;
  std::int32_t AlgMinut = 0;
  std::int32_t Kestus = 0;
  QString Tahis;
};
using TTahisteInfo = std::vector<TTegevuseVahetus>;

// One group of rows: its heading row (groups as rows), the index of its last annex in the
// grouped list of annexes, and its sub-group (none for the rest group).
struct TGrupeering {
  std::int32_t HeadRow = 0;
  std::int32_t LastRow = 0;
  IBOAlamgrupp SubGroup;
};
using TGrupid = std::vector<TGrupeering>;

class TPDFBaseKuuGraafikReport : public TQORPDFReportTLRows {
 public:
  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // The extra column's width on a growing paper, and in every month of the months' schedules
  // (40 mm).
  static constexpr int kExtraColumnWidth = 113;

  // Reads the parameters: 1. the plan of the schedule window (GetSnapshotName; its name a
  // keyword of the document); 2. "Lisaveerg"; 3. "Eripaevad": the special days of the
  // period; 4. Title from "Nimetus"; 5. DayInfo from "PaevaSisu" (default gdiATooH);
  // 6. "GTotal"; 7. "Allyksus" and its worked-hours matcher; 8. "Grouping"; 9. "GrByStyle"
  // 2: groups as heading rows; 10. "RowStyle": text lines per employee and Mustand;
  // 11. MarkCounter 0; 12. the contract-rows base's Execute, the caption font then the
  // report font (the contract captions'); 13. SumVars from "Summad";
  // 14. the user's time-text options. Not-found subunits, groupings and variables leave
  // their option off.
  void Execute(vix::rep::TQueryData& queryData) override;

  // The annexes of `rows` (the query's order) grouped by the grouping's sub-groups in the
  // grouping's order, the rest last (a group of its own when some group was made); fewer
  // than two groups make none. With groups as rows each group gets a heading row (a row
  // without an annex) before its annexes. The months the report reads are read together
  // (SetContractRows). Answers RowCount.
  std::int32_t SetRows(const vix::opf::IAnyBOList& rows);
  // The column indexes of a month start..end: the day columns after the row numbers
  // ("Reanumbrid"), the contract-data column and the group column (a grouping whose groups
  // are no rows), then the sum columns and the extra column. Sets and answers ColumnCount.
  // A period that is no run of 1 to 31 days raises vix::Exception.
  std::int32_t SetMonthColumns(vix::TIntDate start, vix::TIntDate end);

  // The content of the day cell of `annex` on `date` in mode `mode` under the chosen plan
  // (start and end: the month's period; the day before `start` is out of it).
  void DayCell(TBOToolepinguLisa& annex, vix::TIntDate start, TGrDayData& cell, TGrDayInfo mode, vix::TIntDate date,
               vix::TIntDate end);
  // Fills the cells of day column `column` and answers its width: the widest of "ddd d" and
  // the cells' texts, + 2. A column after the day columns raises vix::Exception "Veerg
  // <column> ei ole kuupaeva veerg".
  int DayColumnWidth(std::int32_t column, vix::TIntDate start, vix::TIntDate end);
  // Fills the texts of sum column `column` (each annex row's value under the chosen plan)
  // and answers its width: the widest text, at least FontSize, + 3.
  int SumColumnWidth(std::int32_t column, vix::TIntDate start, vix::TIntDate end);
  // The mark of a schedule item: the Marks entry of its start, duration and work type, or
  // a new entry (the code for a tlVahetus work type, else code + "#" + the next counter).
  QString ShiftMark(TBOGraafikuItem& item);
  // Marks from the schedule items of the period under the chosen plan (absences left
  // out), sorted by mark (letter case and Estonian letters folded), start and duration;
  // a run of equal marks numbered "#1", "#2", ...
  void InitLegendData();
  // Numbers only the rows that hold an annex, centred; answers the widest + 3.
  int RowNumberColumn(vix::rep::TColumnSetup& setup) override;
  // Per page, after the base fitting: in the rough style single texts go top-left;
  // otherwise an absence continuing into a page's first day column starts its band there,
  // and the halves of a shift across midnight stand at the same height.
  void FitPageCells(vix::rep::TPageInfo& page);

  // The header of a month's table (caption boxes, title and subtitle, the month and its
  // days, special days, sum names, the extra column's caption).
  void DrawMonthHeader(vix::rep::TPageInfo& page, vix::TIntDate monthDate, bool withTitle);
  // The names of sum columns (from `first` on, one per entry of `lefts` and `widths`) as
  // DrawMonthHeader writes them upward from their columns' centres, and after them the box
  // of the extra column's upright caption when `extraLeft` and `extraWidth` give that
  // column: laid out after the special days' names (SpecialDayCaptions), each name clears
  // its right neighbours and the box (LayoutRotatedCaptions, its height measured from their
  // base line 2 points over Table.Top).
  std::vector<TRotatedCaption> SumNameCaptions(std::int32_t first, const std::vector<int>& lefts,
                                               const std::vector<int>& widths, int extraLeft, int extraWidth) const;
  // With ShowSpecialDays, the special days' names of the day columns from `firstDay` on (one
  // per entry of `lefts` and `widths`, the dates of the month of `monthDate`), each from its
  // column's centre and, measured from the sum names' base line, started over the month's
  // caption box a point clear of its top line.
  std::vector<TRotatedCaption> SpecialDayCaptions(vix::TIntDate monthDate, std::int32_t firstDay,
                                                  const std::vector<int>& lefts, const std::vector<int>& widths) const;
  // The header band a month's table needs: `least`, or more when the special days' names
  // over day columns `dayWidths` wide and the sum names of columns `sumWidths` wide,
  // standing side by side in that order (and an extra column `extraWidth` wide after them;
  // 0: none or too wide to matter), reach higher, the title over them `withTitle`.
  int MonthHeaderHeight(int least, const std::vector<int>& dayWidths, const std::vector<int>& sumWidths, int extraWidth,
                        bool withTitle) const;
  // The page's columns, each by its kind: row numbers, the contract, groups, days, sums;
  // its column band's table ends at its last column (where the legend's rule ends).
  void DrawColumns(vix::rep::TPageInfo& page);
  void DrawDayColumn(std::int32_t column, vix::rep::TPageInfo& page);
  void DrawGroupColumn(std::int32_t column, vix::rep::TPageInfo& page);
  void DrawGroupRows(vix::rep::TPageInfo& page);
  // The sum column's row texts and, with GrandTotal on the page showing the last row, the
  // total of the rows' values (under the same plan as the rows).
  void DrawSumColumn(std::int32_t column, vix::rep::TPageInfo& page);
  // The legend of Marks from `y` down on the last page of every column band under a rule
  // as long as the band's table, the entries dealt over the bands; entries that would reach
  // the footer band continue on a further page of that column band (with the page footer).
  void DrawLegend(int y);

  // Whether the column is the group column (a grouping whose groups are no rows).
  bool IsGroupColumn(std::int32_t column) const;
  // The rows of group g: its first annex row and its last.
  std::int32_t GroupFirstRow(std::size_t g) const;
  std::int32_t GroupLastRow(std::size_t g) const;

  bool Mustand = false;
  QString Title;
  QString ExtraColumnCaption;
  bool HideContinuations = false;
  QString ItemSeparator = QStringLiteral("; ");
  QString RangeSeparator = QStringLiteral("..");
  QString NextDaySuffix = QStringLiteral(".");
  QString PrevDayPrefix = QStringLiteral(".");
  IBOAllyksus Subunit;
  ITootajaFilterMatcherPtr SubunitMatcher;
  TPaevadeInfo DayCells;
  std::vector<std::vector<QString>> SumTexts;  // per sum variable, one text per row
  IBOGrupp Grouping;
  std::int32_t MarkCounter = 0;
  TGrDayInfo DayInfo = gdiATooH;
  TCalcVarArray SumVars;
  TGrupid Groups;
  bool GroupsAsRows = false;
  vix::rep::TColumnSetup RowNumberSetup;
  std::int32_t FirstDayColumn = 0, LastDayColumn = 0, FirstSumColumn = 0, LastSumColumn = 0;
  bool GrandTotal = false;
  bool HasExtraColumn = false;
  bool ShowSpecialDays = false;
  std::vector<IBOEripaev> SpecialDays;  // of the period, by date and name
  TTahisteInfo Marks;
  IBOSnapshotName SnapshotName;

 protected:
  // The time-text options as the day cells' ranges take them.
  TGrTimeTexts TimeTexts() const;
  // The plan whose schedule the cells and sums show (nullptr: the live schedule).
  const IBOSnapshotName& Plan() const { return SnapshotName; }
  // The values behind SumTexts (per sum variable, one per row), added up for the total.
  std::vector<std::vector<TCalcVarValue>> SumValues;

 private:
  void LayoutCell(TGrDayData& cell, TGrDayInfo mode) const;
  void AbsencePass(TBOToolepinguLisa& annex, const vix::opf::IBOList<TBOGraafikuItem>& items, TGrDayData& cell,
                   vix::TIntDate start, vix::TIntDate date);
  void DrawBand(vix::rep::TPageInfo& page, std::int32_t column, int y, const TGrDayItem& item, std::int32_t row);
  // Draws legend entries [from, to) of a legend column at x; answers the entry it stopped
  // at (to when all fit) on the page.
  std::size_t DrawLegendEntries(vix::rep::TPageInfo& page, int x, int width, int top, std::size_t from, std::size_t to);
  vix::rep::TPageInfo& LegendContinuationPage(std::int32_t colBand);
  std::vector<int> bandRights_;  // per column band, the right edge of its table last drawn
};

}  // namespace qor
