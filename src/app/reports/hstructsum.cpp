/*
 * Prints one calculated sum for a set of contract annexes, month by month, as an indented tree of
 * analytic combinations with a total column and a "KOKKU" row. Execute reads the settings, builds
 * one combined tree from the schedule items of the annexes, turns it into rows with values, and
 * only then runs the pages. The stages hand data on through members: items_ runs parallel to
 * Annexes, rowElements_ to Rows, and monthStarts_ to the month cells of each row. TableRows holds
 * the indexes of the rows that are printed, and the width and drawing callbacks read the rows
 * through it. Their order therefore matters, and an empty TableRows means no output.
 */
#include "reports/hstructsum.h"

#include <unordered_map>

#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "lib/timefmt.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "pdf/page.h"
#include "rep/paramwindow.h"
#include "rep/querydata.h"
#include "rep/reportbo.h"
#include "schedule/analkombinatsioonielemendid.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"

namespace qor {

using vix::TIntDate;
using vix::rep::TPageInfo;
using namespace vix::pdf;

namespace {

constexpr int kLevelIndent = 15;

bool IsMinutesKind(TCalcVarKind kind) { return kind == cvkMinutes || kind == cvkLuusH; }

// Together with CloseText this makes switching idempotent: a caller can ask for text mode or path
// mode without knowing which state the previous drawing step left behind.
void OpenText(TPDFPageObject& p) {
  if (!p.InTextMode()) p.BeginText();
}
void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

// Adds `b` into `a`: minutes merged kind by kind, counts summed.
void AddCell(TPDFReportPerioodiTundideStruktuurSum::TCell& a, const TPDFReportPerioodiTundideStruktuurSum::TCell& b) {
  // Counts are added before the early return, because a cell of a count sum has no Minutes object
  // and would otherwise contribute nothing.
  a.Count += b.Count;
  if (!b.Minutes) return;
  // The target gets an accumulator of its own instead of taking over b's pointer. Sharing it would
  // let a total that goes on adding months change the month cell it started from.
  if (!a.Minutes) a.Minutes = std::make_shared<TTootundideSumma>();
  a.Minutes->Add(b.Minutes);
}

}  // namespace

bool TPDFReportPerioodiTundideStruktuurSum::TCell::IsZero() const {
  return Count == 0 && (!Minutes || Minutes->GetKokku() == 0);
}

void TPDFReportPerioodiTundideStruktuurSum::ReadSettings(vix::rep::TQueryData& queryData) {
  TQORPDFReport::Execute(queryData);
  const TReportParamReader params = Params();
  // Plan stays null without a parameter window or when the snapshot is of another type; the
  // keywords are then left alone and the heading prints an empty plan name.
  Plan = queryData.ParamWindow ? std::dynamic_pointer_cast<TBOSnapshotName>(queryData.ParamWindow->GetSnapshotName())
                               : nullptr;
  if (Plan) DocumentInfo()->Keywords().append(Plan->Name());
  const int id = params.IsNull(QStringLiteral("Summa")) ? 1 : params.Int(QStringLiteral("Summa"), 1);
  Sum = queryData.DataManager ? vix::opf::FindBOOf<TBOCalcVar>(*queryData.DataManager, id) : nullptr;
  if (!Sum) throw vix::Exception(QStringLiteral("Arvutatavat muutujat %1 ei ole andmebaasis").arg(id));
  const TCalcVarKind kind = static_cast<TCalcVarKind>(Sum->Liik());
  if (kind == cvkNormH || kind == cvkKuuYleH || kind == cvkPerYleH || kind == cvkRaha || kind == cvkPuhkuseSaldo)
    throw vix::Exception(QStringLiteral("Seda summat ei saa struktureerida!"));
  Settings = THStructSettings::Read(params);
  // Only the kinds measured in minutes can be split by hour kind, so for a count the TooHDetails
  // switch has no effect on the header height.
  SubKinds = Settings.TooHDetails && IsMinutesKind(kind);
  // BuildRows walks the period with the same ForEachMonth, so entry m here describes value m of
  // each row. A change to how one of them splits the period has to be made in both.
  monthStarts_.clear();
  if (PeriodStart != vix::NoDate && PeriodEnd != vix::NoDate)
    vix::lib::ForEachMonth(PeriodStart, PeriodEnd,
                           [&](TIntDate p1, TIntDate, int, int) { monthStarts_.push_back(p1); });
  MonthCount = int(monthStarts_.size());
  Annexes.clear();
  if (queryData.Rows)
    for (int i = 0; i < queryData.Rows->GetCount(); ++i) {
      auto annex = std::dynamic_pointer_cast<TBOToolepinguLisa>(queryData.Rows->GetItem(i));
      // Throwing here keeps null pointers out of Annexes; the later stages dereference its entries
      // without checking.
      if (!annex)
        throw vix::Exception(
            QStringLiteral("TPDFReportPerioodiTundideStruktuurSum.Execute: row %1 is no contract annex").arg(i + 1));
      Annexes.push_back(std::move(annex));
    }
  ReadTogether();
}

// Loads in bulk what the later stages ask of each annex in turn. The annexes come first because
// the list of contracts is collected from them; the months follow for the chosen plan.
void TPDFReportPerioodiTundideStruktuurSum::ReadTogether() {
  if (Annexes.empty() || !QueryData || !QueryData->DataManager) return;
  vix::opf::IOPF& dm = *QueryData->DataManager;
  LoadTogether(dm, Annexes);
  std::vector<IBOTooleping> contracts;
  for (const IBOToolepinguLisa& annex : Annexes) contracts.push_back(annex->Tooleping());
  LoadTogether(dm, contracts);
  const std::vector<int> months = PeriodMonths();
  if (months.empty()) return;
  TBOToolepinguLisa::LoadMonthsTogether(Annexes, months, Plan, false);
}

void TPDFReportPerioodiTundideStruktuurSum::Execute(vix::rep::TQueryData& queryData) {
  ReadSettings(queryData);
  if (Progress) {
    // For a period of 3 months the count is 10, and 5 of these steps are taken before printing
    // starts: two in this method and one per month in BuildRows.
    Progress->SetStepCount(2 * MonthCount + 4);
    Progress->Step();
    Progress->SetText(QStringLiteral("Analüütikakombinatsioonide leidmine..."));
  }
  BuildTree();
  if (Progress) Progress->Step();
  BuildRows();
  // TableRows is empty when no row survived the filters and also when the calculation was
  // cancelled halfway, so partly computed figures are not printed.
  if (TableRows.empty() || Cancelled()) return;
  // Column 0 is the caption, columns 1 to MonthCount the months and the last one the total. With 3
  // months that makes 5 columns, and column c shows Values[c - 1].
  SetColumnCount(MonthCount + 2);
  RowCount = std::int32_t(TableRows.size());
  // An empty widths_ is the signal for InitColumnData to measure again, so it has to be cleared
  // before the pages run; otherwise widths of an earlier run would be reused.
  widths_.clear();
  if (Progress) Progress->SetText(QStringLiteral("Aruande väljastamine..."));
  RunPages([this](TPageInfo& page) { DrawPage(page); });
}

void TPDFReportPerioodiTundideStruktuurSum::BuildTree() {
  const std::shared_ptr<TRootAnalyytikaKombinatsioon> root =
      TRootAnalyytikaKombinatsioon::CreateWithLevels(Settings.Levels);
  // One slot per annex, null where the annex has no schedule owner in the period. Keeping the
  // empty slots lets BuildRows use the same index for items_ and Annexes.
  items_.assign(Annexes.size(), nullptr);
  for (std::size_t a = 0; a < Annexes.size(); ++a) {
    const IGraafikugaObjektPtr owner = Annexes[a]->GetGraafikugaObjekt(Plan, PeriodStart, PeriodEnd);
    if (!owner) continue;
    items_[a] = owner->GetGraafik(PeriodStart, PeriodEnd, nullptr);
    if (items_[a] && items_[a]->GetCount() > 0) root->AddGrItems(items_[a]);
  }
  root->NormalizeItems();
  Tree = root;
}

namespace {

using TElementPtr = std::shared_ptr<IBaseAnalyytikaKombinatsiooniElement>;

// Marks `annex` on the elements of `big` that stand for the elements of `small` (the same
// values under the same values), level by level: the elements the annex's items went under.
void MarkUnder(const std::vector<TElementPtr>& big, const std::vector<TElementPtr>& small, int annex,
               std::unordered_map<IBaseAnalyytikaKombinatsiooniElement*, std::vector<int>>& owners) {
  // Both trees are walked in parallel and only matched branches are entered, so a value counts
  // under its own parent only. An annex with A > x marks A and the x below A, but not an x below
  // B. The break ends the search at the first match among the siblings.
  for (const TElementPtr& own : small)
    for (const TElementPtr& element : big) {
      if (!element->IsSame(own)) continue;
      owners[element.get()].push_back(annex);
      std::vector<TElementPtr> bigChildren, smallChildren;
      for (int i = 0; i < element->GetCount(); ++i) bigChildren.push_back(element->GetItem(i));
      for (int i = 0; i < own->GetCount(); ++i) smallChildren.push_back(own->GetItem(i));
      MarkUnder(bigChildren, smallChildren, annex, owners);
      break;
    }
}

}  // namespace

void TPDFReportPerioodiTundideStruktuurSum::AddRows(IBaseAnalyytikaKombinatsiooniElement* parent, int parentCount,
                                                    const std::vector<TElementPtr>& elements, int level) {
  for (const TElementPtr& element : elements) {
    const bool defined = IsDefinedElement(*element);
    const bool children = element->GetCount() > 0;
    // With AllLevels off, the one case that is dropped is an undefined leaf that is the only child
    // of its parent: it would just repeat the parent's figures. An undefined element is kept at
    // the top level, beside siblings, or when it has children of its own.
    const bool visible = Settings.AllLevels || defined || children || (!children && (!parent || parentCount > 1));
    if (!visible) continue;
    TDataRow row;
    row.Caption = Settings.ElementCaption(*element);
    row.Level = level;
    row.Matcher = element->GetMatcher();
    // One cell per month plus a last one for the row's total.
    row.Values.assign(std::size_t(MonthCount + 1), TCell());
    Rows.push_back(std::move(row));
    // Must be pushed together with the row, since BuildRows looks up the owners by the same index.
    // The raw pointer stays valid because Tree holds the elements.
    rowElements_.push_back(element.get());
    std::vector<TElementPtr> below;
    for (int i = 0; i < element->GetCount(); ++i) below.push_back(element->GetItem(i));
    // Recursing straight after the push puts all descendants of a row directly behind it with
    // higher levels; the hiding step in BuildRows relies on this order.
    AddRows(element.get(), element->GetCount(), below, level + 1);
  }
}

void TPDFReportPerioodiTundideStruktuurSum::BuildRows() {
  Rows.clear();
  TableRows.clear();
  rowElements_.clear();
  if (!Tree) return;
  std::vector<TElementPtr> top;
  for (int i = 0; i < Tree->GetCount(); ++i) top.push_back(Tree->GetItem(i));
  // 1., 2. The visible elements' rows, depth first.
  AddRows(nullptr, Tree->GetCount(), top, 0);
  // The annexes whose items the tree placed under each row's element: each annex's items in
  // a tree of their own, whose elements stand for those of the combined tree they went under
  // (placing each item anew would test it against every element of a level).
  std::unordered_map<IBaseAnalyytikaKombinatsiooniElement*, std::vector<int>> owners;
  for (std::size_t a = 0; a < items_.size(); ++a) {
    if (!items_[a] || items_[a]->GetCount() == 0) continue;
    const std::shared_ptr<TRootAnalyytikaKombinatsioon> own =
        TRootAnalyytikaKombinatsioon::CreateWithLevels(Settings.Levels);
    // The separate tree is built with the same levels and normalized the same way as the combined
    // one, which is what makes their elements comparable in MarkUnder.
    own->AddGrItems(items_[a]);
    own->NormalizeItems();
    std::vector<TElementPtr> ownTop;
    for (int i = 0; i < own->GetCount(); ++i) ownTop.push_back(own->GetItem(i));
    MarkUnder(top, ownTop, int(a), owners);
  }
  // An element that no annex was marked on gets an empty list from the map, and its cells then
  // stay zero unless EvaluateAllOwners is set.
  for (std::size_t r = 0; r < Rows.size(); ++r) Rows[r].Owners = owners[rowElements_[r]];

  // 3. Month by month over the annexes' owners of that part of the month.
  const vix::lib::TFormatSettings& fs = vix::lib::FormatSettings();
  TCalcVariable calc(Sum);
  const bool minutes = IsMinutesKind(static_cast<TCalcVarKind>(Sum->Liik()));
  std::vector<int> all(Annexes.size());
  for (std::size_t a = 0; a < all.size(); ++a) all[a] = int(a);
  int m = 0;
  bool cancelled = false;
  vix::lib::ForEachMonth(PeriodStart, PeriodEnd, [&](TIntDate p1, TIntDate p2, int year, int month) {
    // The callback does not stop the month loop itself; after a cancel the remaining months simply
    // pass through without work.
    if (cancelled) return;
    if (Progress)
      Progress->SetText(QStringLiteral("Arvutan %1 %2").arg(year).arg(fs.LongMonthNames[std::size_t(month - 1)]));
    std::vector<IGraafikugaObjektPtr> monthOwners(Annexes.size());
    // The owners are fetched once per month and shared by all rows. An annex without an owner for
    // this part of the month gives null and is skipped below.
    for (std::size_t a = 0; a < Annexes.size(); ++a) monthOwners[a] = Annexes[a]->GetGraafikugaObjekt(Plan, p1, p2);
    for (TDataRow& row : Rows) {
      TCell& cell = row.Values[std::size_t(m)];
      // Normally only the annexes marked on the row's element are evaluated, which saves a
      // calculation for each annex that has nothing there. EvaluateAllOwners runs every annex
      // against every row instead.
      for (int a : EvaluateAllOwners ? all : row.Owners) {
        IGraafikugaObjekt* owner = monthOwners[std::size_t(a)].get();
        if (!owner) continue;
        TCell part;
        if (minutes)
          part.Minutes = calc.GetElemendiTundideSumma(*owner, p1, p2, row.Matcher);
        else
          part.Count = calc.GetValue(*owner, p1, p2, row.Matcher);
        AddCell(cell, part);
      }
    }
    ++m;
    if (Progress) {
      Progress->Step();
      cancelled = Progress->IsCancelled();
    }
  });
  if (cancelled) return;

  // 4. Totals; empty rows hidden.
  if (Progress) Progress->SetText(QStringLiteral("Arvutan summad..."));
  for (TDataRow& row : Rows) {
    TCell& total = row.Values.back();
    bool any = false;
    // The loop stops before the last cell, which is the total itself.
    for (int k = 0; k < MonthCount; ++k) {
      AddCell(total, row.Values[std::size_t(k)]);
      // Tests the months rather than the total, so a row whose months cancel out, such as 2 and
      // -2, still counts as filled.
      any = any || !row.Values[std::size_t(k)].IsZero();
    }
    row.Visible = !Settings.HideEmptyRows || any;
  }
  // 5. Rows below a hidden row are hidden too.
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    if (Rows[r].Visible) continue;
    // The run ends at the first row of the same or a higher level. With levels 0, 1, 2, 2, 1,
    // hiding the second row also hides the two at level 2 and leaves the last one as it is.
    for (std::size_t k = r + 1; k < Rows.size() && Rows[k].Level > Rows[r].Level; ++k) Rows[k].Visible = false;
  }
  // 6. "KOKKU" of the visible top-level rows.
  TDataRow total;
  total.Caption = QStringLiteral("KOKKU");
  total.Values.assign(std::size_t(MonthCount + 1), TCell());
  bool any = false;
  // Only level 0 is added, because a top row's figures were calculated with its own matcher and
  // already cover the rows below it; adding those would count hours twice.
  for (const TDataRow& row : Rows)
    if (row.Visible && row.Level == 0) {
      any = true;
      for (std::size_t k = 0; k < total.Values.size(); ++k) AddCell(total.Values[k], row.Values[k]);
    }
  // 7. The table's rows.
  for (std::size_t r = 0; r < Rows.size(); ++r)
    if (Rows[r].Visible) TableRows.push_back(int(r));
  // No visible top row means that everything below was hidden too, so TableRows is still empty
  // here and Execute prints nothing.
  if (!any) return;
  // Appended after the loops over Rows, so "KOKKU" is neither summed into itself nor subject to
  // hiding. The null element keeps rowElements_ the same length as Rows.
  Rows.push_back(std::move(total));
  rowElements_.push_back(nullptr);
  TableRows.push_back(int(Rows.size()) - 1);
}

