/*
 * Lays out and draws one wide PDF table of hours, extra pays and sums, a row per annex. Execute
 * settles which columns exist: it reads the parameters, loads the rows, then hands out column
 * numbers from left to right, from the contract column through the analysis blocks and extra pays
 * to the sums. Those ranges live in Groups, with columns_ as the lookup from a column number back
 * to its value, and the measuring and drawing methods rely on both. Widths and sum columns are
 * worked out on first demand, so InitColumnData has to have measured a column before its cells are
 * drawn. DrawPage then paints one page at a time, with y growing upwards from the top of the
 * table.
 */
#include "reports/tlthvt.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/botnhmeetod.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/botleplisa.h"
#include "schedule/matchers.h"
#include "schedule/userrights.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

namespace {

constexpr TColor kGrey = TColor(0x808080);

QString ShortTime(std::int32_t minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfShortTime); }
QString Amount(vix::Currency value) { return vix::lib::Format(QStringLiteral("%f"), value); }

// Group serves both as the index into Groups and as the digit looked up in "TundideVeerud", so the
// numbers have to run from 1 in table order. The text is used for the progress message as well as
// for the caption on the page.
struct TBlock {
  int Group;
  TGrAnalyytikaItem Level;
  const char* Progress;  // the block caption
};
constexpr TBlock kBlocks[] = {{1, gaiKuluYksus, "Allüksused"},
                              {2, gaiTasuliik, "Tasuliigid"},
                              {3, gaiAnalKood, "Analüütikakoodid"},
                              {4, gaiAnalKlass, "Analüütikaklass"}};

// The group must be 1 to 4, as the table starts at index 0: group 2 reads kBlocks[1],
// "Tasuliigid". The literals hold letters outside ASCII, hence the UTF-8 conversion.
QString BlockCaption(int group) { return QString::fromUtf8(kBlocks[group - 1].Progress); }

}  // namespace

QString TPDFReportToolepinguteTooHVordlustabel::TBOTooH::Name() const { return Value ? Value->GetText() : QString(); }

