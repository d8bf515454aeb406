/*
 * Prints a one-month schedule table with its sums, optional signature lines and a legend of marks.
 * Execute fixes the parameters, rows and columns first, because the page run reads them. While
 * paging, the column callbacks measure widths and fill the cells, FitPage adapts those cells to
 * the page, and DrawPage draws them. MeasuredWidth caches each width, so the header and the column
 * setup can both ask for it. LegendY passes from the page with the last row to the legend, which
 * is drawn after the run.
 */
#include "reports/grkuu.h"

#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"

namespace qor {

using vix::rep::TPageInfo;

namespace {

// The signature parameters and the labels they print under.
struct TSignature {
  const char16_t* Param;
  const char16_t* Label;
};
constexpr TSignature kSignatures[] = {
    {u"Koostas", u"Koostas"}, {u"Kontrollis", u"Kooskõlastas"}, {u"Kinnitas", u"Kinnitas"}};

}  // namespace

void TPDFReportKuuGraafik::Execute(vix::rep::TQueryData& queryData) {
  TPDFBaseKuuGraafikReport::Execute(queryData);
  const TReportParamReader params = Params();
  HasSignatures = false;
  for (const TSignature& s : kSignatures) HasSignatures = HasSignatures || !params.IsNull(QString::fromUtf16(s.Param));
  Rows = queryData.Rows;
  SetRows(Rows);
  SetMonthColumns(PeriodStart, PeriodEnd);
  if (Progress) {
    Progress->SetStepCount(ColumnCount() + 3);
    Progress->Step();
  }
  // Has to come before measuring: the day cells look their marks up in this list, so they print
  // the final sorted and numbered texts.
  if (DayInfo == gdiName) InitLegendData();
  if (Progress) Progress->Step();
  // -1 stands for "not measured yet"; ColumnCount is only known after SetMonthColumns.
  widths_.assign(std::size_t(ColumnCount()), -1);
  LegendY = 0;
  RunPages([this](TPageInfo& page) { DrawPage(page); });
  if (!Marks.empty()) DrawLegend(LegendY);
}

int TPDFReportKuuGraafik::InitColumnData(std::int32_t column, TPageInfo& page) {
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(RowNumberSetup);
  if (column == ContractColumn) return InitTLepColumn();
  if (IsGroupColumn(column)) return FontSize + 4;
  // A column spilling onto the next page is measured again there: its cells are kept.
  if (column >= FirstDayColumn && column <= LastSumColumn) return MeasuredWidth(column);
  if (!HasExtraColumn) return 0;
  if (EnlargeWidth) return kExtraColumnWidth;
  return std::max(0, page.Table.Right - Columns[std::size_t(column)].Left - 4);
}

int TPDFReportKuuGraafik::MeasuredWidth(std::int32_t column) {
  int& width = widths_[std::size_t(column)];
  // Measuring refills the column's cells from scratch, which would undo what FitPageCells changed
  // in them, so it happens once per column.
  if (width < 0)
    width = column <= LastDayColumn ? DayColumnWidth(column, PeriodStart, PeriodEnd)
                                    : SumColumnWidth(column, PeriodStart, PeriodEnd);
  return width;
}

void TPDFReportKuuGraafik::FitPage(TPageInfo& page) {
  TPDFBaseKuuGraafikReport::FitPage(page);
  FitPageCells(page);
}

void TPDFReportKuuGraafik::InitPageBands(TPageInfo& page) {
  TPDFBaseKuuGraafikReport::InitPageBands(page);
  if (page.RowBand == 0) {
    // The band grows when the sum names or the special days' names (their columns measured
    // now, kept for the fitting) reach higher.
    std::vector<int> dayWidths, sumWidths;
    // The day columns are measured early only when special days are shown; otherwise the sums
    // alone can raise the header.
    for (std::int32_t c = ShowSpecialDays ? FirstDayColumn : FirstSumColumn;
         c <= LastSumColumn && std::size_t(c) < widths_.size(); ++c)
      (c <= LastDayColumn ? dayWidths : sumWidths).push_back(MeasuredWidth(c));
    page.SetHeaderHeight(MonthHeaderHeight(12 + FontSize * 2 + (ShowSpecialDays ? 56 : 0), dayWidths, sumWidths,
                                           HasExtraColumn && EnlargeWidth ? kExtraColumnWidth : 0, true));
  }
  if (EnlargeHeight) {
    const int footer = (HasSignatures ? RowHeight + 20 : 0) + (GrandTotal ? RowHeight : 0);
    if (footer > 0) page.SetFooterHeight(footer);
  }
}

void TPDFReportKuuGraafik::DrawPage(TPageInfo& page) {
  if (page.RowBand == 0) DrawMonthHeader(page, PeriodStart, true);
  ShadeWeekendColumns(page, FirstDayColumn, PeriodStart, LastDayColumn);
  DrawGrid(page);
  DrawColumns(page);
  if (GroupsAsRows && Groups.size() >= 2) DrawGroupRows(page);
  // y falls down the page: a table top of 500, 10 rows of 20, a grand total and signatures give
  // 500 - 200 - 20 - 40 = 240.
  if (page.ColBand == 0 && page.LastRow == RowCount - 1)
    LegendY = page.Table.Top - page.RowsShown() * RowHeight - (GrandTotal ? RowHeight : 0) -
              (HasSignatures ? RowHeight + 20 : 0);
  if (page.Page->InTextMode()) page.Page->EndText();
}

void TPDFReportKuuGraafik::DrawPageFooter(TPageInfo& page) {
  if (HasSignatures && page.ColBand == 0 && page.RowsShown() > 0 && page.LastRow == RowCount - 1) {
    const TReportParamReader params = Params();
    std::vector<const TSignature*> given;
    for (const TSignature& s : kSignatures)
      if (!params.IsNull(QString::fromUtf16(s.Param))) given.push_back(&s);
    // HasSignatures guarantees at least one entry in `given`, so the division is defined; three
    // signatures on a page 840 wide get 280 each.
    const int share = page.Page->Width() / int(given.size());
    const int y = page.Table.Top - (page.RowsShown() + 1) * RowHeight - (GrandTotal ? RowHeight : 0);
    for (std::size_t i = 0; i < given.size(); ++i)
      DrawSignatureLine(page, page.Table.Left + int(i) * share, params.Text(QString::fromUtf16(given[i]->Param)),
                        QString::fromUtf16(given[i]->Label), y);
    if (page.Page->InTextMode()) page.Page->EndText();
  }
  TPDFBaseKuuGraafikReport::DrawPageFooter(page);
}

}  // namespace qor
