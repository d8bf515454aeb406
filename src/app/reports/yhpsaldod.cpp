/*
 * Lays out a PDF table in which each contract annex gets a row for the overtime period around the
 * report's month. Execute takes the rows, loads their months together, fills Periods and the two
 * lists of hour kinds, and only then sets the column count, because the kinds decide how many
 * columns exist. InitColumnData builds a column's texts and total the first time its width is
 * asked for and keeps the width; DrawPage prints those stored texts. Columns are known by position
 * alone, so neither kind list may change once the columns are set.
 */
#include "reports/yhpsaldod.h"

#include <algorithm>

#include "lib/format.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/botnhmeetod.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "schedule/botleplisa.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/userrights.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::rep::TPageInfo;
using namespace vix::pdf;

namespace {

// At most this many months of the rows' periods are read together beforehand.
constexpr int kMonthsReadTogether = 12;

// Zero minutes give an empty text, so a cell or total of nothing stays blank. The value is
// narrowed to int, which bounds what a total may reach.
QString ShortTime(std::int64_t minutes) {
  return minutes ? vix::lib::MinutesToText(int(minutes), vix::lib::tfShortTime) : QString();
}
// Tests the raw amount, so exactly zero gives a blank, as with ShortTime.
QString Money(vix::Currency value) { return value.raw ? vix::lib::Format(QStringLiteral("%f"), value) : QString(); }

// Adds the kinds of `hours` to `kinds`, each once.
void AddKinds(TTooHLiikDynArray& kinds, const ITootunnid& hours) {
  if (!hours) return;
  // Kinds are compared by object, not by identifier. The linear search keeps the order of first
  // meeting, which SortByIdentity replaces later.
  for (const IBOTootundideLiik& liik : hours->GetLiigid())
    if (std::none_of(kinds.begin(), kinds.end(), [&](const IBOTootundideLiik& k) { return k.get() == liik.get(); }))
      kinds.push_back(liik);
}

// Makes the order of the kind columns independent of the order of the rows: kinds met as 7, 3, 5
// stand as 3, 5, 7.
void SortByIdentity(TTooHLiikDynArray& kinds) {
  std::stable_sort(kinds.begin(), kinds.end(),
                   [](const IBOTootundideLiik& a, const IBOTootundideLiik& b) { return a->GetID() < b->GetID(); });
}

}  // namespace

void TQORPDFReportYleHPerioodiSaldod::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportTLRows::Execute(queryData);
  const TReportParamReader params = Params();
  HourKinds = params.IsTrue(QStringLiteral("TooHDetails"));
  GrandTotal = params.IsTrue(QStringLiteral("GTotal"));
  // Both the parameter and the user's right are needed. With the flag off the sums are not asked
  // for, and the two money columns do not exist.
  ExtraPay = params.IsTrue(QStringLiteral("Lisatasud")) && Rights().LisatasudeNagemine();
  if (Progress) Progress->SetText(QStringLiteral("Töölepingute leidmine..."));
  MonthsWithExtraPays = ExtraPay;
  SetContractRows(queryData.Rows);
  RowCount = std::int32_t(Annexes.size());
  if (Progress) {
    Progress->SetStepCount(RowCount + 2);
    Progress->SetText(QStringLiteral("Perioodide arvutamine..."));
  }
  // Has to come before the loop below, which asks each annex for its sums and profits from months
  // already loaded for all of them.
  LoadPeriodMonths();

  // Each row's period and its sums; the hour kinds met.
  const int year = vix::lib::YearOf(PeriodStart), month = vix::lib::MonthOf(PeriodStart);
  // Periods runs parallel to Annexes: the same index is the same row, here and in BuildColumn.
  Periods.assign(Annexes.size(), TPeriod());
  WorkedKinds.clear();
  OvertimeKinds.clear();
  for (std::size_t k = 0; k < Annexes.size(); ++k) {
    // A cancel leaves before the columns are set and the pages run, so nothing is drawn.
    if (Progress && Progress->IsCancelled()) return;
    TBOToolepinguLisa& annex = *Annexes[k];
    TPeriod& period = Periods[k];
    annex.GetYleHPerioodiPiirid(year, month, period.Start, period.End);
    // A missing bound gives no sums. The row then keeps Known false, and BuildColumn leaves its
    // cells blank and out of the totals.
    const IPerioodiSummad sums =
        period.Start != NoDate && period.End != NoDate ? annex.GetPerioodiSummad(period.Start, period.End) : nullptr;
    if (sums) {
      period.Known = true;
      period.Months = annex.YleHPeriood();
      // Norm, overtime and extra pay may each be absent; their fields then keep the zeros set by
      // assign above.
      if (const INormtunnid norm = sums->GetNormtooaeg()) period.Norm = norm->GetNormtunnid();
      period.Worked = sums->GetTootunnid(nullptr);
      if (const IYletunnid overtime = sums->GetYletunnid()) {
        period.Balance = overtime->GetYletundeKokku();
        period.Overtime = overtime->GetYletunnid();
      }
      if (ExtraPay)
        if (const ILisatasudeSumma extra = sums->GetLisatatasudeSumma(nullptr)) {
          period.Money = extra->GetSummaKokku();
          period.MoneyMinutes = extra->GetMinutidKokku();
        }
      if (HourKinds) {
        AddKinds(WorkedKinds, period.Worked);
        // Only a positive balance opens overtime kind columns. BuildColumn fills them for any
        // balance but zero, so a row at -120 minutes prints in columns that other rows opened but
        // opens none itself.
        if (period.Balance > 0) AddKinds(OvertimeKinds, period.Overtime);
      }
    }
    if (Progress) Progress->Step();
  }
  // Sorting has to be finished before any column is captioned or built, as both find a kind by its
  // place in the list.
  SortByIdentity(WorkedKinds);
  SortByIdentity(OvertimeKinds);

  // ExtraPayColumn is also the count of the columns before it. With PeriodColumn 2, three worked
  // kinds and two overtime kinds, the worked hours start at 6, the balance at 10 and the extra pay
  // at 13, so there are 13 columns, or 15 with extra pay.
  SetColumnCount(ExtraPayColumn() + (ExtraPay ? 2 : 0));
  Texts.assign(std::size_t(ColumnCount()), {});
  Totals.assign(std::size_t(ColumnCount()), QString());
  // The -1 makes InitColumnData build and measure each group column anew, so nothing is reused
  // from an earlier run.
  widths_.assign(std::size_t(ColumnCount()), -1);
  if (Progress) {
    Progress->Step();
    Progress->SetText(QStringLiteral("Aruande väljastamine..."));
  }
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