// Zero is shown as an empty cell. Measuring and drawing both go through this method, so the widths
// fit exactly the text that is printed.
QString TPDFReportPerioodiTundideStruktuurSum::CellText(const TCell& cell) const {
  if (cell.Minutes)
    return cell.Minutes->GetKokku() ? vix::lib::MinutesToText(cell.Minutes->GetKokku(), vix::lib::tfShortTime)
                                    : QString();
  return cell.Count ? QString::number(cell.Count) : QString();
}

int TPDFReportPerioodiTundideStruktuurSum::InitColumnData(std::int32_t column, TPageInfo&) {
  // The first call measures all columns at once over every printed row; later calls only look the
  // result up.
  if (widths_.empty()) {
    auto width = [&](const QString& text) { return Font->TextWidth(text, FontSize); };
    widths_.assign(std::size_t(MonthCount + 2), 0);
    int first = 0;
    for (int r : TableRows)
      first = std::max(first, width(Rows[std::size_t(r)].Caption) + kLevelIndent * Rows[std::size_t(r)].Level);
    widths_[0] = first + 3;
    const vix::lib::TFormatSettings& fs = vix::lib::FormatSettings();
    int months = 0;
    // All month columns start from the widest month name, so they differ only where a value needs
    // more room.
    for (TIntDate start : monthStarts_)
      months = std::max(months, width(fs.ShortMonthNames[std::size_t(vix::lib::MonthOf(start) - 1)]));
    for (int c = 1; c <= MonthCount + 1; ++c) {
      int w = c <= MonthCount ? months : width(QStringLiteral("KOKKU"));
      for (int r : TableRows) w = std::max(w, width(CellText(Rows[std::size_t(r)].Values[std::size_t(c - 1)])));
      widths_[std::size_t(c)] = w + 4;
    }
  }
  return column >= 0 && std::size_t(column) < widths_.size() ? widths_[std::size_t(column)] : 0;
}

