#include "reports/persums.h"

#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"

namespace qor {

using vix::rep::TPageInfo;
using namespace vix::pdf;

void TPDFReportPerioodiSummad::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportTLRows::Execute(queryData);
  ContractCaptions = false;  // the contract data stand without captions
  const TReportParamReader params = Params();
  HasExtraColumn = !params.IsNull(QStringLiteral("Lisaveerg"));
  ExtraCaption = params.Text(QStringLiteral("Lisaveerg"));
  HourKinds = params.IsTrue(QStringLiteral("TooHDetails"));
  GrandTotal = params.IsTrue(QStringLiteral("GTotal"));
  // The sums the role may see (ParseCalcVarList leaves out extra pay for a role without it).
  Sums = ParseCalcVarList(params.Text(QStringLiteral("Summad")));
  SumColumns.assign(Sums.size(), TCalcVarColumn());
  built_.assign(Sums.size(), false);
  widths_.clear();
  totalsRowAdded_ = false;
  for (const IBOCalcVariable& sum : Sums) MonthsWithExtraPays = MonthsWithExtraPays || sum->Source() == cvsLisatasu;
  SetContractRows(queryData.Rows);
  RowCount = std::int32_t(Annexes.size());
  SetColumnCount(std::int32_t(Sums.size()) + (RowNumbers ? 1 : 0) + (HasExtraColumn ? 1 : 0) + 1);
  if (Progress) {
    Progress->SetStepCount(ColumnCount() + 2);
    Progress->Step();
  }
  if (RowCount > 0)
    RunPages([this](TPageInfo& page) { DrawPage(page); });
  else if (Progress)
    Progress->StepBy(ColumnCount());
  if (Progress) Progress->Step();
}

int TPDFReportPerioodiSummad::InitColumnData(std::int32_t column, TPageInfo& page) {
  int width = 0;
  if (column < ExtraColumn()) {
    width = MeasuredWidths()[std::size_t(column)];
    // The totals row once, however often the column is measured (it is again on the next
    // page when it does not fit).
    if (column == ContractColumn && GrandTotal && !totalsRowAdded_) {
      ++RowCount;
      totalsRowAdded_ = true;
    }
  } else if (HasExtraColumn) {
    if (!EnlargeWidth)
      width = std::max(0, page.Table.Right - Columns[std::size_t(column)].Left - 4);
    else
      width = ExtraCaption.isEmpty() ? 113 : CaptionFont->TextWidth(ExtraCaption, CaptionFontSize);
  }
  if (Progress) Progress->Step();
  return width;
}

const std::vector<int>& TPDFReportPerioodiSummad::MeasuredWidths() {
  if (!widths_.empty()) return widths_;
  if (RowNumbers) widths_.push_back(RowNumberColumn(rowNumbers_));
  widths_.push_back(InitTLepColumn());
  for (std::size_t k = 0; k < SumColumns.size(); ++k) {
    BuildSum(k);
    widths_.push_back(ColumnGroupWidth(SumColumns[k]));
  }
  return widths_;
}

void TPDFReportPerioodiSummad::BuildSum(std::size_t k) {
  if (built_[k]) return;
  if (Progress) Progress->SetText(Sums[k]->Name());
  // The sums' column keeps the total in its last entry: without a totals row the rows get one
  // entry more for it, dropped again.
  const std::int32_t rows = RowCount;
  RowCount = std::int32_t(Annexes.size()) + 1;
  BuildSumColumn(Sums[k], AnnexObjects(), PeriodStart, nullptr, PeriodEnd, HourKinds, SumColumns[k]);
  RowCount = rows;
  if (!GrandTotal && !SumColumns[k].Texts.empty()) SumColumns[k].Texts.pop_back();
  built_[k] = true;
}

void TPDFReportPerioodiSummad::InitPageBands(TPageInfo& page) {
  TQORPDFReportTLRows::InitPageBands(page);
  int height = 3 * CaptionFontSize + 3;
  if (!SumColumns.empty()) {
    // The band holds the sums' captions (their columns measured now, kept for the fitting),
    // and on the first pages grows where they would reach the title over a narrow contract
    // column.
    std::vector<THeadingLine> title;
    if (page.RowBand == 0) title.push_back({2, 2 + CaptionFont->TextWidth(Title(), CaptionFontSize), CaptionFontSize});
    height = SumCaptionsHeaderHeight(height, SumColumns, MeasuredWidths(), std::size_t(FirstSumColumn()), title);
  }
  page.SetHeaderHeight(height);
}

QString TPDFReportPerioodiSummad::Title() const {
  return Definition->Name() + QStringLiteral(", ") + vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
}

void TPDFReportPerioodiSummad::DrawPage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  DrawGrid(page);
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, rowNumbers_);
    else if (column == ContractColumn)
      DrawContractCells(page);
    else if (column >= FirstSumColumn() && column < ExtraColumn())
      DrawSumCells(page, column, SumColumns[std::size_t(column - FirstSumColumn())]);
  }
  if (!SumColumns.empty()) DrawSumColumnCaptions(page, FirstSumColumn(), SumColumns, ExtraColumn() - 1);
  if (!p.InTextMode()) p.BeginText();
  p.SetTextPosition(0, 0, -1);
  p.SetFont(CaptionFont, CaptionFontSize);
  if (page.RowBand == 0 && page.ColBand == 0)
    p.TextOut(Title(), page.Header.Left + 2, page.Header.Top - CaptionFontSize, haLeft, vaBaseline);
  if (HasExtraColumn && !ExtraCaption.isEmpty() && page.LastCol == ColumnCount() - 1)
    ShowWithinPage(page, CaptionFont, CaptionFontSize, ExtraCaption, Columns[std::size_t(ExtraColumn())].Left + 4,
                   page.Table.Top + 2);
  if (p.InTextMode()) p.EndText();

  // The totals row: its cells before the sums blanked out and "KOKKU" before the first sum.
  if (GrandTotal && page.ColBand == 0 && page.RowsShown() > 0 && page.LastRow == RowCount - 1) {
    const int top = page.Table.Top - (page.LastRow - page.FirstRow) * RowHeight;
    const int left = Columns[std::size_t(page.FirstCol)].Left;
    const int end = FirstSumColumn() <= page.LastCol
                        ? Columns[std::size_t(FirstSumColumn())].Left
                        : Columns[std::size_t(page.LastCol)].Left + Columns[std::size_t(page.LastCol)].Width;
    p.SaveState();
    p.SetFillColor(clWhite);
    p.Rectangle(left + 1, top - RowHeight + 1, end - left - 2, RowHeight - 2);
    p.PaintPath(ppFill | ppStroke, frNonZero);
    p.RestoreState();
    ShowInRoom(page, QStringLiteral("KOKKU"), end - 4, top - RowHeight / 2, haRight, vaCenter, left + 2, end - 4);
  }
}

}  // namespace qor