// The months of the rows' periods beyond the report's month, read for all rows together.
void TQORPDFReportYleHPerioodiSaldod::LoadPeriodMonths() {
  if (Annexes.empty() || PeriodStart == NoDate) return;
  const int year = vix::lib::YearOf(PeriodStart), month = vix::lib::MonthOf(PeriodStart);
  TIntDate from = NoDate, to = NoDate;
  // Finds the smallest range that covers every known period. January to April and March to June
  // give January to June; rows without a period do not widen it.
  for (const IBOToolepinguLisa& annex : Annexes) {
    TIntDate start = NoDate, end = NoDate;
    annex->GetYleHPerioodiPiirid(year, month, start, end);
    if (start == NoDate || end == NoDate) continue;
    from = from == NoDate ? start : std::min(from, start);
    to = to == NoDate ? end : std::max(to, end);
  }
  // Without any period there is nothing to load. Short periods lying far apart can also exceed the
  // limit; the joint read is then skipped and Execute still asks each annex for its own sums.
  if (from == NoDate || vix::lib::MonthSpan(from, to) > kMonthsReadTogether) return;
  std::vector<int> months;
  // The list covers the whole range, including months that lie in a gap between two rows' periods.
  vix::lib::ForEachMonth(from, to,
                         [&](TIntDate, TIntDate, int y, int m) { months.push_back(vix::lib::MonthNumber(y, m)); });
  TBOToolepinguLisa::ReadAhead(Annexes, from, to, false);
  TBOToolepinguLisa::LoadMonthsTogether(Annexes, months, nullptr, ExtraPay);
}

// Below two months, a whole month is named once and the end stays empty, while 10 to 25 March
// gives both days. Longer periods show a day only where a bound is not the edge of its month: 1
// November to 15 February gives the bare month, then "15" with its month.
void TQORPDFReportYleHPerioodiSaldod::PeriodTexts(int months, TIntDate start, TIntDate end, QString& algus,
                                                  QString& lopp) {
  using vix::lib::FormatIntDate;
  if (months < 2) {
    if (vix::lib::IsWholeMonth(start, end)) {
      algus = FormatIntDate(QStringLiteral("mmm"), start);
      lopp.clear();
    } else {
      algus = FormatIntDate(QStringLiteral("d mmm"), start);
      lopp = FormatIntDate(QStringLiteral("d mmm"), end);
    }
    return;
  }
  // The year goes on both texts or on neither, and only when the period crosses into another year.
  const QString year = vix::lib::YearOf(start) != vix::lib::YearOf(end) ? QStringLiteral(" yyyy") : QString();
  algus =
      FormatIntDate((vix::lib::IsMonthStart(start) ? QStringLiteral("mmm") : QStringLiteral("d mmm")) + year, start);
  lopp = FormatIntDate((vix::lib::IsMonthEnd(end) ? QStringLiteral("mmm") : QStringLiteral("d mmm")) + year, end);
}

