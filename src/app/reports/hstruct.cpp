/*
 * Prints, for each contract, a table of its hours and counts broken down by a tree of analytic
 * elements, with a closing total row and the contract's own sums below it. ReadSettings splits the
 * chosen sums into table columns and footer sums and loads the data. Execute then takes the
 * contracts one by one: BuildRows flattens the tree into Rows, MeasureColumns sizes the columns
 * from them, and RunPages draws through DrawPage. Contract, Rows and SumColumns hold the state of
 * the current contract only, so they must be filled in that order before any page is drawn.
 */
#include "reports/hstruct.h"

#include "lib/exception.h"
#include "lib/format.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/outline.h"
#include "pdf/page.h"
#include "rep/querydata.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/userrights.h"

namespace qor {

using vix::TIntDate;
using vix::lib::MinutesToText;
using vix::rep::TPageInfo;
using namespace vix::pdf;

namespace {

// The indent of a structure level in the caption column.
constexpr int kLevelIndent = 15;

// These kinds become table columns; ReadSettings considers the remaining ones for the footer.
bool IsTableKind(TCalcVarKind kind) {
  return kind == cvkMinutes || kind == cvkItemCount || kind == cvkRootCount || kind == cvkDateCount || kind == cvkLuusH;
}
// Minutes kinds carry a value that can be split by hour kind, while the other table kinds are
// plain counts. RowValues, MeasureColumns and DrawPage all branch on this, so they must agree on
// the kind of a column.
bool IsMinutesKind(TCalcVarKind kind) { return kind == cvkMinutes || kind == cvkLuusH; }
TCalcVarKind KindOf(const IBOCalcVariable& sum) { return static_cast<TCalcVarKind>(sum->Liik()); }

QString TimeText(int minutes) { return MinutesToText(minutes, vix::lib::tfTime); }
// Zero gives an empty text, which leaves the cell blank; TimeText formats a zero like any other
// value.
QString ShortTimeText(int minutes) { return minutes ? MinutesToText(minutes, vix::lib::tfShortTime) : QString(); }

bool AnyValue(const TPDFReportTundideStruktuur::TRowValues& values) {
  for (const TPDFReportTundideStruktuur::TRowValue& v : values)
    if ((v.Minutes && v.Minutes->GetKokku() != 0) || v.Count != 0) return true;
  return false;
}

// Text objects cannot be nested in a PDF page and paths may not be built inside one, so the
// drawing code switches modes through this pair.
void OpenText(TPDFPageObject& p) {
  if (!p.InTextMode()) p.BeginText();
}
void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

}  // namespace

int TPDFReportTundideStruktuur::TSumColumn::Width() const {
  int width = 0;
  for (int w : Widths) width += w;
  return width;
}

void TPDFReportTundideStruktuur::ReadSettings(vix::rep::TQueryData& queryData) {
  // The base's Execute comes first; the parameters, the font and the period are used only after
  // it.
  TQORPDFReport::Execute(queryData);
  const TReportParamReader params = Params();
  Settings = THStructSettings::Read(params);
  TableSums.clear();
  ContractSums.clear();
  ContractSumNameWidth = 0;
  for (const IBOCalcVariable& sum : ParseCalcVarList(params.Text(QStringLiteral("Summad")))) {
    // Table kinds are taken out first, and the comparison below then relies on the order of the
    // enumerators: a kind that follows cvkPuhkuseSaldo and is no table kind lands in neither list.
    // The name width is the widest footer name, which DrawFooter uses to align the names.
    if (IsTableKind(KindOf(sum))) {
      TableSums.push_back(sum);
    } else if (KindOf(sum) <= cvkPuhkuseSaldo) {
      ContractSums.push_back(sum);
      ContractSumNameWidth = std::max(ContractSumNameWidth, Font->TextWidth(sum->Name(), FontSize));
    }
  }
  Contracts = QueryContracts();
  // Without table sums Execute stops before the first contract, so there is nothing to load for.
  if (!TableSums.empty()) ReadTogether();
}

// The contracts, their persons and annexes, then the period's months of the annexes, each
// in a few statements whatever the number of contracts.
void TPDFReportTundideStruktuur::ReadTogether() {
  if (Contracts.empty() || !QueryData || !QueryData->DataManager) return;
  LoadContractsTogether(Contracts);
  const std::vector<int> months = PeriodMonths();
  if (months.empty()) return;
  std::vector<IBOToolepinguLisa> annexes;
  // Only annexes that touch the period are collected, which keeps the months of older and later
  // ones out of the load.
  for (const IBOTooleping& contract : Contracts)
    for (int i = 0; i < contract->LisadeArv(); ++i)
      if (IBOToolepinguLisa annex = contract->GetLisa(i); annex && annex->OverlapsRange(PeriodStart, PeriodEnd))
        annexes.push_back(annex);
  if (annexes.empty()) return;
  // Extra pays are requested only when a money sum in the footer takes them as its source.
  bool extraPays = false;
  for (const IBOCalcVariable& sum : ContractSums)
    extraPays = extraPays || (KindOf(sum) == cvkRaha && sum->Source() == cvsLisatasu);
  TBOToolepinguLisa::LoadMonthsTogether(annexes, months, nullptr, extraPays);
}

void TPDFReportTundideStruktuur::Execute(vix::rep::TQueryData& queryData) {
  ReadSettings(queryData);
  // Contract sums alone print nothing, because they are drawn beneath a table.
  if (TableSums.empty()) return;
  const int columns = int(TableSums.size()) + 1;
  SetColumnCount(columns);
  if (Progress) {
    // With 3 table sums there are 4 columns, so each contract is allotted 6 steps.
    Progress->SetStepCount((columns + 2) * int(Contracts.size()) + 2);
    Progress->Step();
  }
  for (const IBOTooleping& contract : Contracts) {
    if (Cancelled()) return;
    // DrawHeader and ContractSumText dereference Contract, so it is set before any page is
    // produced.
    Contract = contract;
    if (Progress) {
      const IBOIsik isik = contract->Isik();
      Progress->SetText(
          isik ? (Rights().PersonFieldText(*isik, coltEesnimi) + u' ' + Rights().PersonFieldText(*isik, coltPerenimi))
                     .trimmed()
               : QString());
    }
    BuildRows(*contract);
    if (!Rows.empty()) {
      RowCount = std::int32_t(Rows.size());
      MeasureColumns();
      RunPages([this](TPageInfo& page) { DrawPage(page); });
      if (Cancelled()) return;
      // The outline entry is added while the contract's pages are still held; ClearPages follows
      // for the next contract.
      AddTableOutline(OutlineTitle(*contract));
    } else if (Progress) {
      // A contract without rows takes columns + 1 steps here and one more below, which is exactly
      // its allotment of columns + 2.
      for (int i = 0; i <= columns; ++i) Progress->Step();
    }
    ClearPages();
    Rows.clear();
    if (Progress) Progress->Step();
  }
}

// Computes one value per table sum, in the order of TableSums, so that an index into Values is
// also an index into TableSums and SumColumns. The matcher limits the calculation to one element;
// a null matcher is passed for the total row.
TPDFReportTundideStruktuur::TRowValues TPDFReportTundideStruktuur::RowValues(
    IGraafikugaObjekt& object, const ITootajaFilterMatcherPtr& matcher) const {
  TRowValues values(TableSums.size());
  for (std::size_t i = 0; i < TableSums.size(); ++i) {
    TCalcVariable calc(TableSums[i]);
    if (IsMinutesKind(KindOf(TableSums[i]))) {
      ITootunnid minutes = calc.GetElemendiTundideSumma(object, PeriodStart, PeriodEnd, matcher);
      // A zero total is left as a null Minutes, so readers of a row must test the pointer before
      // using it.
      if (minutes && minutes->GetKokku() != 0) values[i].Minutes = std::move(minutes);
    } else {
      values[i].Count = calc.GetValue(object, PeriodStart, PeriodEnd, matcher);
    }
  }
  return values;
}

// Appends the elements in depth-first order, each row directly followed by its descendants, and
// returns whether a kept element here or further down is a defined one. The caller uses that
// answer to decide whether the rows below its own element stay.
bool TPDFReportTundideStruktuur::AddRows(IGraafikugaObjekt& object,
                                         const std::vector<IBaseAnalyytikaKombinatsiooniElementPtr>& elements,
                                         int level) {
  bool leads = false;
  for (const IBaseAnalyytikaKombinatsiooniElementPtr& element : elements) {
    TStructRow row;
    row.Matcher = element->GetMatcher();
    row.Values = RowValues(object, row.Matcher);
    // Skipping happens before the recursion, so an empty element takes its whole subtree with it
    // and does not count towards the result.
    if (Settings.HideEmptyRows && !AnyValue(row.Values)) continue;
    row.Caption = Settings.ElementCaption(*element);
    row.Level = level;
    // Remembers the element's own index so that its descendants can be cut off again. If the row
    // sits at index 3 and its descendants at 4 and 5, resizing to 4 drops those two and keeps the
    // row itself.
    const std::size_t at = Rows.size();
    Rows.push_back(std::move(row));
    std::vector<IBaseAnalyytikaKombinatsiooniElementPtr> children;
    for (int i = 0; i < element->GetCount(); ++i) children.push_back(element->GetItem(i));
    const bool childLeads = AddRows(object, children, level + 1);
    // A defined element with two or more children keeps them even when none of them is defined.
    // GetCount takes in all the children, including those hidden as empty.
    const bool defined = IsDefinedElement(*element);
    // Without AllLevels a level below an undefined element stays only when it leads to a
    // defined element, and so does the only child of an element.
    if (!Settings.AllLevels && !childLeads && (!defined || element->GetCount() == 1)) Rows.resize(at + 1);
    leads = leads || defined || childLeads;
  }
  return leads;
}

// Leaves Rows either empty, which makes Execute skip the contract, or closed by a total row.
// MeasureColumns depends on that last row.
void TPDFReportTundideStruktuur::BuildRows(TBOTooleping& contract) {
  Rows.clear();
  const IAnalyytikaKombinatsioonidPtr tree =
      contract.GetAnalyytikaKombinatsioonid(PeriodStart, PeriodEnd, Settings.Levels, nullptr);
  if (!tree) return;
  std::vector<IBaseAnalyytikaKombinatsiooniElementPtr> top;
  for (int i = 0; i < tree->GetCount(); ++i) top.push_back(tree->GetItem(i));
  AddRows(contract, top, 0);
  if (Rows.empty()) return;
  TStructRow total;
  total.Caption = QStringLiteral("KOKKU");
  // The total is calculated from the whole contract rather than by adding the rows, since a
  // parent's row and its children's rows can cover the same hours.
  total.Values = RowValues(contract, nullptr);
  Rows.push_back(std::move(total));
}

// Sizes the caption column from all the rows, but the sum columns from the total row and the
// captions alone. In each SumColumn, Widths holds exactly one entry more than HourKinds, the last
// one being for the total; the drawing loops rely on this.
void TPDFReportTundideStruktuur::MeasureColumns() {
  auto width = [&](const QString& text) { return Font->TextWidth(text, FontSize); };
  CaptionColumnWidth = 0;
  for (const TStructRow& row : Rows)
    CaptionColumnWidth = std::max(CaptionColumnWidth, width(row.Caption) + kLevelIndent * row.Level);
  CaptionColumnWidth += 2;
  SumColumns.assign(TableSums.size(), TSumColumn());
  const TRowValues& total = Rows.back().Values;
  for (std::size_t i = 0; i < TableSums.size(); ++i) {
    TSumColumn& column = SumColumns[i];
    const int code = width(TableSums[i]->Kood()) + 2;
    if (!IsMinutesKind(KindOf(TableSums[i]))) {
      column.Widths = {std::max(code, width(QString::number(total[i].Count)) + 5)};
      continue;
    }
    const ITootunnid& minutes = total[i].Minutes;
    if (!minutes) {
      // With no minutes in the total there are no hour kinds to list, so the caption alone sets
      // the width.
      column.Widths = {code};
      continue;
    }
    int totalWidth = width(TimeText(minutes->GetKokku())) + 1;
    if (Settings.TooHDetails) {
      // An hour kind's minutes stand a point inside both edges of their sub-column, clear of
      // the next sub-column's.
      column.HourKinds = minutes->GetLiigid();
      for (const IBOTootundideLiik& kind : column.HourKinds)
        column.Widths.push_back(width(TimeText(minutes->GetMinutid(kind))) + 2);
    }
    // A caption wider than the sub-columns widens the total's.
    int parts = totalWidth;
    for (int w : column.Widths) parts += w;
    // Sub-columns of 20 and 20 with a total of 30 make 70; under a caption of 80 the total's part
    // grows by 10 to 40, so the parts add up to the caption's width.
    if (parts < code) totalWidth += code - parts;
    column.Widths.push_back(totalWidth);
  }
}

int TPDFReportTundideStruktuur::InitColumnData(std::int32_t column, TPageInfo&) {
  if (Progress) Progress->Step();
  if (column == 0) return CaptionColumnWidth;
  // Column 0 is the caption column, so sum i stands in column i + 1.
  const std::size_t index = std::size_t(column - 1);
  return index < SumColumns.size() ? SumColumns[index].Width() : 0;
}

// DrawHeader places its lines and frames by the same measures, so the two must be changed
// together. With a font size of 8, a row height of 10 and hour kinds shown, the header is 16 + 2 +
// 20 = 38 high.
void TPDFReportTundideStruktuur::InitPageBands(TPageInfo& page) {
  TQORPDFReport::InitPageBands(page);
  // The two heading lines a font size apart, and under them the caption frames one row high
  // (two with the hour kinds) with a clearance above them for the second line's descenders.
  page.SetHeaderHeight(2 * FontSize + 2 + CaptionRows() * RowHeight);
}

int TPDFReportTundideStruktuur::CaptionRows() const { return Settings.TooHDetails ? 2 : 1; }

// Every field is fetched through the user's rights. Empty parts are removed before joining, so an
// empty field leaves no double space, and the validity words appear only together with a date.
QString TPDFReportTundideStruktuur::HeadingLine(TBOTooleping& contract) const {
  QStringList parts;
  if (const IBOIsik isik = contract.Isik()) {
    parts << Rights().PersonFieldText(*isik, coltIsikExtID);
    parts << (Rights().PersonFieldText(*isik, coltEesnimi) + u' ' + Rights().PersonFieldText(*isik, coltPerenimi))
                 .trimmed();
  }
  QString description = Rights().ContractFieldText(contract, coltLepKood);
  const QString alates = Rights().ContractFieldText(contract, coltLepAlates);
  if (!alates.isEmpty()) description += QStringLiteral(" kehtib alates ") + alates;
  const QString kuni = Rights().ContractFieldText(contract, coltLepKuni);
  if (!kuni.isEmpty()) description += QStringLiteral(" kuni ") + kuni;
  parts << description.trimmed();
  parts.removeAll(QString());
  return parts.join(u' ');
}

// Differs from HeadingLine in leaving out the person's external ID and in putting a comma between
// name and contract.
QString TPDFReportTundideStruktuur::OutlineTitle(TBOTooleping& contract) const {
  QString name;
  if (const IBOIsik isik = contract.Isik())
    name =
        (Rights().PersonFieldText(*isik, coltEesnimi) + u' ' + Rights().PersonFieldText(*isik, coltPerenimi)).trimmed();
  QString description = Rights().ContractFieldText(contract, coltLepKood);
  const QString alates = Rights().ContractFieldText(contract, coltLepAlates);
  if (!alates.isEmpty()) description += QStringLiteral(" kehtib alates ") + alates;
  const QString kuni = Rights().ContractFieldText(contract, coltLepKuni);
  if (!kuni.isEmpty()) description += QStringLiteral(" kuni ") + kuni;
  // A part the role hides leaves no stray separator behind.
  QStringList parts{name, description.trimmed()};
  parts.removeAll(QString());
  return parts.join(QStringLiteral(", "));
}

// Draws the grid and header first, then all cell texts in one text object, and the separator lines
// last. DrawHeader ends its own text object, so the text mode and font are set up again after it.
void TPDFReportTundideStruktuur::DrawPage(TPageInfo& page) {
  DrawGrid(page);
  DrawHeader(page);
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetFont(Font, FontSize);
  p.SetTextPosition(page.Table.Left, page.Table.Top, -1);
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(Rows.size()) - 1);
  // Line positions are only collected while the texts are written, because a path cannot be drawn
  // until the text object is closed.
  std::vector<int> separators;
  for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
    const TColumnPos& c = Columns[std::size_t(column)];
    if (column == 0) {
      for (std::int32_t r = page.FirstRow; r <= last; ++r) {
        const TStructRow& row = Rows[std::size_t(r)];
        DrawCellText(page, c.Left + kLevelIndent * row.Level, page.Table.Top - (r - page.FirstRow) * RowHeight, c.Width,
                     RowHeight, row.Caption, 0, 2);
      }
      continue;
    }
    const std::size_t i = std::size_t(column - 1);
    if (i >= SumColumns.size()) continue;
    const TSumColumn& layout = SumColumns[i];
    for (std::int32_t r = page.FirstRow; r <= last; ++r) {
      const TRowValue& value = Rows[std::size_t(r)].Values[i];
      // Rows are placed relative to the first one on this page: with a row height of 10, the third
      // row shown starts 20 below the table's top.
      const int y = page.Table.Top - (r - page.FirstRow) * RowHeight;
      if (!IsMinutesKind(KindOf(TableSums[i]))) {
        if (value.Count != 0) DrawCellText(page, c.Left, y, c.Width, RowHeight, QString::number(value.Count), 1, 2);
        continue;
      }
      if (!value.Minutes) continue;
      int x = c.Left;
      // Hour kinds come from the contract's total, so every row uses the same sub-columns. Without
      // details the list is empty and only the total is written.
      for (std::size_t k = 0; k < layout.HourKinds.size(); ++k) {
        const QString text = ShortTimeText(value.Minutes->GetMinutid(layout.HourKinds[k]));
        if (!text.isEmpty()) DrawCellText(page, x, y, layout.Widths[k] - 1, RowHeight, text, 1, 2);
        x += layout.Widths[k];
      }
      DrawCellText(page, c.Left, y, c.Width, RowHeight, ShortTimeText(value.Minutes->GetKokku()), 1, 2);
    }
    int x = c.Left;
    // A line follows each hour kind but not the total: from a left edge of 100, widths 20, 25 and
    // 30 give lines at 120 and 145.
    for (std::size_t k = 0; k < layout.HourKinds.size(); ++k) separators.push_back(x += layout.Widths[k]);
  }
  CloseText(p);
  if (!separators.empty()) {
    p.SaveState();
    // In PDF a width of 0 means the thinnest line the device can draw; the saved state brings the
    // former width back.
    p.SetLineWidth(0);
    const int bottom = page.Table.Top - page.RowsShown() * RowHeight;
    for (int x : separators) p.Line(x, page.Table.Top, x, bottom);
    p.PaintPath(ppStroke, frNonZero);
    p.RestoreState();
  }
  // The contract sums are printed once, on the page that shows both the last row and the caption
  // column.
  if (page.LastRow == RowCount - 1 && page.FirstCol == 0) DrawFooter(page);
}