// The order of the steps matters more than their numbers: rights are applied before the rows are
// loaded, and the blocks come before the extra pays, because a section's first column depends on
// where the previous one ended.
void TPDFReportToolepinguteTooHVordlustabel::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportTLRows::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportToolepinguteTooHVordlustabel.Execute");
  // 2. The analyses, the extra-pay parts, TooHDetails and the sums.
  const TReportParamReader params = Params();
  // Slot 0 stays unused, so that the parameter's digit is the index.
  bool analyses[5] = {false, false, false, false, false};
  for (int n = 1; n <= 4; ++n) analyses[n] = params.HasDigit(QStringLiteral("TundideVeerud"), n);
  ExtraPayMinutes = params.HasDigit(QStringLiteral("TundideVeerud"), 5);
  ExtraPayAmounts = params.HasDigit(QStringLiteral("TundideVeerud"), 6);
  TooHDetails = params.IsTrue(QStringLiteral("TooHDetails"));
  // Drops the layout and values of an earlier run. It has to stand before the sums are parsed,
  // since they are stored in Groups[0] and would be wiped with it.
  Groups = {};
  sumsBuilt_ = false;
  TCalcVarArray& sums = Groups[0].Sums;
  sums = ParseCalcVarList(params.Text(QStringLiteral("Summad")));
  // 3. A role that may not see extra pay gets no extra-pay columns and sums.
  if (!Rights().LisatasudeNagemine()) {
    // Clearing the flags here, before extraPay is derived from them, removes the columns, the
    // loading of extra pays for them and their progress steps in one go. Sums drawn from extra pay
    // are a separate way to the same figures, so they are erased too.
    ExtraPayMinutes = ExtraPayAmounts = false;
    std::erase_if(sums, [](const IBOCalcVariable& sum) { return sum->Source() == cvsLisatasu; });
  }
  const bool extraPay = ExtraPayMinutes || ExtraPayAmounts;
  // 1. The rows (their months read together, with the extra pays when they are shown or
  // summed) and the hour kinds by Name.
  MonthsWithExtraPays = extraPay;
  // A sum can need extra pays even when neither extra-pay column is ticked, so the flag is widened
  // by the sums that are left after the rights check.
  for (const IBOCalcVariable& sum : sums) MonthsWithExtraPays = MonthsWithExtraPays || sum->Source() == cvsLisatasu;
  // MonthsWithExtraPays has to be final by now, because the rows' months are read with or without
  // extra pays according to it.
  SetContractRows(queryData.Rows);
  RowCount = std::int32_t(Annexes.size());
  HourKinds = LoadAllByName<TBOTootundideLiik>(dm);
  // 4.
  int on = extraPay ? 1 : 0;
  for (int n = 1; n <= 4; ++n) on += analyses[n] ? 1 : 0;
  // With 10 rows, two analyses, extra pay and 2 sums, on is 3 and the count is 11 x 4 + 2 = 46. A
  // ticked analysis uses RowCount + 1 of these steps in BuildBlock.
  if (Progress) Progress->SetStepCount((RowCount + 1) * (on + 1) + std::int32_t(sums.size()));
  // 5. The blocks, then the extra-pay columns.
  columns_.assign(std::size_t(ContractColumn) + 1, TColumnRef{});
  std::int32_t last = ContractColumn;
  for (const TBlock& block : kBlocks) {
    TColumnsGroup& group = Groups[std::size_t(block.Group)];
    group.Level = block.Level;
    // The range starts out empty, with LastCol one below FirstCol. An unticked block keeps it that
    // way, and the drawing code takes that as "no block".
    group.FirstCol = last + 1;
    group.LastCol = last;
    if (!analyses[block.Group]) continue;
    BuildBlock(block.Group, block.Level, BlockCaption(block.Group), last);
    // A block without values returns LastCol equal to the old last, so the next block starts at
    // the same column and no gap appears.
    last = group.LastCol;
  }
  Groups[0].LastAnalysisColumn = last;
  ExtraPays = std::make_shared<TLisatasudeSumma>();
  RowExtraPays.assign(Annexes.size(), nullptr);
  extraPaysSized_ = false;
  // The number of extra-pay columns is known only once the rows' pays have been merged, so this
  // has to precede the use of ExtraPays->Count() below.
  if (extraPay) BuildExtraPays(last);
  Groups[0].LastExtraPayColumn = Groups[0].LastAnalysisColumn + (extraPay ? ExtraPays->Count() : 0);
  // 6.
  Groups[0].SumColumns.assign(sums.size(), TCalcVarColumn());
  // The ranges hold column numbers, so one is added to get a count. Example: contract column 1, a
  // first block of 3 columns, no other block, 2 pay kinds and 1 sum give the block 2 to 4, extra
  // pays 5 to 6, the sum in column 7 and a count of 8.
  SetColumnCount(Groups[0].LastExtraPayColumn + 1 + std::int32_t(sums.size()));
  // The added entries have group 0, which makes AnalysisColumn answer "none" for extra-pay and sum
  // columns.
  columns_.resize(std::size_t(ColumnCount()), TColumnRef{});
  if (Progress) {
    Progress->Step();
    Progress->SetText(QStringLiteral("Veergude väljastamine..."));
  }
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

