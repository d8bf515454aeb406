/*
 * Prints extra-pay sums per contract as a table whose column count depends on the kinds found.
 * Execute settles rows, kinds and the column layout first, because measuring and drawing turn a
 * column index back into a kind by arithmetic on that layout. Sums are worked out lazily:
 * measuring a kind's first column fills its cell texts and adds to the shared row and column
 * totals. The "Kokku" columns are built from those row totals, so they need the kind columns
 * measured before them. Drawing then works from the stored texts and totals and computes no sums
 * itself.
 */
#include "reports/tllisatasukoond.h"

#include <algorithm>

#include "lib/exception.h"
#include "lib/timefmt.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "reports/lisatasuelement.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/filtertl2blr.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/listconvert.h"

namespace qor {

using namespace vix::pdf;
using vix::opf::TVariant;
using vix::rep::TPageInfo;

namespace {

// Zero gives an empty text, so a contract without pays of a kind shows a blank cell instead of a
// zero amount.
QString AmountText(vix::Currency value) { return value.raw != 0 ? MoneyText(value) : QString(); }
QString MinutesText(std::int32_t minutes) {
  return minutes != 0 ? vix::lib::MinutesToText(minutes, vix::lib::tfTime) : QString();
}

}  // namespace

// Resets the per-run state (RowTotals, KindData, ColumnTotals, kokkuAdded_) before RunPages.
// KindData is refilled with null matchers, which makes InitColumnData gather the kinds afresh; a
// leftover total would be added to again.
void TPDFReportTLepinguteLisatasudeKoond::Execute(vix::rep::TQueryData& queryData) {
  // 1, 2.
  TQORPDFReportTLRows::Execute(queryData);
  CheckExtraPayRight();
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportTLepinguteLisatasudeKoond.Execute");
  const TReportParamReader params = Params();
  Allyksus = params.Object<TBOAllyksus>(dm, QStringLiteral("Allyksus"));
  Tootunnid = params.IsTrue(QStringLiteral("Tootunnid"));
  GTotal = params.IsTrue(QStringLiteral("GTotal"));
  // 3.
  if (Progress) Progress->SetText(QStringLiteral("Andmete initsialiseerimine..."));
  // 4. The rows: the first annex of each contract valid in the period.
  Contracts = QueryContracts();
  const vix::opf::IBOList<TBOTooleping> contracts = BOListOf(Contracts);
  const vix::TIntDate start = PeriodStart, end = PeriodEnd;
  // Picks one annex per unbroken chain. For a period of 1 to 31 March, with one annex until 15
  // March and the next from 16 March, the first matches if its predecessor ended by the last day
  // of February. The second is rejected because its predecessor ends inside the period. A
  // predecessor without an end date also rejects the annex.
  const ITootajaFilterMatcherPtr firstInPeriod =
      TTootajaFilterEngine::WrapLepinguLisaMatcher([start, end](const IBOToolepinguLisa& annex) {
        if (!annex->OverlapsRange(start, end)) return false;
        const IBOToolepinguLisa before = annex->GetEelmineLisa();
        return !before || (before->Kuni() != vix::NoDate && before->Kuni() < start);
      });
  vix::opf::IAnyBOList annexes = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
  ConvertBOListWithEngine(contracts, TBOToolepinguLisa::StaticClass().GUID(), firstInPeriod, annexes, nullptr);
  // Every annex of the contracts in the period brings its extra pays: read them together.
  std::vector<IBOToolepinguLisa> all;
  // Unlike the rows, this takes every overlapping annex, since a contract's sum covers the whole
  // period and not just the annex that stands for its row.
  for (const IBOTooleping& contract : Contracts) {
    const auto lisad = contract->GetLisad();
    for (int i = 0; lisad && i < lisad->GetCount(); ++i)
      if (const IBOToolepinguLisa annex = lisad->GetItem(i); annex->OverlapsRange(start, end)) all.push_back(annex);
  }
  LoadExtraPaysTogether(all);
  MonthsWithSchedules = false;
  MonthsWithExtraPays = false;
  SetContractRows(annexes);
  RowCount = std::int32_t(Annexes.size());
  RowTotals.assign(Annexes.size(), TSumColumnData{});
  // 5. The kinds.
  Kinds.clear();
  // Without contracts the ID list would be empty, so the query is skipped and the table keeps just
  // its "Kokku" columns.
  if (!Contracts.empty()) {
    vix::opf::IFilterPtr filter = ExtraPayFilter(TBOLisatasuLiik::StaticClass().GUID());
    filter->SetIDsOnly(false);
    std::vector<TVariant> ids;
    for (const IBOTooleping& contract : Contracts) ids.emplace_back(std::int32_t{contract->GetID()});
    filter->GetRoot()->AddTermAND(TBOLisatasu::StaticClass().GUID(), QStringLiteral("Tooleping"), vix::opf::ftoIN,
                                  TVariant::OfArray(vix::opf::varInteger, std::move(ids)));
    const auto found = vix::opf::BOListCast<TBOLisatasuLiik>(filter->Execute());
    for (int i = 0; found && i < found->GetCount(); ++i) Kinds.push_back(found->GetItem(i));
    // The ID breaks ties between names that differ at most in case, which keeps the column order
    // the same from run to run.
    std::sort(Kinds.begin(), Kinds.end(), [](const IBOLisatasuLiik& a, const IBOLisatasuLiik& b) {
      const int order = a->Name().compare(b->Name(), Qt::CaseInsensitive);
      return order != 0 ? order < 0 : a->GetID() < b->GetID();
    });
  }
  // 6.
  const int perKind = Tootunnid ? 2 : 1;
  // With ContractColumn 1, three kinds and Tootunnid, the kinds take columns 2 to 7, so
  // LastKindColumn is 7. "Kokku" takes 8 and 9, and the column count is (3 + 1) * 2 + 1 + 1 = 10.
  LastKindColumn = std::int32_t(Kinds.size()) * perKind + ContractColumn;
  KindData.assign(Kinds.size(), TColumnData{});
  SetColumnCount((std::int32_t(Kinds.size()) + 1) * perKind + ContractColumn + 1);
  // One entry more than there are kinds; the last one belongs to "Kokku".
  ColumnTotals.assign(Kinds.size() + 1, TSumColumnData{});
  kokkuAdded_[0] = kokkuAdded_[1] = false;
  // 7, 8.
  if (Progress) {
    Progress->SetStepCount(ColumnCount() + 2);
    Progress->Step();
    Progress->SetText(QStringLiteral("Veergude väljastamine..."));
  }
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

// Expects a column to the right of ContractColumn. With ContractColumn 1 and Tootunnid, column 5
// gives (5 - 2) / 2 = kind 1, and column 8 gives 6 / 2 = 3, which is past the last of three kinds
// and so means "Kokku".
std::size_t TPDFReportTLepinguteLisatasudeKoond::KindOf(std::int32_t column) const {
  return std::size_t((column - ContractColumn - 1) / (Tootunnid ? 2 : 1));
}

// Within a pair the amount comes first: with ContractColumn 1, column 4 has offset 2 and is an
// amount, column 5 has offset 3 and is minutes.
bool TPDFReportTLepinguteLisatasudeKoond::IsMinutesColumn(std::int32_t column) const {
  return Tootunnid && (column - ContractColumn - 1) % 2 != 0;
}

// The kind and subunit are captured by value, so the matcher holds its own references while it
// stays in KindData. Both are compared by object identity, not by ID.
ITootajaFilterMatcherPtr TPDFReportTLepinguteLisatasudeKoond::CreateFilter(const IBOLisatasuLiik& kind) const {
  const IBOAllyksus subunit = Allyksus;
  return TTootajaFilterEngine::WrapLisatasuMatcher([kind, subunit](const IBOLisatasu& pay) {
    if (pay->Tasuliik().get() != kind.get()) return false;
    if (!subunit) return true;
    // A subunit on the pay itself decides alone: if it differs from the chosen one, the pay is
    // left out even when the contract's annex is in the chosen subunit.
    if (const IBOAllyksus own = pay->Allyksus()) return own.get() == subunit.get();
    const IBOTooleping contract = pay->Tooleping();
    const IBOToolepinguLisa annex = contract ? contract->GetLisaKuupaeval(pay->Kuupaev()) : nullptr;
    return annex && annex->Allyksus() && annex->Allyksus().get() == subunit.get();
  });
}

// Works out amounts and minutes in one pass, for both columns of the kind. It adds to RowTotals
// and ColumnTotals, so a second call for the same kind in a run would count its pays twice.
void TPDFReportTLepinguteLisatasudeKoond::GatherKind(std::size_t k) {
  TColumnData& data = KindData[k];
  data.Matcher = CreateFilter(Kinds[k]);
  data.SummaTexts.assign(Annexes.size(), QString());
  data.MinutidTexts.assign(Annexes.size(), QString());
  for (std::size_t row = 0; row < Annexes.size(); ++row) {
    const IBOTooleping contract = Annexes[row]->Tooleping();
    const ILisatasudeSumma sum =
        contract ? contract->GetLisatatasudeSumma(PeriodStart, PeriodEnd, data.Matcher.get()) : nullptr;
    const vix::Currency summa = sum ? sum->GetSummaKokku() : vix::Currency{};
    const std::int32_t minutid = sum ? sum->GetMinutidKokku() : 0;
    data.Summa += summa;
    data.Minutid += minutid;
    RowTotals[row].Summa += summa;
    RowTotals[row].Minutid += minutid;
    ColumnTotals[k].Summa += summa;
    ColumnTotals[k].Minutid += minutid;
    data.SummaTexts[row] = AmountText(summa);
    data.MinutidTexts[row] = MinutesText(minutid);
  }
}

// Rebuilds the texts on every call but adds to the column total just once per run, with a separate
// flag for amounts and for minutes. Measuring the column again therefore leaves the total
// unchanged.
int TPDFReportTLepinguteLisatasudeKoond::KokkuColumn(bool minutes) {
  std::vector<QString>& texts = minutes ? KokkuMinutidTexts : KokkuSummaTexts;
  texts.assign(RowTotals.size(), QString());
  TSumColumnData& total = ColumnTotals.back();
  bool& added = kokkuAdded_[minutes ? 1 : 0];
  int width = CaptionFont->TextWidth(minutes ? QStringLiteral("Töö.h") : QStringLiteral("Summa"), CaptionFontSize);
  for (std::size_t row = 0; row < RowTotals.size(); ++row) {
    const TSumColumnData& value = RowTotals[row];
    texts[row] = minutes ? MinutesText(value.Minutid) : AmountText(value.Summa);
    if (!added) {
      if (minutes)
        total.Minutid += value.Minutid;
      else
        total.Summa += value.Summa;
    }
    width = std::max(width, Font->TextWidth(texts[row], FontSize));
  }
  added = true;
  return width + 6;
}

int TPDFReportTLepinguteLisatasudeKoond::InitColumnData(std::int32_t column, TPageInfo&) {
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(RowNumberSetup);
  if (column == ContractColumn) return InitTLepColumn();
  if (column <= ContractColumn) return 0;
  const bool minutes = IsMinutesColumn(column);
  // RowTotals grow only in GatherKind, so a "Kokku" column measured before the kinds would come
  // out too small.
  if (column > LastKindColumn) return KokkuColumn(minutes);
  const std::size_t k = KindOf(column);
  // The matcher doubles as the "already gathered" mark. With Tootunnid the kind's second column
  // finds it set and just measures its texts.
  if (!KindData[k].Matcher) GatherKind(k);
  int width = CaptionFont->TextWidth(minutes ? QStringLiteral("Töö.h") : QStringLiteral("Summa"), CaptionFontSize);
  for (const QString& text : minutes ? KindData[k].MinutidTexts : KindData[k].SummaTexts)
    width = std::max(width, Font->TextWidth(text, FontSize));
  return width + 5;
}

void TPDFReportTLepinguteLisatasudeKoond::InitPageBands(TPageInfo& page) {
  // The base runs first so that its header height is replaced here. The three lines are the title,
  // the kind names and the "Summa" / "Töö.h" captions.
  TQORPDFReportTLRows::InitPageBands(page);
  page.SetHeaderHeight(3 * CaptionFontSize);
}

// Returns a reference into the stored texts, which are filled during measuring; the column must
// have been measured first.
const std::vector<QString>& TPDFReportTLepinguteLisatasudeKoond::ColumnTexts(std::int32_t column) const {
  const bool minutes = IsMinutesColumn(column);
  if (column > LastKindColumn) return minutes ? KokkuMinutidTexts : KokkuSummaTexts;
  const TColumnData& data = KindData[KindOf(column)];
  return minutes ? data.MinutidTexts : data.SummaTexts;
}

QString TPDFReportTLepinguteLisatasudeKoond::ColumnTotalText(std::int32_t column) const {
  const TSumColumnData& total = ColumnTotals[std::min(KindOf(column), Kinds.size())];
  return IsMinutesColumn(column) ? MinutesText(total.Minutid) : AmountText(total.Summa);
}

void TPDFReportTLepinguteLisatasudeKoond::DrawPage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  const int h = CaptionFontSize;
  const int top = page.Table.Top;
  // A page holding a later band of columns may start beyond the contract column, so the first data
  // column is whichever lies further right.
  const std::int32_t firstData = std::max(ContractColumn + 1, page.FirstCol);
  // 1. The caption band.
  p.BeginText();
  p.SetFont(CaptionFont, h);
  p.SetTextPosition(0, 0, -1);
  if (page.ColBand == 0 && page.RowBand == 0) {
    QString title =
        QStringLiteral("Töölepingute lisatasude koond ") + vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
    if (Allyksus) title += QStringLiteral(" allüksuses \"") + Allyksus->Name() + u'"';
    p.TextOut(title, page.Header.Left, page.Header.Top - h, haLeft, vaBaseline);
  }
  for (std::int32_t c = firstData; c <= page.LastCol; ++c) {
    const int x = Columns[std::size_t(c)].Left + 2;
    // A minutes column gets just its lower caption; the kind's name stands once, over the amount
    // column of the pair.
    if (IsMinutesColumn(c)) {
      p.TextOut(QStringLiteral("Töö.h"), x, top + 1, haLeft, vaBaseline);
      continue;
    }
    p.TextOut(QStringLiteral("Summa"), x, top + 1, haLeft, vaBaseline);
    QString group = QStringLiteral("Kokku");
    // A kind is headed by its code, or by its name when the code is empty. An index equal to
    // Kinds.size() keeps "Kokku".
    if (const std::size_t k = KindOf(c); k < Kinds.size()) {
      group = Kinds[k]->Kood();
      if (group.isEmpty()) group = Kinds[k]->Name();
    }
    p.TextOut(group, x, top + 1 + h, haLeft, vaBaseline);
  }
  // PDF does not allow paths to be built inside a text object, so the text ends before the caption
  // frame is drawn.
  p.EndText();
  DrawContractColumnCaptions(page);
  const int left = Columns[std::size_t(page.FirstCol)].Left;
  const auto& lastColumn = Columns[std::size_t(page.LastCol)];
  const int right = lastColumn.Left + lastColumn.Width + (page.LastCol < ColumnCount() - 1 ? 1 : 0);
  p.Rectangle(left, top, right - left, 2 * h);
  if (firstData <= page.LastCol) p.Line(Columns[std::size_t(firstData)].Left, top + h, right, top + h);
  // No line separates an amount from its minutes, so the pair reads as one group under the kind's
  // name. A minutes column that opens the page still gets its left edge.
  for (std::int32_t c = firstData; c <= page.LastCol; ++c)
    if (!IsMinutesColumn(c) || c == page.FirstCol)
      p.Line(Columns[std::size_t(c)].Left, top, Columns[std::size_t(c)].Left, top + 2 * h);
  p.PaintPath(ppStroke, frNonZero);
  // 2, 3.
  DrawGrid(page);
  for (std::int32_t c = page.FirstCol; c <= page.LastCol; ++c) {
    if (RowNumbers && c == 0)
      DrawRowNumbers(page, RowNumberSetup);
    else if (c == ContractColumn)
      DrawContractCells(page);
    else if (c > ContractColumn)
      DrawColumnTexts(page, c, 1, ColumnTexts(c));
  }
  // 4. The totals line.
  if (GTotal && page.LastRow == RowCount - 1) {
    if (!p.InTextMode()) p.BeginText();
    p.SetFont(Font, FontSize);
    p.SetTextPosition(0, 0, -1);
    const int bottom = top - page.RowsShown() * RowHeight;
    for (std::int32_t c = firstData; c <= page.LastCol; ++c) {
      const QString text = ColumnTotalText(c);
      if (text.isEmpty()) continue;
      const auto& pos = Columns[std::size_t(c)];
      // Column widths are measured from captions and row texts, not from totals, so a
      // right-aligned total can reach into the column to its left. Odd columns are set one font
      // size lower to keep neighbouring totals from overlapping.
      p.TextOut(text, pos.Left + pos.Width, c % 2 == 0 ? bottom : bottom - FontSize, haRight, vaTop);
    }
  }
  if (p.InTextMode()) p.EndText();
}

}  // namespace qor