// Draws the caption frames upwards from the table's top edge, then the two heading lines and the
// captions. It is called for every page, so continuation pages repeat the heading.
void TPDFReportTundideStruktuur::DrawHeader(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  const int band = CaptionRows() * RowHeight;
  const int bottom = page.Table.Top;
  const int top = bottom + band;
  const int middle = bottom + band / 2;

  // The frames: column 0's caption, the sum captions with lines between the columns, and
  // with TooHDetails the worked hours' hour kinds under a middle line.
  CloseText(p);
  if (page.FirstCol == 0) p.Rectangle(Columns[0].Left, bottom, Columns[0].Width, band);
  // Column 0 has its own frame, so the sum captions start at column 1 at the earliest. On a page
  // that shows column 0 alone, first lies past LastCol and the sum parts are skipped.
  const std::int32_t first = std::max(page.FirstCol, 1);
  if (first <= page.LastCol) {
    const int left = Columns[std::size_t(first)].Left;
    const TColumnPos& lastColumn = Columns[std::size_t(page.LastCol)];
    p.Rectangle(left, bottom, lastColumn.Left + lastColumn.Width - left, band);
    for (std::int32_t column = first + 1; column <= page.LastCol; ++column)
      p.Line(Columns[std::size_t(column)].Left, bottom, Columns[std::size_t(column)].Left, top);
    if (Settings.TooHDetails)
      for (std::int32_t column = first; column <= page.LastCol; ++column) {
        const TSumColumn& layout = SumColumns[std::size_t(column - 1)];
        // Counts, and minutes sums without a total, have no hour kinds and keep an undivided
        // caption frame.
        if (layout.HourKinds.empty()) continue;
        const TColumnPos& c = Columns[std::size_t(column)];
        p.Line(c.Left, middle, c.Left + c.Width, middle);
        int x = c.Left;
        for (std::size_t k = 0; k < layout.HourKinds.size(); ++k) {
          x += layout.Widths[k];
          p.Line(x, bottom, x, middle);
        }
      }
  }
  p.PaintPath(ppStroke, frNonZero);

  p.BeginText();
  p.SetFont(Font, FontSize);
  p.SetTextPosition(page.Table.Left, page.Header.Top, -1);
  const int x0 = Columns[std::size_t(page.FirstCol)].Left;
  p.TextOut(HeadingLine(*Contract), x0, page.Header.Top - FontSize + 1, haLeft, vaBaseline);
  p.TextOut(vix::lib::DateRangeToText(PeriodStart, PeriodEnd) + QStringLiteral(" : ") + Settings.LevelsText(), x0,
            page.Header.Top - 2 * FontSize + 1, haLeft, vaBaseline);
  for (std::int32_t column = first; column <= page.LastCol; ++column) {
    const std::size_t i = std::size_t(column - 1);
    const TSumColumn& layout = SumColumns[i];
    const TColumnPos& c = Columns[std::size_t(column)];
    const bool split = Settings.TooHDetails && !layout.HourKinds.empty();
    // The hour kinds' captions stand a point above the band's bottom (the lower half is
    // hardly higher than their capitals); other captions a quarter of the font above theirs.
    if (split) {
      p.SetFont(Font, FontSize - 1);
      int x = c.Left;
      for (std::size_t k = 0; k < layout.Widths.size(); ++k) {
        // The one width beyond the hour kinds belongs to the total's sub-column.
        const QString text = k < layout.HourKinds.size() ? layout.HourKinds[k]->Kood() : QStringLiteral("Sum");
        p.TextOut(text, x + layout.Widths[k] / 2, bottom + 1, haCenter, vaBaseline);
        x += layout.Widths[k];
      }
      p.SetFont(Font, FontSize);
    }
    // With a font size of 8 and a band of 10, the baseline of an undivided caption is 1 + 2 = 3
    // above the bottom; with a band of 20 it is 6 + 2 = 8. A divided caption stands just above the
    // middle line.
    const int base = split ? middle + 1 : bottom + (band - FontSize) / 2 + FontSize / 4;
    p.TextOut(TableSums[i]->Kood(), c.Left + c.Width / 2, base, haCenter, vaBaseline);
  }
  p.EndText();
}

