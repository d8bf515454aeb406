/*
 * Prints one schedule table for each month of a period that has annexes, and a legend after the
 * last table. Execute loads the annexes with their contracts up front and passes the number of
 * months to RunTables. GetSubreportDimensions then selects and measures a single month, and
 * DrawTablePage draws its pages. Both work on MonthStart and the row and column state of the
 * current month, so a month has to be measured before its pages are drawn. LegendY carries the end
 * position of the drawing back to Execute.
 */
#include "reports/grkuud.h"

#include "lib/formatdatetime.h"
#include "lib/months.h"
#include "opf/bolist.h"
#include "opf/progress.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"

namespace qor {

using vix::TIntDate;
using vix::rep::TPageInfo;

void TPDFReportKuudeGraafikud::Execute(vix::rep::TQueryData& queryData) {
  // 1.
  MonthRows = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  AllAnnexes = queryData.Rows;
  // 2.
  TPDFBaseKuuGraafikReport::Execute(queryData);
  // The query's annexes, their contracts with the contracts' annex lists and persons, each
  // in one statement: each month picks its rows by the annexes' periods, and the sums ask
  // the contracts for their annexes.
  if (AllAnnexes && queryData.DataManager) {
    std::vector<IBOToolepinguLisa> annexes;
    for (int k = 0; k < AllAnnexes->GetCount(); ++k)
      if (auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(AllAnnexes->GetItem(k))) annexes.push_back(annex);
    LoadTogether(*queryData.DataManager, annexes);
    std::vector<IBOTooleping> contracts;
    // A contract enters the list once for each of its annexes in the query, and an annex without a
    // contract is passed over.
    for (const IBOToolepinguLisa& annex : annexes)
      if (IBOTooleping contract = annex->Tooleping()) contracts.push_back(std::move(contract));
    LoadTogether(*queryData.DataManager, contracts);
    LoadContractsTogether(contracts);
  }
  // 3.
  StepsPerMonth = std::uint16_t(SumVars.size() + 4);
  // An open or reversed period counts as zero months, so the legend data is not prepared and
  // RunTables gets no month to lay out.
  monthCount_ = PeriodStart == vix::NoDate || PeriodEnd == vix::NoDate || PeriodEnd < PeriodStart
                    ? 0
                    : vix::lib::MonthSpan(PeriodStart, PeriodEnd);
  // 4.
  if (Progress) {
    // With 3 sums StepsPerMonth is 7, so 12 months give 86 steps, the first of them taken right
    // here.
    Progress->SetStepCount(monthCount_ * StepsPerMonth + 2);
    Progress->Step();
  }
  // The legend's marks over the whole range (its months read together), so that the day
  // cells of every month find them.
  if (DayInfo == gdiName && monthCount_ > 0) {
    SetRows(AllAnnexes);
    InitLegendData();
  }
  // 5.
  firstShown_ = lastShown_ = -1;
  // Reset before the tables run, because DrawTablePage fills it in and DrawLegend reads it
  // afterwards.
  LegendY = 0;
  RunTables(monthCount_, Params().IsTrue(QStringLiteral("IgaKuuUuelLehel")),
            [this](int month, TPageInfo& page) { DrawTablePage(month, page); });
  // 6.
  if (!Marks.empty()) DrawLegend(LegendY);
}

void TPDFReportKuudeGraafikud::GetSubreportDimensions(int table, vix::rep::TTableLayout& layout) {
  // 1.
  TPDFBaseKuuGraafikReport::GetSubreportDimensions(table, layout);
  // 2.
  int year = 0, month = 0;
  // `table` counts months from the one that holds PeriodStart: for a period starting in November,
  // table 2 is January of the next year. MonthStart and MonthEnd span the whole month even when
  // the period starts inside it.
  vix::lib::YearMonthOfNumber(vix::lib::MonthNumber(PeriodStart), year, month);
  vix::lib::IncYearMonth(year, month, table);
  vix::lib::GetMonthRange(year, month, MonthStart, MonthEnd);
  if (Progress)
    Progress->SetText(vix::lib::FormatIntDate(QStringLiteral("yyyy mmmm"), MonthStart) +
                      QStringLiteral(" arvutamine..."));
  // 3. The annexes valid at some day of the month.
  auto rows = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  for (int k = 0; AllAnnexes && k < AllAnnexes->GetCount(); ++k) {
    auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(AllAnnexes->GetItem(k));
    // An annex running from 20 January to 10 February is listed in both months' tables.
    if (annex && annex->OverlapsRange(MonthStart, MonthEnd)) rows->Add(annex);
  }
  MonthRows = rows;
  if (Progress) Progress->Step();
  // 4.
  if (rows->GetCount() == 0) {
    // One step was taken above, so an empty month still uses up its full StepsPerMonth. Returning
    // here also leaves firstShown_ alone, which keeps the title for the first month that has rows.
    if (Progress) Progress->StepBy(StepsPerMonth - 1);
    layout.RowCount = 0;
    return;
  }
  // 5. The month's rows (its months read together) and columns, each column measured.
  MonthsStart = MonthStart;
  MonthsEnd = MonthEnd;
  layout.RowCount = SetRows(MonthRows);
  layout.ColCount = SetMonthColumns(MonthStart, MonthEnd);
  if (Progress) Progress->Step();
  // SetMonthColumns must have run by now, since the column indexes used below belong to this
  // month's layout. Columns not assigned below keep width 0.
  widths_.assign(std::size_t(layout.ColCount), 0);
  if (RowNumbers) widths_[0] = RowNumberColumn(RowNumberSetup);
  widths_[ContractColumn] = InitTLepColumn();
  if (IsGroupColumn(ContractColumn + 1))
    widths_[std::size_t(ContractColumn) + 1] = Groups.size() >= 2 ? FontSize + 4 : 0;
  if (Progress) Progress->Step();
  for (std::int32_t c = FirstDayColumn; c <= LastDayColumn; ++c)
    widths_[std::size_t(c)] = DayColumnWidth(c, MonthStart, MonthEnd);
  if (Progress) Progress->Step();
  // One step per sum column, on top of the four others taken for the month, makes up
  // StepsPerMonth.
  for (std::int32_t c = FirstSumColumn; c <= LastSumColumn; ++c) {
    widths_[std::size_t(c)] = SumColumnWidth(c, MonthStart, MonthEnd);
    if (Progress) Progress->Step();
  }
  if (HasExtraColumn) widths_.back() = kExtraColumnWidth;
  // 6.
  if (firstShown_ < 0) firstShown_ = table;
  lastShown_ = table;
  layout.Width = 0;
  for (int w : widths_) layout.Width += w;
  layout.Height = RowHeight * layout.RowCount;
  layout.RowHeight = RowHeight;
  // LastSumColumn is inclusive, while the end of an iterator range is not, hence the + 1.
  const std::vector<int> sumWidths(widths_.begin() + FirstSumColumn, widths_.begin() + LastSumColumn + 1);
  layout.Bands.Top = MonthHeaderHeight(2 * FontSize + (table == firstShown_ ? 12 : 20), {}, sumWidths,
                                       HasExtraColumn ? kExtraColumnWidth : 0, table == firstShown_);
  layout.Bands.Bottom = GrandTotal ? RowHeight : 0;
}

int TPDFReportKuudeGraafikud::InitColumnData(std::int32_t column, TPageInfo&) {
  return column >= 0 && std::size_t(column) < widths_.size() ? widths_[std::size_t(column)] : 0;
}

void TPDFReportKuudeGraafikud::DrawTablePage(int month, TPageInfo& page) {
  vix::pdf::TPDFPageObject& p = *page.Page;
  // 1.
  if (page.RowBand == 0) {
    // Months that spread over several column bands get their outline entry from the first band
    // only, so each is listed once.
    if (page.ColBand == 0) {
      if (Progress)
        Progress->SetText(vix::lib::FormatIntDate(QStringLiteral("yyyy mmmm"), MonthStart) +
                          QStringLiteral(" väljastamine..."));
      Outlines()->AddItem(vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), MonthStart), page.Page.get(),
                          page.Header.Top);
    }
    DrawMonthHeader(page, MonthStart, month == firstShown_);
  }
  // 2.
  DrawGrid(page);
  FitPageCells(page);
  // 3.
  DrawColumns(page);
  // 4.
  if (GroupsAsRows && Groups.size() >= 2) DrawGroupRows(page);
  // 5.
  if (month == lastShown_ && page.ColBand == 0) LegendY = page.Footer.Bottom - 10;
  if (p.InTextMode()) p.EndText();
}

}  // namespace qor