// Works in two passes: the first merges the combinations of the rows into one tree, the second
// asks each row for its hours under each element of that tree. The parameter after is the last
// column already taken; the block fills the columns from after + 1 on and leaves its end in
// group.LastCol.
void TPDFReportToolepinguteTooHVordlustabel::BuildBlock(int g, TGrAnalyytikaItem level, const QString& caption,
                                                        std::int32_t after) {
  TColumnsGroup& group = Groups[std::size_t(g)];
  if (Progress) Progress->SetText(caption + QStringLiteral(" veergude väljaselgitamine..."));
  // The combinations of all rows in one tree.
  IAnalyytikaKombinatsioonidPtr tree;
  const TOrderOfGrAnalyysLevels levels{level};
  for (const IBOToolepinguLisa& annex : Annexes) {
    // The tree gathered so far is passed in and replaced only by a non-null answer, so a row
    // without combinations does not lose those of the rows before it.
    if (IAnalyytikaKombinatsioonidPtr answer =
            annex->GetAnalyytikaKombinatsioonid(PeriodStart, PeriodEnd, levels, tree))
      tree = std::move(answer);
    if (Progress) Progress->Step();
  }
  std::int32_t last = after;
  if (tree) {
    // Done once, after the last row is merged and before the items are read by index.
    tree->NormalizeItems();
    for (int i = 0; i < tree->GetCount(); ++i) {
      const IBaseAnalyytikaKombinatsiooniElementPtr element = tree->GetItem(i);
      if (!element || element->IsEmpty()) continue;
      TBOTooH value;
      value.Value = element;
      value.Rows.assign(Annexes.size(), nullptr);
      // One matcher per element serves the whole loop over the rows.
      TTootunnidFilterEx matcher(element->GetMatcher());
      for (std::size_t row = 0; row < Annexes.size(); ++row) {
        ITootunnid hours = Annexes[row]->GetTootunnid(PeriodStart, PeriodEnd, &matcher);
        // The row's entry stays nullptr, which DrawCells reads as zero minutes and leaves blank.
        if (!hours || hours->Count() == 0) continue;
        // Created at the first row that has hours, so a null total after the loop means that no
        // row had hours for this element, and it then gets no columns.
        if (!value.Total) value.Total = std::make_shared<TTootundideSumma>();
        value.Total->Add(*hours);
        value.Rows[row] = std::move(hours);
      }
      if (!value.Total || value.Total->Count() == 0) continue;
      // The hour kinds of the total in Name order, then "Sum" when there are two or more.
      for (const IBOTootundideLiik& kind : HourKinds) {
        std::int32_t minutes = 0;
        if (value.Total->TryGetMinutid(kind, minutes)) value.HourKinds.push_back(kind);
      }
      // Kinds that occur in the total but not in the loaded list still get a column, placed after
      // the named ones. The search keeps a kind already listed from being added twice.
      for (const IBOTootundideLiik& kind : value.Total->GetLiigid())
        if (std::find(value.HourKinds.begin(), value.HourKinds.end(), kind) == value.HourKinds.end())
          value.HourKinds.push_back(kind);
      // A null kind stands for the sum over the kinds; with a single kind it would only repeat
      // that column.
      if (value.HourKinds.size() > 1) value.HourKinds.push_back(nullptr);
      // Zero means "not measured yet"; InitColumnData tests the first width for it.
      value.Widths.assign(value.HourKinds.size(), 0);
      // Two kinds give three sub-columns with the sum, so after column 4 the value takes columns 5
      // to 7.
      value.FirstCol = last + 1;
      value.LastCol = last + std::int32_t(value.HourKinds.size());
      last = value.LastCol;
      group.Values.push_back(std::move(value));
    }
  }
  group.FirstCol = after + 1;
  group.LastCol = last;
  columns_.resize(std::size_t(last) + 1);
  // Fills the way back from a column number to value and sub-column. The value is kept as an index
  // into group.Values, so the vector must not be reordered afterwards.
  for (std::size_t v = 0; v < group.Values.size(); ++v)
    for (std::int32_t c = group.Values[v].FirstCol; c <= group.Values[v].LastCol; ++c)
      columns_[std::size_t(c)] = TColumnRef{g, v, std::size_t(c - group.Values[v].FirstCol)};
  if (Progress) Progress->Step();
}

// Keeps the pays of each row for its cells and merges them into ExtraPays, whose entries become
// the columns. A row whose annex lies outside the period keeps nullptr and adds nothing.
void TPDFReportToolepinguteTooHVordlustabel::BuildExtraPays(std::int32_t) {
  for (std::size_t row = 0; row < Annexes.size(); ++row) {
    const IBOToolepinguLisa& annex = Annexes[row];
    if (annex->OverlapsRange(PeriodStart, PeriodEnd)) {
      RowExtraPays[row] = annex->GetLisatatasudeSumma(PeriodStart, PeriodEnd, nullptr);
      ExtraPays->AddSummad(RowExtraPays[row]);
    }
    if (Progress) Progress->Step();
  }
}

// A number outside the table gives the same group 0 as a column of another sort, so callers need
// to test only Group.
TPDFReportToolepinguteTooHVordlustabel::TColumnRef TPDFReportToolepinguteTooHVordlustabel::AnalysisColumn(
    std::int32_t column) const {
  return column >= 0 && std::size_t(column) < columns_.size() ? columns_[std::size_t(column)] : TColumnRef{};
}

// Measures the total's text rather than those of the single rows, which add up to it, and takes
// the wider of total and caption. A total of 30 under a caption of 22 gives 35. The added 5 also
// keeps the first width from staying 0, the mark for "not measured".
void TPDFReportToolepinguteTooHVordlustabel::SizeValue(TBOTooH& value) {
  for (std::size_t k = 0; k < value.HourKinds.size(); ++k) {
    const IBOTootundideLiik& kind = value.HourKinds[k];
    const QString total = ShortTime(kind ? value.Total->GetMinutid(kind) : value.Total->GetKokku());
    const QString caption = kind ? kind->Kood() : QStringLiteral("Sum");
    value.Widths[k] =
        std::uint16_t(std::max(Font->TextWidth(total, FontSize), CaptionFont->TextWidth(caption, CaptionFontSize)) + 5);
  }
}