// Formats one footer value for the current contract over the period. An empty result still leaves
// the sum's name in the footer, with nothing after it.
QString TPDFReportTundideStruktuur::ContractSumText(const IBOCalcVariable& sum) const {
  TCalcVariable calc(sum);
  IGraafikugaObjekt& object = *Contract;
  switch (KindOf(sum)) {
    case cvkNormH:
      return TimeText(calc.GetValue(object, PeriodStart, PeriodEnd));
    case cvkKuuYleH:
    case cvkPerYleH: {
      // The monthly overtime is calculated for the whole range, the period overtime from the
      // period's start date only.
      const IYletunnid overtime = KindOf(sum) == cvkKuuYleH
                                      ? calc.GetYletundideInfo(object, PeriodStart, PeriodEnd)
                                      : IYletunnid(calc.GetPerioodiYletundideInfo(object, PeriodStart));
      if (!overtime) return {};
      const int total = overtime->GetYletundeKokku();
      if (total == 0) return {};
      QString text = TimeText(total);
      // The breakdown by hour kind follows only a positive total; a negative one is printed alone.
      // Each kind ends with its own separator, so the text also closes with one.
      if (total >= 1 && overtime->GetYletunnid()) {
        text += QStringLiteral(" sh ");
        const ITootunnid& kinds = overtime->GetYletunnid();
        for (const IBOTootundideLiik& kind : kinds->GetLiigid())
          text += kind->Name() + QStringLiteral(": ") + TimeText(kinds->GetMinutid(kind)) + QStringLiteral(" ; ");
      }
      return text;
    }
    case cvkRaha:
    case cvkPuhkuseSaldo:
      return vix::lib::Format(QStringLiteral("%f"), calc.GetRahaValue(object, PeriodStart, PeriodEnd));
    default:
      return {};
  }
}

void TPDFReportTundideStruktuur::DrawFooter(TPageInfo& page) {
  if (ContractSums.empty()) return;
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetFont(Font, FontSize);
  // Names are right-aligned to a common edge, set so that the widest starts at the table's left;
  // the values follow 6 further on.
  const int nameRight = Columns[0].Left + ContractSumNameWidth;
  // The first line lies below the last row shown: with a table top of 700, 5 rows of 10 and a font
  // size of 8, it is at 640.
  int y = page.Table.Top - page.RowsShown() * RowHeight - FontSize - 2;
  for (const IBOCalcVariable& sum : ContractSums) {
    p.TextOut(sum->Name(), nameRight, y, haRight, vaBaseline);
    p.TextOut(ContractSumText(sum), nameRight + 6, y, haLeft, vaBaseline);
    y -= RowHeight;
  }
  CloseText(p);
}

}  // namespace qor
