/*
 * Computes and draws a table of one minutes sum, by subunit and day, with totals for rows, columns
 * and the whole. Execute reads the parameters, loads annexes, contracts and subunits, sizes the
 * shared vectors and passes DrawPage to RunPages. The figures arise while columns are measured:
 * InitColumnData gets a day's results from DayCells, stores their texts and adds them to RowHours,
 * and DrawPage prints the stored texts. The total column reads RowHours, so it has to be measured
 * after the day columns. Subunits, matchers_, RowHours and each column of CellTexts share one row
 * index.
 */
#include "reports/ayhpaevadel.h"

#include <map>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/matchers.h"
#include "schedule/tootunnid.h"

namespace qor {

using vix::TIntDate;
using vix::lib::MinutesToText;
using vix::opf::TVariant;
using vix::rep::TPageInfo;
using namespace vix::pdf;

void TPDFReportAllyksusteTunnidPaevadel::Execute(vix::rep::TQueryData& queryData) {
  // 1.
  TQORPDFReport::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportAllyksusteTunnidPaevadel.Execute");
  const TReportParamReader params = Params();
  // A missing date becomes NoDate and is caught by the check below. The column count later relies
  // on PeriodEnd not lying before PeriodStart.
  SetReportPeriod(params.Date(QStringLiteral("Alates"), vix::NoDate), params.Date(QStringLiteral("Kuni"), vix::NoDate));
  if (PeriodStart == vix::NoDate || PeriodEnd == vix::NoDate || PeriodEnd < PeriodStart)
    throw vix::Exception(QStringLiteral("Aruande periood on vigane."));
  // 2.
  const TCalcVarArray sums = ParseCalcVarList(params.Text(QStringLiteral("Summa")));
  if (sums.empty()) params.ThrowMissing(QStringLiteral("Summa"));
  Summa = sums.front();
  if (Summa->Liik() != cvkMinutes) throw vix::Exception(QStringLiteral("Summa liik peab olema \"tunnid\""));
  // 3.
  NameColumn = true;
  CodeColumn = false;
  if (!params.IsNull(QStringLiteral("AYVeerud")) && !params.Text(QStringLiteral("AYVeerud")).trimmed().isEmpty()) {
    // A text of "12" gives both columns and "2" the code alone; with neither digit the name is
    // used, so that the rows can still be told apart.
    NameColumn = params.HasDigit(QStringLiteral("AYVeerud"), 1);
    CodeColumn = params.HasDigit(QStringLiteral("AYVeerud"), 2);
    if (!NameColumn && !CodeColumn) NameColumn = true;
  }
  // 4.
  if (Progress) Progress->SetText(QStringLiteral("Töölepingute leidmine..."));
  const vix::opf::TGUID annexClass = TBOToolepinguLisa::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(annexClass);
  filter->SetIDsOnly(false);
  filter->SetDistinct(true);
  const vix::opf::IFilterNodePtr root = filter->GetRoot();
  root->AddAND(
      root->NewRangeOverlap(annexClass, QStringLiteral("Alates"), QStringLiteral("Kuni"), PeriodStart, PeriodEnd));
  const vix::opf::IAnyBOList found = filter->Execute();
  Annexes.clear();
  for (int i = 0; found && i < found->GetCount(); ++i)
    if (auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(found->GetItem(i))) Annexes.push_back(annex);
  LoadTogether(dm, Annexes);
  std::vector<IBOTooleping> contracts;
  for (const IBOToolepinguLisa& annex : Annexes) contracts.push_back(annex->Tooleping());
  LoadTogether(dm, contracts);
  if (!Annexes.empty() && !PeriodMonths().empty())
    TBOToolepinguLisa::LoadMonthsTogether(Annexes, PeriodMonths(), nullptr, false);
  // 5.
  TotalColumn = PeriodEnd != PeriodStart;
  // The days start after the leading columns in use. With row numbers, a name, no code and a
  // period of three days, firstDay_ is 2 and the table has 2 + 3 + 1 = 6 columns, the last one for
  // the total.
  firstDay_ = (RowNumbers ? 1 : 0) + (CodeColumn ? 1 : 0) + (NameColumn ? 1 : 0);
  SetColumnCount(firstDay_ + std::int32_t(PeriodEnd - PeriodStart) + 1 + (TotalColumn ? 1 : 0));
  // 6.
  if (Progress) {
    Progress->SetStepCount(ColumnCount() + 1);
    Progress->SetText(QStringLiteral("Allüksuste leidmine..."));
  }
  Subunits = LoadAllByName<TBOAllyksus>(dm);
  RowCount = std::int32_t(Subunits.size());
  matchers_.clear();
  // matchers_[r] must belong to Subunits[r], as DayCells pairs them by index.
  for (const IBOAllyksus& subunit : Subunits) matchers_.push_back(std::make_shared<TAllyksuseFilter>(subunit));
  RowHours.assign(Subunits.size(), nullptr);
  CellTexts.assign(std::size_t(ColumnCount()), std::vector<QString>(Subunits.size()));
  TotalTexts.assign(std::size_t(ColumnCount()), QString());
  // Cleared together with RowHours: a day column still marked here would be left out of the fresh
  // row totals.
  counted_.clear();
  // 7.
  if (Progress) {
    Progress->Step();
    Progress->SetText(QStringLiteral("Veergude väljastamine..."));
  }
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

std::vector<ITootunnid> TPDFReportAllyksusteTunnidPaevadel::DayCells(TIntDate day, bool everyCell) const {
  std::vector<ITootunnid> cells(Subunits.size());
  TCalcVariable calc(Summa);
  if (everyCell) {
    const TObjects objects(Annexes.begin(), Annexes.end());
    for (std::size_t r = 0; r < Subunits.size(); ++r) cells[r] = calc.SumTundideSumma(objects, day, day, matchers_[r]);
    return cells;
  }
  // The subunits each annex's items of the day reach, by the subunit rule.
  std::map<TBOAllyksus*, std::size_t> rowOf;
  // Rows are found by object address, so an item's subunit must be the same instance as the one in
  // Subunits to reach its row.
  for (std::size_t r = 0; r < Subunits.size(); ++r) rowOf[Subunits[r].get()] = r;
  std::vector<TObjects> reaching(Subunits.size());
  for (const IBOToolepinguLisa& annex : Annexes) {
    if (!annex->OverlapsRange(day, day)) continue;
    const vix::opf::IBOList<TBOGraafikuItem> items = annex->GetGraafik(day, day, nullptr);
    if (!items || items->GetCount() == 0) continue;
    IBOAllyksus ofAnnex;
    // Items without a subunit of their own take the one of the contract's annex for this day,
    // which need not be the annex at hand. If there is no such annex, ofAnnex stays null and these
    // items reach no row.
    if (const IBOTooleping contract = annex->Tooleping())
      if (const IBOToolepinguLisa valid = contract->GetLisaKuupaeval(day)) ofAnnex = valid->Allyksus();
    // A set, because several items may lead to the same row. Items booked to rows 2, 2 and 5 give
    // {2, 5}, so the annex is listed once for each and not summed twice.
    std::set<std::size_t> rows;
    for (int i = 0; i < items->GetCount(); ++i) {
      const IBOAllyksus own = items->GetItem(i)->Allyksus();
      const IBOAllyksus subunit = own ? own : ofAnnex;
      const auto it = subunit ? rowOf.find(subunit.get()) : rowOf.end();
      if (it != rowOf.end()) rows.insert(it->second);
    }
    for (std::size_t r : rows) reaching[r].push_back(annex);
  }
  // The matcher is still needed here, as a reaching annex can also have items of other subunits on
  // the same day.
  for (std::size_t r = 0; r < Subunits.size(); ++r)
    if (!reaching[r].empty()) cells[r] = calc.SumTundideSumma(reaching[r], day, day, matchers_[r]);
  return cells;
}

int TPDFReportAllyksusteTunnidPaevadel::InitColumnData(std::int32_t column, TPageInfo&) {
  int width = 0;
  const auto widest = [&](const std::vector<QString>& texts) {
    int w = 0;
    for (const QString& text : texts) w = std::max(w, Font->TextWidth(text, FontSize));
    return w;
  };
  if (RowNumbers && column == 0) {
    // Takes off the 3 added on return, so the column keeps the width that RowNumberColumn gave.
    width = RowNumberColumn(rowNumbers_) - 3;
  } else if (CodeColumn && column == CodeColumnIndex()) {
    std::vector<QString>& texts = CellTexts[std::size_t(column)];
    for (std::size_t r = 0; r < Subunits.size(); ++r) texts[r] = Subunits[r]->Kood();
    width = widest(texts);
  } else if (NameColumn && column == NameColumnIndex()) {
    std::vector<QString>& texts = CellTexts[std::size_t(column)];
    for (std::size_t r = 0; r < Subunits.size(); ++r) texts[r] = Subunits[r]->Name();
    width = widest(texts);
  } else if (column >= firstDay_ && column <= LastDayColumn()) {
    const TIntDate day = PeriodStart + TIntDate(column - firstDay_);
    if (Progress) Progress->SetText(vix::lib::FormatIntDate(QStringLiteral("dd. mmmm yyyy"), day));
    width = Font->TextWidth(vix::lib::FormatIntDate(QStringLiteral("ddd d"), day), FontSize);
    const std::vector<ITootunnid> cells = DayCells(day);
    // insert reports true only the first time. A repeated measuring rebuilds the texts and the
    // day's total, but must not add the same minutes to RowHours again.
    const bool count = counted_.insert(column).second;
    std::vector<QString>& texts = CellTexts[std::size_t(column)];
    auto total = std::make_shared<TTootundideSumma>();
    bool any = false;
    for (std::size_t r = 0; r < cells.size(); ++r) {
      texts[r].clear();
      // A null result leaves the cell empty, while a result of zero minutes is still written and
      // makes the column's total appear.
      if (!cells[r]) continue;
      any = true;
      texts[r] = MinutesToText(cells[r]->GetKokku(), vix::lib::tfTime);
      total->Add(cells[r]);
      if (count) {
        if (!RowHours[r]) RowHours[r] = std::make_shared<TTootundideSumma>();
        std::static_pointer_cast<TTootundideSumma>(RowHours[r])->Add(cells[r]);
      }
    }
    TotalTexts[std::size_t(column)] = any ? MinutesToText(total->GetKokku(), vix::lib::tfTime) : QString();
    width = std::max(width, widest(texts));
    if (any) width = std::max(width, Font->TextWidth(TotalTexts[std::size_t(column)], FontSize));
  } else if (TotalColumn && column == ColumnCount() - 1) {
    if (Progress) Progress->SetText(QStringLiteral("Ridade summad..."));
    width = Font->TextWidth(QStringLiteral("Kokku"), FontSize);
    std::vector<QString>& texts = CellTexts[std::size_t(column)];
    // Sums the row totals gathered by the day columns measured so far: rows of 480 and 450 minutes
    // give 930.
    int grand = 0;
    bool any = false;
    for (std::size_t r = 0; r < RowHours.size(); ++r) {
      texts[r].clear();
      if (!RowHours[r]) continue;
      any = true;
      texts[r] = MinutesToText(RowHours[r]->GetKokku(), vix::lib::tfTime);
      grand += RowHours[r]->GetKokku();
    }
    TotalTexts[std::size_t(column)] = any ? MinutesToText(grand, vix::lib::tfTime) : QString();
    width = std::max(width, widest(texts));
    if (any) width = std::max(width, Font->TextWidth(TotalTexts[std::size_t(column)], FontSize));
  }
  if (Progress) Progress->Step();
  return width + 3;
}

// The first row band has one more line, for the sum's name and the period above the two levels of
// column captions. With a caption size of 8 the header is 28 high there and 18 on later bands. The
// height depends on the row band alone, so column bands of the same rows line up.
void TPDFReportAllyksusteTunnidPaevadel::InitPageBands(TPageInfo& page) {
  TQORPDFReport::InitPageBands(page);
  if (page.RowBand == 0)
    page.SetHeaderHeight(3 * CaptionFontSize + 4);
  else
    page.SetHeaderHeight(2 * CaptionFontSize + 2);
}

void TPDFReportAllyksusteTunnidPaevadel::DrawPage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  // 1.
  if (page.ColBand == 0 && page.RowBand == 0) {
    p.BeginText();
    p.SetTextPosition(0, 0, -1);
    p.SetFont(CaptionFont, CaptionFontSize);
    p.TextOut(Summa->Name() + u' ' + vix::lib::DateRangeToText(PeriodStart, PeriodEnd), page.Table.Left + 3,
              page.Header.Top - CaptionFontSize, haLeft, vaBaseline);
    p.EndText();
  }
  // 2.
  if (firstDay_ > 0)
    DrawColumnCaptions(page, 0, firstDay_ - 1,
                       [](std::int32_t column) { return column < 0 ? QStringLiteral("Allüksus") : QString(); });
  // The days of a month form one caption group; a negative column asks for the group's own
  // caption. With firstDay_ 1 and a period starting on 30 January, a piece from 1 to 2 February
  // covers columns 3 and 4.
  vix::lib::ForEachMonth(PeriodStart, PeriodEnd, [&](TIntDate from, TIntDate to, int, int) {
    const std::int32_t first = firstDay_ + std::int32_t(from - PeriodStart);
    const std::int32_t last = firstDay_ + std::int32_t(to - PeriodStart);
    DrawColumnCaptions(page, first, last, [&](std::int32_t column) {
      if (column < 0) return vix::lib::FormatIntDate(QStringLiteral("mmm"), from);
      return vix::lib::FormatIntDate(QStringLiteral("ddd d"), PeriodStart + TIntDate(column - firstDay_));
    });
  });
  if (TotalColumn)
    DrawColumnCaptions(page, ColumnCount() - 1, ColumnCount() - 1,
                       [](std::int32_t column) { return column < 0 ? QStringLiteral("Kokku") : QString(); });
  // 3.
  DrawGrid(page);
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, rowNumbers_);
    else
      DrawColumnTexts(page, column, column < firstDay_ ? 0 : 1, CellTexts[std::size_t(column)]);
  }
  // 4.
  if (page.LastRow == RowCount - 1) DrawTotalsRow(page, TotalTexts);
  // Closes a text object that the drawing above may have left open.
  if (p.InTextMode()) p.EndText();
}

}  // namespace qor