// Formats the cell texts of all pay kinds in one pass and keeps them, so that DrawCells prints the
// very strings the widths were taken from. The index k is the pay kind's position in ExtraPays in
// every array filled here.
void TPDFReportToolepinguteTooHVordlustabel::SizeExtraPays() {
  extraPaysSized_ = true;
  const std::size_t kinds = std::size_t(ExtraPays->Count());
  MinutesTexts.assign(kinds, std::vector<QString>(Annexes.size()));
  AmountTexts.assign(kinds, std::vector<QString>(Annexes.size()));
  const auto minutesStart = std::uint16_t(CaptionFont->TextWidth(QStringLiteral("TooH"), CaptionFontSize));
  const auto amountStart = std::uint16_t(CaptionFont->TextWidth(QStringLiteral("Sum"), CaptionFontSize));
  MinutesWidths.assign(kinds, minutesStart);
  AmountWidths.assign(kinds, amountStart);
  for (std::size_t k = 0; k < kinds; ++k) {
    const IBOLisatasuLiik kind = ExtraPays->GetLiik(int(k));
    for (std::size_t row = 0; row < Annexes.size(); ++row) {
      if (!RowExtraPays[row]) continue;
      vix::Currency summa;
      std::int32_t minutes = 0;
      if (!RowExtraPays[row]->GetLiigiSumma(kind, summa, minutes)) continue;
      // Zero minutes leave the text empty, and empty texts are not drawn; amounts are treated
      // alike.
      if (ExtraPayMinutes && minutes != 0) {
        MinutesTexts[k][row] = ShortTime(minutes);
        MinutesWidths[k] = std::max<std::uint16_t>(MinutesWidths[k], Font->TextWidth(MinutesTexts[k][row], FontSize));
      }
      if (ExtraPayAmounts && summa.raw != 0) {
        AmountTexts[k][row] = Amount(summa);
        AmountWidths[k] = std::max<std::uint16_t>(AmountWidths[k], Font->TextWidth(AmountTexts[k][row], FontSize));
      }
    }
    // A caption of 20 and a widest text of 27 give 30. A part that is switched off gets width 0,
    // which the drawing code takes as "part absent", so the other part fills the column.
    MinutesWidths[k] = ExtraPayMinutes ? std::uint16_t(MinutesWidths[k] + 3) : 0;
    AmountWidths[k] = ExtraPayAmounts ? std::uint16_t(AmountWidths[k] + 3) : 0;
  }
}

// The tests go from left to right through the table. Columns left of the contract column other
// than the row numbers get width 0, and what remains after the extra pays is taken as a sum.
int TPDFReportToolepinguteTooHVordlustabel::InitColumnData(std::int32_t column, TPageInfo&) {
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(rowNumbers_);
  if (column == ContractColumn) return InitTLepColumn();
  if (column < ContractColumn) return 0;
  if (const TColumnRef ref = AnalysisColumn(column); ref.Group != 0) {
    TBOTooH& value = Groups[std::size_t(ref.Group)].Values[ref.Value];
    if (value.Widths.empty() || value.Widths[0] == 0) SizeValue(value);
    return value.Widths[ref.Sub];
  }
  if (IsExtraPayColumn(column)) {
    if (!extraPaysSized_) SizeExtraPays();
    const std::size_t k = std::size_t(column - FirstExtraPayColumn());
    return MinutesWidths[k] + AmountWidths[k];
  }
  const std::size_t k = std::size_t(column - FirstSumColumn());
  // Guards against a column number past the last sum.
  if (k >= Groups[0].Sums.size()) return 0;
  return ColumnGroupWidth(BuiltSums()[k]);
}