QString TQORPDFReportYleHPerioodiSaldod::Caption(std::int32_t column) const {
  static const QString period[] = {QStringLiteral("Kuid"), QStringLiteral("Algus"), QStringLiteral("Lõpp"),
                                   QStringLiteral("Norm")};
  // The tests run from left to right, each range starting where the one before it ended. A column
  // outside the groups falls through to an empty caption.
  if (column >= PeriodColumn() && column < WorkedColumn()) return period[column - PeriodColumn()];
  if (column == WorkedColumn()) return QStringLiteral("Sum");
  if (column > WorkedColumn() && column < BalanceColumn())
    return WorkedKinds[std::size_t(column - WorkedColumn() - 1)]->Kood();
  if (column == BalanceColumn()) return QStringLiteral("Üle h");
  if (column > BalanceColumn() && column < ExtraPayColumn())
    return OvertimeKinds[std::size_t(column - BalanceColumn() - 1)]->Kood();
  if (column == ExtraPayColumn()) return QStringLiteral("Summa");
  if (column == ExtraPayColumn() + 1) return QStringLiteral("Tunnid");
  return {};
}

// The texts of a group column for every row and its total.
void TQORPDFReportYleHPerioodiSaldod::BuildColumn(std::int32_t column) {
  std::vector<QString>& texts = Texts[std::size_t(column)];
  texts.assign(Periods.size(), QString());
  std::int64_t total = 0;
  vix::Currency money;
  // Offset within the period group: 0 length, 1 start, 2 end, 3 norm. From 4 on, the column itself
  // is compared with the group starts.
  const std::int32_t kind = column - PeriodColumn();
  for (std::size_t r = 0; r < Periods.size(); ++r) {
    const TPeriod& p = Periods[r];
    if (!p.Known) continue;
    std::int64_t value = 0;
    if (kind == 0) {
      texts[r] = p.Months ? QString::number(p.Months) : QString();
      continue;
    }
    if (kind == 1 || kind == 2) {
      QString algus, lopp;
      PeriodTexts(p.Months, p.Start, p.End, algus, lopp);
      texts[r] = kind == 1 ? algus : lopp;
      continue;
    }
    if (kind == 3) {
      value = p.Norm;
    } else if (column == WorkedColumn()) {
      value = p.Worked ? p.Worked->GetKokku() : 0;
    } else if (column < BalanceColumn()) {
      value = p.Worked ? p.Worked->GetMinutid(WorkedKinds[std::size_t(column - WorkedColumn() - 1)]) : 0;
    } else if (column == BalanceColumn()) {
      value = p.Balance;
    } else if (column < ExtraPayColumn()) {
      // A zero balance blanks the kind cells even when the overtime object holds hours, so the
      // kinds never appear beside an empty balance.
      value = p.Balance != 0 && p.Overtime
                  ? p.Overtime->GetMinutid(OvertimeKinds[std::size_t(column - BalanceColumn() - 1)])
                  : 0;
    } else if (column == ExtraPayColumn()) {
      // Money is summed as currency, apart from the minutes; the continue keeps it out of the
      // minute total.
      texts[r] = Money(p.Money);
      money += p.Money;
      continue;
    } else {
      value = p.MoneyMinutes;
    }
    texts[r] = ShortTime(value);
    total += value;
  }
  // Length, start and end have no total. Balances are netted, so rows of +120 and -120 minutes
  // leave the total blank.
  if (kind >= 3) Totals[std::size_t(column)] = column == ExtraPayColumn() ? Money(money) : ShortTime(total);
}