void TPDFReportPerioodiTundideStruktuurSum::InitPageBands(TPageInfo& page) {
  TQORPDFReport::InitPageBands(page);
  // Room for three heading lines plus the caption band of two lines, or three with SubKinds, and 3
  // units of space. At font size 8 this gives 43 or 51. DrawHeader's band has to change along with
  // it.
  page.SetHeaderHeight((SubKinds ? 6 : 5) * FontSize + 3);
}

void TPDFReportPerioodiTundideStruktuurSum::DrawPage(TPageInfo& page) {
  DrawGrid(page);
  DrawHeader(page);
  TPDFPageObject& p = *page.Page;
  OpenText(p);
  p.SetFont(Font, FontSize);
  p.SetTextPosition(page.Table.Left, page.Table.Top, -1);
  for (std::int32_t t = page.FirstRow; t <= page.LastRow && std::size_t(t) < TableRows.size(); ++t) {
    const TDataRow& row = Rows[std::size_t(TableRows[std::size_t(t)])];
    // PDF coordinates grow upwards, so each further row lies one RowHeight lower, counted from the
    // first row of this page.
    const int y = page.Table.Top - (t - page.FirstRow) * RowHeight;
    for (std::int32_t column = page.FirstCol; column <= page.LastCol; ++column) {
      const TColumnPos& c = Columns[std::size_t(column)];
      if (column == 0) {
        DrawCellText(page, c.Left + kLevelIndent * row.Level, y, c.Width, RowHeight, row.Caption, 0, 2);
        continue;
      }
      const QString text = CellText(row.Values[std::size_t(column - 1)]);
      if (!text.isEmpty()) DrawCellText(page, c.Left, y, c.Width - 2, RowHeight, text, 1, 2);
    }
  }
  CloseText(p);
}