const TCalcVarColumnArray& TPDFReportToolepinguteTooHVordlustabel::BuiltSums() {
  TColumnsGroup& group = Groups[0];
  if (sumsBuilt_) return group.SumColumns;
  // One row more than the table: the last holds the total over the query.
  const std::int32_t rows = RowCount;
  // Raised just for the building: with 10 rows it is 11, and the entry at index 10 is the total
  // that DrawTotals reads as the last of the column's texts. Paging and drawing need the true
  // count back afterwards.
  RowCount = rows + 1;
  try {
    for (std::size_t k = 0; k < group.Sums.size(); ++k) {
      if (Progress) Progress->SetText(group.Sums[k]->Name());
      BuildSumColumn(group.Sums[k], AnnexObjects(), PeriodStart, nullptr, PeriodEnd, TooHDetails, group.SumColumns[k]);
    }
  } catch (...) {
    // The true row count is restored on failure too. sumsBuilt_ stays false, so a later call
    // builds the columns again.
    RowCount = rows;
    throw;
  }
  RowCount = rows;
  sumsBuilt_ = true;
  return group.SumColumns;
}

// With a caption size of 8 the header is 36 high on the first row band, which also carries the
// title, and 26 on the others. If the sums' captions need 40, these become 50 and 40.
void TPDFReportToolepinguteTooHVordlustabel::InitPageBands(TPageInfo& page) {
  TQORPDFReportTLRows::InitPageBands(page);
  const int h = CaptionFontSize;
  int height = page.RowBand == 0 ? 4 * h + 4 : 3 * h + 2;
  if (!Groups[0].Sums.empty()) {
    // The sums' captions stand on the band's bottom: the band holds them whole, under the
    // title's line on the first pages.
    std::vector<int> widths;
    // May be the first call to need the sums, in which case they are built here; it does not
    // matter whether InitColumnData has reached them yet.
    for (const TCalcVarColumn& column : BuiltSums()) widths.push_back(ColumnGroupWidth(column));
    height = std::max(
        height, SumCaptionsHeaderHeight(0, Groups[0].SumColumns, widths, 0, {}) + (page.RowBand == 0 ? h + 2 : 0));
  }
  page.SetHeaderHeight(height);
}

// Lines and text alternate here, and a PDF text object may not contain path drawing. The helpers
// therefore close an open text object before drawing lines and open one again when they need it.
void TPDFReportToolepinguteTooHVordlustabel::DrawPage(TPageInfo& page) {
  DrawLines(page);
  TPDFPageObject& p = *page.Page;
  const int h = CaptionFontSize;
  // The title goes on the top left page of the table alone, not on the pages to its right or
  // below.
  if (page.RowBand == 0 && page.ColBand == 0) {
    if (!p.InTextMode()) p.BeginText();
    p.SetTextPosition(0, 0, -1);
    p.SetFont(CaptionFont, h);
    p.TextOut(QStringLiteral("Töötunnid ") + vix::lib::DateRangeToText(PeriodStart, PeriodEnd), page.Header.Left,
              page.Header.Top - h, haLeft, vaBaseline);
    p.EndText();
  }
  DrawCaptions(page);
  DrawCells(page);
  // Totals belong under the table's last row, so they are drawn on the pages that reach it.
  // Without rows RowCount - 1 is -1, and the test on RowsShown keeps totals off a page that shows
  // no row.
  if (page.RowsShown() > 0 && page.LastRow == RowCount - 1) DrawTotals(page);
  if (p.InTextMode()) p.EndText();
}

