#pragma once
#include <array>
#include <vector>

#include "reports/qorpdfreporttlrows.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/tootunnid.h"

// "Töölepingute töötundide tabel" (id 18, definition "TLTHVT.ini"): one wide table over the
// period, a row per annex of the query with its contract-data column, then per ticked
// analysis ("TundideVeerud" 1 subunits, 2 pay types, 3 analytics codes, 4 analytics
// classes) a block of the values the rows' schedule items show, each value split by hour
// kind; then a column per extra-pay kind with its minutes ("5") and amounts ("6"); then the
// chosen sums. Every block has a totals line under the last row.
namespace qor {

class TPDFReportToolepinguteTooHVordlustabel : public TQORPDFReportTLRows {
 public:
  // One value of an analysis: the element of the combination tree standing for it, its
  // total over all rows, each row's hours (nullptr for none), its sub-columns (widths, hour
  // kind of each, nullptr for "Sum") and its first and last column.
  struct TBOTooH {
    IBaseAnalyytikaKombinatsiooniElementPtr Value;
    ITootunnid Total;
    std::vector<ITootunnid> Rows;
    std::vector<std::uint16_t> Widths;
    TTooHLiikDynArray HourKinds;
    std::int32_t FirstCol = 0, LastCol = 0;
    QString Name() const;
  };
  // Group 0: the sums, their columns, the last analysis column (the contract column without
  // analyses) and the last extra-pay column. Groups 1 to 4: one analysis each, its level,
  // its column range (LastCol < FirstCol when empty) and its values.
  struct TColumnsGroup {
    TCalcVarArray Sums;
    TCalcVarColumnArray SumColumns;
    std::int32_t LastAnalysisColumn = 0, LastExtraPayColumn = 0;
    TGrAnalyytikaItem Level = gaiNone;
    std::int32_t FirstCol = 0, LastCol = -1;
    std::vector<TBOTooH> Values;
  };

  using TQORPDFReportTLRows::TQORPDFReportTLRows;

  // The rows and the base; the hour kinds by Name; the analyses, the extra-pay flags,
  // TooHDetails and the sums (a role that may not see extra pay loses the extra-pay columns
  // and sums); progress steps (rows + 1) x (analyses + extra pay + 1) + sums; the blocks
  // 1 to 4, then the extra-pay columns; one step, "Veergude väljastamine...", the pages.
  void Execute(vix::rep::TQueryData& queryData) override;
  // Row numbers and the contract column by the bases; an analysis column fixes all its
  // value's sub-column widths on the value's first call; the first extra-pay column sizes
  // every pay type; the sum columns are built (BuiltSums) on the first call that needs them.
  // One step per call.
  int InitColumnData(std::int32_t column, vix::rep::TPageInfo& page) override;
  // The base's bands, then a header of 4 caption sizes + 4 on row band 0, 3 + 2 on others,
  // higher when the sums' captions need it (SumCaptionsHeaderHeight; on row band 0 under
  // the title's line).
  void InitPageBands(vix::rep::TPageInfo& page) override;

  // The group (1..4) and value of an analysis column; group 0 when the column is none.
  struct TColumnRef {
    int Group = 0;
    std::size_t Value = 0;
    std::size_t Sub = 0;
  };
  TColumnRef AnalysisColumn(std::int32_t column) const;
  std::int32_t FirstExtraPayColumn() const { return Groups[0].LastAnalysisColumn + 1; }
  std::int32_t FirstSumColumn() const { return Groups[0].LastExtraPayColumn + 1; }
  bool IsExtraPayColumn(std::int32_t c) const {
    return c > Groups[0].LastAnalysisColumn && c <= Groups[0].LastExtraPayColumn;
  }

  std::array<TColumnsGroup, 5> Groups;
  std::vector<IBOTootundideLiik> HourKinds;
  bool TooHDetails = false;
  bool ExtraPayMinutes = false, ExtraPayAmounts = false;
  // The combined extra pays of all rows (an entry per kind in order of first occurrence),
  // each row's (nullptr outside its annex), per kind the rows' minutes and amount texts and
  // the widths of its "TooH" and "Sum" parts.
  ILisatasudeSumma ExtraPays;
  std::vector<ILisatasudeSumma> RowExtraPays;
  std::vector<std::vector<QString>> MinutesTexts, AmountTexts;
  std::vector<std::uint16_t> MinutesWidths, AmountWidths;

 private:
  void BuildBlock(int group, TGrAnalyytikaItem level, const QString& caption, std::int32_t after);
  void BuildExtraPays(std::int32_t after);
  void SizeValue(TBOTooH& value);
  void SizeExtraPays();
  void DrawPage(vix::rep::TPageInfo& page);
  void DrawLines(vix::rep::TPageInfo& page);
  void DrawCaptions(vix::rep::TPageInfo& page);
  void DrawCells(vix::rep::TPageInfo& page);
  void DrawTotals(vix::rep::TPageInfo& page);
  // Group 0's sum columns, each built over the query with one extra row for its total, all
  // on the first call.
  const TCalcVarColumnArray& BuiltSums();

  std::vector<TColumnRef> columns_;  // per column: its analysis value (group 0 for none)
  vix::rep::TColumnSetup rowNumbers_;
  bool extraPaysSized_ = false;
  bool sumsBuilt_ = false;
};

}  // namespace qor