int TQORPDFReportYleHPerioodiSaldod::InitColumnData(std::int32_t column, TPageInfo&) {
  if (RowNumbers && column == 0) return RowNumberColumn(rowNumbers_);
  if (column == ContractColumn) return InitTLepColumn();
  // A reference into the cache, so the widening at the end is stored too and a later call returns
  // the final width.
  int& width = widths_[std::size_t(column)];
  if (width >= 0) return width;
  BuildColumn(column);
  // As wide as the widest text and the caption; the balance columns at least "Saldo" wide.
  int widest = CaptionFont->TextWidth(Caption(column), CaptionFontSize);
  for (const QString& text : Texts[std::size_t(column)]) widest = std::max(widest, Font->TextWidth(text, FontSize));
  if (column >= BalanceColumn() && column < ExtraPayColumn())
    widest = std::max(widest, CaptionFont->TextWidth(QStringLiteral("Saldo"), CaptionFontSize));
  width = widest + 3;
  // The last column of a group makes the group as wide as its caption ("Töötunnid" over a
  // lone "Sum" would run into the next group's caption).
  const struct {
    std::int32_t first, last;
    const char16_t* caption;
  } groups[] = {{WorkedColumn(), BalanceColumn() - 1, u"Töötunnid"},
                {BalanceColumn(), ExtraPayColumn() - 1, u"Saldo"},
                {ExtraPayColumn(), ExtraPayColumn() + 1, u"Lisatasud"}};
  for (const auto& g : groups) {
    if (column != g.last || (g.first == ExtraPayColumn() && !ExtraPay)) continue;
    // Starts from this column plus one unit for each step between neighbours, then adds the
    // columns before it, counting an unmeasured one as 0. If the group comes to 40 and its caption
    // needs 55, this last column grows by 15.
    int group = width + (g.last - g.first);
    for (std::int32_t c = g.first; c < g.last; ++c) group += std::max(widths_[std::size_t(c)], 0);
    const int needed = CaptionFont->TextWidth(QString::fromUtf16(g.caption), CaptionFontSize) + 3;
    if (group < needed) width += needed - group;
  }
  return width;
}

void TQORPDFReportYleHPerioodiSaldod::InitPageBands(TPageInfo& page) {
  // The base comes first because the footer height it leaves is added to below, while the header
  // height is replaced.
  TQORPDFReportTLRows::InitPageBands(page);
  page.SetHeaderHeight(2 * FontSize + (page.RowBand == 0 ? 12 : 0));
  // The totals row hangs under the page's last row: room for its two lines above the footer.
  if (GrandTotal) page.SetFooterHeight(page.FooterHeight() + 2 * FontSize + 2);
}

void TQORPDFReportYleHPerioodiSaldod::DrawPage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  // PDF does not allow paths inside a text object, so text mode has to be closed before the frame
  // is drawn.
  if (p.InTextMode()) p.EndText();
  // The caption area of the columns before "Periood": a frame standing on the table, a line
  // between the two caption lines of an employee's two text lines; the title above it.
  if (page.FirstCol == 0) {
    // A page may end before the period group when the columns spread over several pages; the frame
    // then stops at the page's last column.
    const std::int32_t last = std::min(page.LastCol, PeriodColumn() - 1);
    const int left = Columns[0].Left;
    const int right = Columns[std::size_t(last)].Left + Columns[std::size_t(last)].Width;
    const int height = RowHeight;
    p.Rectangle(left, page.Table.Top, right - left, height);
    if (RowsPerEmployee > 1) p.Line(left, page.Table.Top + height / 2, right, page.Table.Top + height / 2);
    p.PaintPath(ppStroke, frNonZero);
    // The title appears on the first row band only, the same band for which InitPageBands adds 12
    // to the header.
    if (page.RowBand == 0) {
      p.BeginText();
      p.SetFont(QStringLiteral("Arial"), fsBold, 9);
      p.SetTextPosition(0, 0, -1);
      const QString month = vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), PeriodStart);
      p.TextOut(Definition->Name() + QStringLiteral(", ") + month, page.Header.Left,
                page.Header.Top - (CaptionFontSize + 1), haLeft, vaBaseline);
      p.EndText();
    }
  }
  DrawContractColumnCaptions(page);
  // DrawColumnCaptions gets one function for both caption lines: a negative column asks for the
  // group's name, any other for the column's own caption.
  const auto caption = [this](const QString& group) {
    return [this, group](std::int32_t column) { return column < 0 ? group : Caption(column); };
  };
  DrawColumnCaptions(page, PeriodColumn(), WorkedColumn() - 1, caption(QStringLiteral("Periood")));
  DrawColumnCaptions(page, WorkedColumn(), BalanceColumn() - 1, caption(QStringLiteral("Töötunnid")));
  DrawColumnCaptions(page, BalanceColumn(), ExtraPayColumn() - 1, caption(QStringLiteral("Saldo")));
  if (ExtraPay) DrawColumnCaptions(page, ExtraPayColumn(), ExtraPayColumn() + 1, caption(QStringLiteral("Lisatasud")));
  DrawGrid(page);
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, rowNumbers_);
    else if (column == ContractColumn)
      DrawContractCells(page);
    else
      DrawColumnTexts(page, column, column < WorkedColumn() ? 2 : 1, Texts[std::size_t(column)]);
  }
  // Only a page that holds the last row carries the totals, though the footer room is reserved on
  // every page.
  if (GrandTotal && page.LastRow == RowCount - 1) DrawTotalsRow(page, Totals);
  if (p.InTextMode()) p.EndText();
}

}  // namespace qor