// Draws the header grid in three strips of caption size, counted upwards from the table's top:
// hour kinds, then values or pay kinds, then block captions. The sum columns lie outside this
// grid. Saving and restoring the state confines the grey stroke to this method.
void TPDFReportToolepinguteTooHVordlustabel::DrawLines(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  if (p.InTextMode()) p.EndText();
  const int h = CaptionFontSize;
  const int top = page.Table.Top;
  const std::int32_t lastExtra = Groups[0].LastExtraPayColumn;
  auto right = [&](std::int32_t c) { return Columns[std::size_t(c)].Left + Columns[std::size_t(c)].Width; };
  // On a page that shows only sum columns this falls below page.FirstCol, and no frame is drawn.
  const std::int32_t lastShown = std::min(page.LastCol, lastExtra);
  p.SaveState();
  p.SetStrokeColor(kGrey);
  // Set when something was added to the path, so that an empty path is not stroked.
  bool any = false;
  if (lastShown >= page.FirstCol) {
    const int left = Columns[std::size_t(page.FirstCol)].Left;
    const int end = right(lastShown);
    p.Rectangle(left, top, end - left, 3 * h);
    // The horizontal lines start to the right of the contract column, which is not split into
    // strips.
    const std::int32_t firstData = std::max(ContractColumn + 1, page.FirstCol);
    if (firstData <= lastShown) {
      const int from = Columns[std::size_t(firstData)].Left;
      p.Line(from, top + h, end, top + h);
      p.Line(from, top + 2 * h, end, top + 2 * h);
    }
    any = true;
  }
  // Leaves out the last column of the page and of the grid, whose right edge the frame already
  // draws.
  auto inside = [&](std::int32_t c) { return c >= page.FirstCol && c < page.LastCol && c < lastExtra; };
  if (ContractColumn >= page.FirstCol && ContractColumn <= page.LastCol) {
    p.Line(right(ContractColumn), top, right(ContractColumn), top + 3 * h);
    any = true;
  }
  for (int g = 1; g <= 4; ++g) {
    const TColumnsGroup& group = Groups[std::size_t(g)];
    // Lines between values stop at two strips so as not to cut through the block caption in the
    // third; the line closing a block takes all three. With values in columns 2 to 4 and 5 to 6,
    // the line after 4 is short and the one after 6 is full height.
    for (const TBOTooH& value : group.Values)
      if (inside(value.LastCol) && value.LastCol != group.LastCol) {
        p.Line(right(value.LastCol), top, right(value.LastCol), top + 2 * h);
        any = true;
      }
    if (group.LastCol >= group.FirstCol && inside(group.LastCol)) {
      p.Line(right(group.LastCol), top, right(group.LastCol), top + 3 * h);
      any = true;
    }
  }
  // Two strips here as well, since the one caption "Lisatasud" stands in the third strip above the
  // pay kinds.
  for (std::int32_t c = std::max(FirstExtraPayColumn(), page.FirstCol); c <= lastShown; ++c)
    if (c != page.LastCol && c != lastExtra) {
      p.Line(right(c), top, right(c), top + 2 * h);
      any = true;
    }
  if (any) p.PaintPath(ppStroke, frNonZero);
  p.RestoreState();
}

void TPDFReportToolepinguteTooHVordlustabel::DrawCaptions(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  const int h = CaptionFontSize;
  const int top = page.Table.Top;
  auto line = [&](int n) { return top + 1 + (n - 1) * h; };
  // A block's or a value's caption from a point inside its first column's left edge, kept
  // within its columns: one too wide for them (a one-column block or value above all) is
  // scaled to fit, as the pay types' names are, rather than run over its neighbours and the
  // lines between them.
  auto show = [&](const QString& text, std::int32_t first, std::int32_t last, int n) {
    const TColumnPos& c = Columns[std::size_t(first)];
    const TColumnPos& end = Columns[std::size_t(last)];
    const int right = end.Left + end.Width - 1;
    // For columns running from 50 to 90 the text starts at 51 and has 38 to fit in, which leaves a
    // unit free at both edges.
    ShowFitted(p, CaptionFont, h, text, right - c.Left - 1, c.Left + 1, line(n), haLeft, vaBaseline,
               TPDFRect{c.Left + 1, line(n) + h, right, line(n) - 1}, true);
  };
  if (p.InTextMode()) p.EndText();
  DrawContractColumnCaptions(page);
  for (int g = 1; g <= 4; ++g) {
    const TColumnsGroup& group = Groups[std::size_t(g)];
    if (group.LastCol < group.FirstCol) continue;
    if (group.FirstCol >= page.FirstCol && group.FirstCol <= page.LastCol)
      show(BlockCaption(g), group.FirstCol, group.LastCol, 3);
    for (const TBOTooH& value : group.Values) {
      if (value.FirstCol >= page.FirstCol && value.FirstCol <= page.LastCol)
        show(value.Name(), value.FirstCol, value.LastCol, 2);
      for (std::size_t k = 0; k < value.HourKinds.size(); ++k) {
        const std::int32_t c = value.FirstCol + std::int32_t(k);
        // Tested per sub-column, so a value split between two pages still has its hour kinds
        // captioned on both.
        if (c < page.FirstCol || c > page.LastCol) continue;
        if (!p.InTextMode()) p.BeginText();
        p.SetFont(CaptionFont, h);
        p.SetTextPosition(0, 0, -1);
        p.TextOut(value.HourKinds[k] ? value.HourKinds[k]->Kood() : QStringLiteral("Sum"),
                  Columns[std::size_t(c)].Left + 1, line(1), haLeft, vaBaseline);
      }
    }
  }
  const std::int32_t firstExtra = FirstExtraPayColumn();
  for (std::int32_t c = std::max(firstExtra, page.FirstCol); c <= std::min(page.LastCol, Groups[0].LastExtraPayColumn);
       ++c) {
    // Position of the pay kind, shared by ExtraPays and the width arrays.
    const std::size_t k = std::size_t(c - firstExtra);
    const TColumnPos& pos = Columns[std::size_t(c)];
    if (!p.InTextMode()) p.BeginText();
    p.SetFont(CaptionFont, h);
    p.SetTextPosition(0, 0, -1);
    if (c == firstExtra) p.TextOut(QStringLiteral("Lisatasud"), pos.Left + 2, line(3), haLeft, vaBaseline);
    // Scaled to fit a column too narrow for it; a narrower name keeps its width.
    const QString name = ExtraPays->GetLiik(int(k))->Name();
    p.TextRect(name, pos.Left + 1, line(2), haLeft, vaBaseline,
               TPDFRect{pos.Left + 1, line(2) + h, pos.Left + pos.Width, line(2) - 1},
               CaptionFont->TextWidth(name, h) > pos.Width - 1);
    // The clipped name ended its text object; the parts' captions need one of their own.
    p.BeginText();
    p.SetFont(CaptionFont, h);
    p.SetTextPosition(0, 0, -1);
    // A width of 0 marks a part that is switched off. With a minutes part of 30, "Sum" starts 31
    // from the column's left edge.
    if (MinutesWidths[k] > 0) p.TextOut(QStringLiteral("TooH"), pos.Left + 1, line(1), haLeft, vaBaseline);
    if (AmountWidths[k] > 0)
      p.TextOut(QStringLiteral("Sum"), pos.Left + MinutesWidths[k] + 1, line(1), haLeft, vaBaseline);
  }
  if (p.InTextMode()) p.EndText();
  if (!Groups[0].SumColumns.empty())
    DrawSumColumnCaptions(page, FirstSumColumn(), Groups[0].SumColumns, ColumnCount() - 1);
  if (p.InTextMode()) p.EndText();
}

