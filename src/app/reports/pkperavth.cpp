/*
 * Computes the average working time for each contract annex row and prints it as a table. Execute
 * fixes the column indexes and fills Averages before it starts the pages, because the column
 * widths come from the texts of those averages. InitColumnData stores a column's cell texts in
 * Texts while it measures them, and DrawPage prints the stored texts without computing anything
 * again. Averages and the measured entries of Texts are indexed by the row in Annexes, so their
 * order and length must stay in step.
 */
#include "reports/pkperavth.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"
#include "lib/formatdatetime.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bopiirangud.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "pdf/pdf.h"
#include "rep/querydata.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"
#include "schedule/tootunnid.h"

namespace qor {

using vix::rep::TPageInfo;
using namespace vix::pdf;

namespace {

// Zero minutes give an empty text, so such a cell stays blank instead of showing a zero time.
QString ShortTime(std::int64_t minutes) {
  return minutes ? vix::lib::MinutesToText(int(minutes), vix::lib::tfShortTime) : QString();
}

// The last day of the reference period of `months` months from `start` (a month's first
// day): the last day of its last month, so that no month after the period is read.
vix::TIntDate ReferenceEnd(vix::TIntDate start, int months) {
  // The start month counts as the first one: three months from January add 2 to its number and end
  // on 31 March. A count of 0 or less is taken as 1.
  int year = 0, month = 0;
  vix::lib::YearMonthOfNumber(vix::lib::MonthNumber(start) + std::max(months, 1) - 1, year, month);
  return vix::lib::MonthLastDay(year, month);
}

}  // namespace

QString TPDFReportPerioodiKeskmineTooHPiirang::RestrictionText(TBOPiirangud& piirang) {
  // The allowed average is held in minutes, so 2400 of them print as 40 hours.
  return QString::number(piirang.MaxPerLKTHPerLen()) + QStringLiteral(" k/ ") +
         QString::number(piirang.MaxPerLKTHPerDays()) + QStringLiteral(" p/ ") +
         vix::lib::MinutesToText(piirang.MaxPerLubatudKeskmineTooH(), vix::lib::tfShortTime) + QStringLiteral(" h");
}

void TPDFReportPerioodiKeskmineTooHPiirang::Execute(vix::rep::TQueryData& queryData) {
  TQORPDFReportTLRows::Execute(queryData);
  vix::opf::IOPF& dm = RunningDataManager("TPDFReportPerioodiKeskmineTooHPiirang.Execute");
  const TReportParamReader params = Params();
  // 2. The parameters.
  Piirang = params.Object<TBOPiirangud>(dm, QStringLiteral("Piirang"));
  const vix::TIntDate month = params.Date(QStringLiteral("PerAlgus"), PeriodStart);
  // A date anywhere in the month will do: 17 March becomes 1 March. NoDate is kept, and the loop
  // below then computes no averages.
  PerAlgus =
      month == vix::NoDate ? vix::NoDate : vix::lib::MonthFirstDay(vix::lib::YearOf(month), vix::lib::MonthOf(month));
  // A blank choice shows the end and the restriction but not the worked hours, which need an
  // explicit 3. A given restriction hides the first two whatever was chosen, since it is the same
  // for the whole report and stands in the title.
  const bool noChoice = params.Text(QStringLiteral("Veerud")).trimmed().isEmpty();
  ShowEnd = !Piirang && (noChoice || params.HasDigit(QStringLiteral("Veerud"), 2));
  ShowRestriction = !Piirang && (noChoice || params.HasDigit(QStringLiteral("Veerud"), 1));
  ShowWorked = !noChoice && params.HasDigit(QStringLiteral("Veerud"), 3);
  // Only Null drops the extra column; a value that is present but empty still gives the column,
  // without a caption.
  const vix::opf::TVariant extra = params.Value(QStringLiteral("Lisaveerg"));
  Extra = !extra.IsNull();
  ExtraCaption = Extra ? repparam::Text(extra) : QString();
  // 1. The rows, with the months of the longest reference period that applies read together.
  int months = 0;
  if (Piirang) {
    months = Piirang->MaxPerLKTHPerLen();
  } else {
    // Without a given restriction each annex may bring its own, so the longest period of them all
    // decides: with restrictions of 4 and 6 months, 6 months are read.
    for (const auto& piirang : LoadAllByName<TBOPiirangud>(dm)) months = std::max(months, piirang->MaxPerLKTHPerLen());
  }
  if (PerAlgus != vix::NoDate && months > 0) {
    // Set before SetContractRows so that the rows are read with these months. The range is held to
    // 12 months.
    MonthsStart = PerAlgus;
    MonthsEnd = ReferenceEnd(PerAlgus, std::min(months, 12));
  }
  SetContractRows(queryData.Rows);
  RowCount = std::int32_t(Annexes.size());
  // The averages are the contracts': their annex lists read together, so that a contract
  // finds the annexes whose months were read.
  auto contracts = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (const IBOToolepinguLisa& annex : Annexes)
    if (const IBOTooleping contract = annex->Tooleping()) contracts->Add(contract);
  if (contracts->GetCount() > 1) {
    vix::opf::IAnyBOList converted = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
    // The converted list is not used afterwards; the call is made for the annexes it reads on the
    // way. A single contract has nothing to be read together with, hence the condition above.
    ConvertBOListWithEngine(contracts, TBOToolepinguLisa::StaticClass().GUID(), nullptr, converted, nullptr);
  }
  // 3. The columns.
  std::int32_t next = ContractColumn + 1;
  // Hands out the indexes from left to right; a hidden column gets -1, which matches no real
  // column in the later comparisons. With ContractColumn 1 and everything shown, the end is 2, the
  // restriction 3, the average 4, the worked hours 5 and the extra column 6, so the count is 7.
  const auto take = [&next](bool shown) { return shown ? next++ : -1; };
  EndColumn = take(ShowEnd);
  RestrictionColumn = take(ShowRestriction);
  AverageColumn = take(true);
  WorkedColumn = take(ShowWorked);
  ExtraColumn = Extra ? next : -1;
  SetColumnCount(next + (Extra ? 1 : 0));
  Texts.assign(std::size_t(ColumnCount()), {});
  // 4. The progress.
  if (Progress) {
    // Covers the two steps of this method and one for each column measured, the extra column
    // included.
    Progress->SetStepCount(next + 3);
    Progress->Step();
    Progress->SetText(QStringLiteral("Keskmiste arvutamine..."));
  }
  // 5. The averages.
  Averages.assign(Annexes.size(), nullptr);
  for (std::size_t row = 0; row < Annexes.size(); ++row) {
    // A cancelled run leaves before RunPages, so no pages are drawn from half-filled averages.
    if (Cancelled()) return;
    TBOToolepinguLisa& annex = *Annexes[row];
    const IBOPiirangud piirang = Piirang ? Piirang : annex.Piirangud();
    const IBOTooleping contract = annex.Tooleping();
    // A row that lacks a restriction, a contract or the start month keeps nullptr, and CellText
    // leaves its cells empty.
    if (piirang && contract && PerAlgus != vix::NoDate)
      Averages[row] = GetPerioodiKeskmine(piirang, contract, PerAlgus);
  }
  // 6. The pages.
  if (Progress) {
    Progress->Step();
    Progress->SetText(QStringLiteral("Veergude väljastamine..."));
  }
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

QString TPDFReportPerioodiKeskmineTooHPiirang::Caption(std::int32_t column) const {
  if (column == EndColumn) return QStringLiteral("Per.lõpp");
  if (column == RestrictionColumn) return QStringLiteral("Piirang");
  if (column == AverageColumn) return QStringLiteral("Kesk Th");
  if (column == WorkedColumn) return QStringLiteral("Sum Th");
  if (column == ExtraColumn) return ExtraCaption;
  return {};
}

QString TPDFReportPerioodiKeskmineTooHPiirang::CellText(std::int32_t column, std::size_t row) const {
  const IPerioodiKeskmineTooH& average = Averages[row];
  if (!average) return {};
  if (column == EndColumn) return vix::lib::FormatIntDate(QStringLiteral("dd.mm.yyyy"), average->GetKuni());
  // The restriction is taken from the average itself, so the cell names the one it was computed
  // with, be it the given one or the annex's own.
  if (column == RestrictionColumn) return RestrictionText(*average->GetPiirangud());
  if (column == AverageColumn) return ShortTime(average->GetKeskmine());
  if (column == WorkedColumn) {
    const ITootunnid worked = average->GetTootunnid();
    return worked ? ShortTime(worked->GetKokku()) : QString();
  }
  return {};
}

int TPDFReportPerioodiKeskmineTooHPiirang::InitColumnData(std::int32_t column, TPageInfo& page) {
  // Stepped before the returns below so that each kind of column counts.
  if (Progress) Progress->Step();
  if (RowNumbers && column == 0) return RowNumberColumn(rowNumbers_);
  if (column == ContractColumn) return InitTLepColumn();
  if (column == ExtraColumn) {
    // 40 mm are 113.4 points, rounded to 113. A growing page has no fixed right edge from which a
    // remaining width could be taken.
    if (EnlargeWidth) return int(std::lround(MMToPoints(40)));
    // Needs this column's Left to be set already. With the table's right edge at 800 and Left at
    // 500 the width is 296.
    return page.Table.Right - Columns[std::size_t(column)].Left - 4;
  }
  std::vector<QString>& texts = Texts[std::size_t(column)];
  // Filled afresh on each call, so measuring the column again replaces its texts instead of adding
  // to them.
  texts.assign(Annexes.size(), QString());
  int widest = 10;
  for (std::size_t row = 0; row < Annexes.size(); ++row) {
    texts[row] = CellText(column, row);
    widest = std::max(widest, Font->TextWidth(texts[row], FontSize));
  }
  return widest + 5;
}

void TPDFReportPerioodiKeskmineTooHPiirang::InitPageBands(TPageInfo& page) {
  TQORPDFReportTLRows::InitPageBands(page);
  // Room for the title lines of DrawPage plus one more caption size: two lines without a given
  // restriction, three with one. At caption size 10 the header grows by 33 or 43.
  page.SetHeaderHeight(page.HeaderHeight() + (Piirang ? 4 : 3) * CaptionFontSize + 3);
}

void TPDFReportPerioodiKeskmineTooHPiirang::DrawPage(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  // PDF allows no path operators inside a text object, so text mode is closed before lines are
  // drawn. The same check follows calls that may have left it open.
  if (p.InTextMode()) p.EndText();
  // The title lines.
  if (page.RowBand == 0 && page.ColBand == 0) {
    p.BeginText();
    p.SetFont(CaptionFont, CaptionFontSize);
    int y = page.Header.Top - CaptionFontSize;
    p.TextOut(QStringLiteral("Perioodi keskmised töötunnid"), page.Header.Left, y, haLeft, vaBaseline);
    if (Piirang) {
      y -= CaptionFontSize;
      p.TextOut(Piirang->Name() + QStringLiteral(" (") + QString::number(Piirang->MaxPerLKTHPerLen()) +
                    QStringLiteral(" k / ") + QString::number(Piirang->MaxPerLKTHPerDays()) + QStringLiteral(" p / ") +
                    vix::lib::MinutesToText(Piirang->MaxPerLubatudKeskmineTooH(), vix::lib::tfShortTime) +
                    QStringLiteral(" h)"),
                page.Header.Left, y, haLeft, vaBaseline);
    }
    y -= CaptionFontSize;
    p.TextOut(QStringLiteral("Perioodi algus ") + vix::lib::FormatIntDate(QStringLiteral("mmmm yyyy"), PerAlgus),
              page.Header.Left, y, haLeft, vaBaseline);
    p.EndText();
  }
  // The caption row.
  DrawContractColumnCaptions(page);
  if (p.InTextMode()) p.EndText();
  p.SetFont(Font, FontSize);
  // Starts after the contract column, whose caption is already drawn, or at the page's first
  // column when the table continues sideways on a further page.
  for (std::int32_t column = std::max(page.FirstCol, ContractColumn + 1); column <= page.LastCol; ++column) {
    const auto& pos = Columns[std::size_t(column)];
    const QString caption = Caption(column);
    if (column == ExtraColumn) {
      if (caption.isEmpty()) continue;
      // Shrunk into the column when the rest of the page leaves it too narrow.
      ShowFitted(p, Font, FontSize, caption, pos.Width - 2, pos.Left + pos.Width / 2, page.Table.Top + 1, haCenter,
                 vaBaseline,
                 TPDFRect{pos.Left + 1, page.Table.Top + RowHeight, pos.Left + pos.Width - 1, page.Table.Top}, true);
      if (p.InTextMode()) p.EndText();
      continue;
    }
    // The baseline lies one point above the table's top, so the captions stand in a strip of one
    // row height over the first row.
    p.TextRect(caption, pos.Left, page.Table.Top + 1, haLeft, vaBaseline,
               TPDFRect{pos.Left, page.Table.Top + RowHeight, pos.Left + pos.Width, page.Table.Top}, true);
  }
  const int left = Columns[std::size_t(page.FirstCol)].Left;
  // The frame ends at the last column's right edge: from 50 to a column at 300 that is 60 wide
  // makes 310.
  const auto& last = Columns[std::size_t(page.LastCol)];
  p.Rectangle(left, page.Table.Top, last.Left + last.Width - left, RowHeight);
  p.PaintPath(ppStroke, frNonZero);
  // The grid and the cells.
  DrawGrid(page);
  // If neither column is shown this is -1, no column matches it, and the data columns all get
  // alignment 1.
  const std::int32_t leftAligned = ShowRestriction ? RestrictionColumn : EndColumn;
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    if (RowNumbers && column == 0)
      DrawRowNumbers(page, rowNumbers_);
    else if (column == ContractColumn)
      DrawContractCells(page);
    else if (column != ExtraColumn)
      DrawColumnTexts(page, column, column == leftAligned ? 0 : 1, Texts[std::size_t(column)]);
  }
  if (p.InTextMode()) p.EndText();
}

}  // namespace qor