void TPDFReportPerioodiTundideStruktuurSum::DrawHeader(TPageInfo& page) {
  TPDFPageObject& p = *page.Page;
  const vix::lib::TFormatSettings& fs = vix::lib::FormatSettings();
  // The caption band's lines are FontSize high, which leaves the third header line clear.
  const int rowHeight = FontSize;
  const int bottom = page.Table.Top;
  // The band is built upwards from the table's top edge. At font size 8 and bottom 500, the month
  // line ends at 508 and the band at 516, or at 524 with SubKinds.
  const int band = rowHeight * (SubKinds ? 3 : 2);
  const int top = bottom + band;
  const int lower = bottom + rowHeight;  // the top of the month names' line
  const std::int32_t totalColumn = MonthCount + 1;
  const int left = Columns[std::size_t(page.FirstCol)].Left;
  const TColumnPos& lastColumn = Columns[std::size_t(page.LastCol)];
  const int right = lastColumn.Left + lastColumn.Width;

  // The caption band's frame and lines.
  CloseText(p);
  // Text mode has to be closed first, since PDF does not allow path drawing inside a text object.
  // The rectangle and lines collect into one path that PaintPath strokes.
  p.Rectangle(left, bottom, right - left, band);
  if (page.FirstCol == 0 && page.LastCol >= 1) p.Line(Columns[1].Left, bottom, Columns[1].Left, top);
  if (totalColumn >= page.FirstCol && totalColumn <= page.LastCol)
    p.Line(Columns[std::size_t(totalColumn)].Left, bottom, Columns[std::size_t(totalColumn)].Left, top);
  // Separates the years. Column 1 is left out because its left edge is already drawn by the
  // caption column's line or by the frame. For November to February the line falls on column 3.
  for (std::int32_t column = std::max(page.FirstCol, 2); column <= std::min(page.LastCol, MonthCount); ++column)
    if (vix::lib::MonthOf(monthStarts_[std::size_t(column - 1)]) == 1)
      p.Line(Columns[std::size_t(column)].Left, bottom, Columns[std::size_t(column)].Left, top);
  p.PaintPath(ppStroke, frNonZero);

  // The three lines.
  p.BeginText();
  p.SetFont(Font, FontSize);
  p.SetTextPosition(page.Table.Left, page.Header.Top, -1);
  QString line1 = Definition->Name() + u' ' + vix::lib::DateRangeToText(PeriodStart, PeriodEnd);
  const QString title = Params().Text(QStringLiteral("Pealkiri"));
  if (!title.isEmpty()) line1 += QStringLiteral(" (") + title + u')';
  const QString filter = FilterName();
  const QString line3 = filter.isEmpty() ? QStringLiteral("Kõik antud perioodil kehtivad töölepingud.")
                                         : QStringLiteral("Töölepingud: ") + filter;
  const QString line2 = QStringLiteral("Planeeringu \"") + (Plan ? Plan->Name() : QString()) + QStringLiteral("\" ") +
                        Sum->Name() + QStringLiteral(" ; Struktuur: ") + Settings.LevelsText();
  const QString lines[] = {line1, line2, line3};
  // Each shrunk where it would reach past the page (narrow paper).
  for (int i = 0; i < 3; ++i)
    ShowWithinPage(page, Font, FontSize, lines[i], left, page.Header.Top - (i + 1) * FontSize);
  // Works from whichever state the heading lines left, and the font and position are set again so
  // that the captions do not depend on them.
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(Font, FontSize);
  p.SetTextPosition(0, 0, -1);

  // Month names in the lower line, years above the first month and every January.
  for (std::int32_t column = std::max(page.FirstCol, 1); column <= std::min(page.LastCol, MonthCount); ++column) {
    const TColumnPos& c = Columns[std::size_t(column)];
    const TIntDate start = monthStarts_[std::size_t(column - 1)];
    const int month = vix::lib::MonthOf(start);
    // Baselines a quarter of the font above each line's bottom keep the descenders inside.
    const int lift = FontSize / 4;
    p.TextOut(fs.ShortMonthNames[std::size_t(month - 1)], c.Left + c.Width / 2, bottom + lift, haCenter, vaBaseline);
    if (column == 1 || month == 1)
      p.TextOut(QString::number(vix::lib::YearOf(start)), c.Left + 1, lower + lift, haLeft, vaBaseline);
    if (SubKinds) p.TextOut(QStringLiteral("liik"), c.Left + 1, lower + rowHeight + lift, haLeft, vaBaseline);
  }
  if (totalColumn >= page.FirstCol && totalColumn <= page.LastCol) {
    const TColumnPos& c = Columns[std::size_t(totalColumn)];
    // Centres the word over the whole band height: at font size 8 with a band of 16 the baseline
    // lies 8 - 2 = 6 above the bottom.
    p.TextOut(QStringLiteral("KOKKU"), c.Left + c.Width / 2, bottom + band / 2 - FontSize / 4, haCenter, vaBaseline);
  }
  p.EndText();
}

}  // namespace qor