// Goes column by column and picks the drawing by the column's sort. Each text branch sets font and
// position anew, because the column before it may have closed the text object.
void TPDFReportToolepinguteTooHVordlustabel::DrawCells(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  DrawGrid(page);
  const std::int32_t firstExtra = FirstExtraPayColumn();
  for (std::int32_t c = page.FirstCol; c <= page.LastCol; ++c) {
    const TColumnPos& pos = Columns[std::size_t(c)];
    if (RowNumbers && c == 0) {
      DrawRowNumbers(page, rowNumbers_);
    } else if (c == ContractColumn) {
      DrawContractCells(page);
    } else if (const TColumnRef ref = AnalysisColumn(c); ref.Group != 0) {
      const TBOTooH& value = Groups[std::size_t(ref.Group)].Values[ref.Value];
      const IBOTootundideLiik& kind = value.HourKinds[ref.Sub];
      if (!p.InTextMode()) p.BeginText();
      p.SetFont(Font, FontSize);
      p.SetTextPosition(0, 0, -1);
      for (std::int32_t row = page.FirstRow; row <= page.LastRow; ++row) {
        const ITootunnid& hours = value.Rows[std::size_t(row)];
        // No hours object counts as zero, and a null kind asks for the sum over the kinds.
        const std::int32_t minutes = !hours ? 0 : kind ? hours->GetMinutid(kind) : hours->GetKokku();
        if (minutes == 0) continue;
        // Rows are counted from the page's first one: with the table's top at 700, a row height of
        // 12 and first row 20, row 22 starts at 676.
        DrawCellText(page, pos.Left, page.Table.Top - (row - page.FirstRow) * RowHeight, pos.Width - 1, RowHeight,
                     ShortTime(minutes), 1, 1);
      }
    } else if (IsExtraPayColumn(c)) {
      const std::size_t k = std::size_t(c - firstExtra);
      // The minutes take the left mw of the column and the amounts the rest, so with mw 0 the
      // amounts start at the column's left edge.
      const int mw = MinutesWidths[k], aw = AmountWidths[k];
      if (!p.InTextMode()) p.BeginText();
      p.SetFont(Font, FontSize);
      p.SetTextPosition(0, 0, -1);
      for (std::int32_t row = page.FirstRow; row <= page.LastRow; ++row) {
        const int y = page.Table.Top - (row - page.FirstRow) * RowHeight;
        if (mw > 0 && !MinutesTexts[k][std::size_t(row)].isEmpty())
          DrawCellText(page, pos.Left, y, mw - 1, RowHeight, MinutesTexts[k][std::size_t(row)], 1, 1);
        if (aw > 0 && !AmountTexts[k][std::size_t(row)].isEmpty())
          DrawCellText(page, pos.Left + mw, y, aw - 2, RowHeight, AmountTexts[k][std::size_t(row)], 1, 1);
      }
      // The divider is needed only when both parts are shown. The text object is closed first, and
      // the next column opens its own.
      if (mw > 0 && aw > 0 && page.RowsShown() > 0) {
        p.EndText();
        p.Line(pos.Left + mw, page.Table.Top, pos.Left + mw, page.Table.Top - page.RowsShown() * RowHeight);
        p.PaintPath(ppStroke, frNonZero);
      }
    } else if (c >= FirstSumColumn()) {
      if (p.InTextMode()) p.EndText();
      DrawSumCells(page, c, Groups[0].SumColumns[std::size_t(c - FirstSumColumn())]);
    }
  }
  if (p.InTextMode()) p.EndText();
}

// Prints the totals on two lines under the last row, the upper one touching the table and the
// other a font size lower. Neighbouring analysis columns take turns by column number, so column 4
// goes up and column 5 down, which keeps long totals side by side from running into each other.
void TPDFReportToolepinguteTooHVordlustabel::DrawTotals(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(Font, FontSize);
  p.SetTextPosition(0, 0, -1);
  const int bottom = page.Table.Top - page.RowsShown() * RowHeight;
  const int upper = bottom, lower = bottom - FontSize;
  const std::int32_t firstExtra = FirstExtraPayColumn();
  for (std::int32_t c = page.FirstCol; c <= page.LastCol; ++c) {
    const TColumnPos& pos = Columns[std::size_t(c)];
    const int right = pos.Left + pos.Width;
    if (const TColumnRef ref = AnalysisColumn(c); ref.Group != 0) {
      const TBOTooH& value = Groups[std::size_t(ref.Group)].Values[ref.Value];
      const IBOTootundideLiik& kind = value.HourKinds[ref.Sub];
      const std::int32_t minutes = kind ? value.Total->GetMinutid(kind) : value.Total->GetKokku();
      p.TextOut(ShortTime(minutes), right, c % 2 == 0 ? upper : lower, haRight, vaTop);
    } else if (IsExtraPayColumn(c)) {
      const std::size_t k = std::size_t(c - firstExtra);
      const TLisatasudeSumma::TLTRec& entry = ExtraPays->Kirjed()[k];
      bool minutesUp = true, amountUp = true;
      // With both parts shown, minutes keep one line and amounts the other, which alternates along
      // the row. The first extra-pay column's parity continues the pattern of the analyses: if it
      // is 5, minutes go down and amounts up. With one part, the kinds alternate by index,
      // beginning on the upper line.
      if (ExtraPayMinutes && ExtraPayAmounts) {
        minutesUp = firstExtra % 2 == 0;
        amountUp = !minutesUp;
      } else {
        minutesUp = amountUp = k % 2 == 0;
      }
      if (ExtraPayMinutes)
        p.TextOut(ShortTime(entry.Minutid), pos.Left + MinutesWidths[k] - 1, minutesUp ? upper : lower, haRight, vaTop);
      if (ExtraPayAmounts) p.TextOut(Amount(entry.Summa), right - 2, amountUp ? upper : lower, haRight, vaTop);
    } else if (c >= FirstSumColumn()) {
      const TCalcVarColumn& column = Groups[0].SumColumns[std::size_t(c - FirstSumColumn())];
      if (column.Texts.empty()) continue;
      // The extra row that BuiltSums adds for the total.
      const QStringList& texts = column.Texts.back();
      int x = pos.Left;
      for (qsizetype k = 0; k < texts.size() && std::size_t(k) < column.Widths.size(); ++k) {
        // Moved on before drawing, as the texts are right-aligned: widths 20 and 30 from 100 give
        // right edges 120 and 150. An empty text still takes up its width and its turn in the
        // alternation.
        x += column.Widths[std::size_t(k)];
        if (!texts[k].isEmpty()) p.TextOut(texts[k], x, (c + k) % 2 == 0 ? upper : lower, haRight, vaTop);
      }
    }
  }
  p.EndText();
}

}  // namespace qor
