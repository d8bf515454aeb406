/*
 * Turns the extra pays of a table's rows into printed value columns and draws them with their
 * captions and totals. ReadElements fixes the chosen elements and sizes the stores;
 * InitElementColumn then folds a row's pays into a value, folds that value into the column total
 * and keeps the finished text. The drawing methods print what was left there, so a column must be
 * measured before its cells or totals are drawn. Fonts, row count and column positions come from
 * the report held by reference, and column - FirstElementColumn is the shared index into elements,
 * texts and totals.
 */
#include "reports/lisatasuelement.h"

#include <algorithm>

#include "lib/format.h"
#include "lib/timefmt.h"
#include "pdf/page.h"
#include "reports/qorpdfreport.h"
#include "schedule/bolisatasu.h"

namespace qor {

using namespace vix::pdf;
using vix::rep::TPageInfo;

namespace {

// The names stand in the order of the enumeration's members, so a new member needs its name at the
// matching place.
constexpr QStringView kElementNames[] = {u"laeSumma", u"laeTunnid", u"laeCount", u"laeMaxSum", u"laeMaxH"};

const QString kAndmeVeerud = QStringLiteral("AndmeVeerud");

// Lines and rectangles may not be drawn inside a PDF text object, so text mode is left first;
// nothing happens when it is already off.
void CloseText(TPDFPageObject& p) {
  if (p.InTextMode()) p.EndText();
}

// Dividing by 2.0 keeps the half of an odd width until the rounding: left 10 and width 5 reach
// RoundEven as 12.5.
int Centre(int left, int width) { return int(RoundEven(left + width / 2.0)); }

}  // namespace

template <>
const EnumNames& enumNames<TLisatasuAruandeElement>() {
  static constexpr EnumNames table(u"TLisatasuAruandeElement", kElementNames);
  return table;
}

QString ElementCaption(TLisatasuAruandeElement element) {
  switch (element) {
    case laeSumma:
    case laeMaxSum:
      return QStringLiteral("Summa");
    case laeTunnid:
    case laeMaxH:
      return QStringLiteral("Tunnid");
    case laeCount:
      return QStringLiteral("tk");
  }
  return {};
}

// The answer decides both how a column total is folded and where the header band changes group.
bool IsMaximum(TLisatasuAruandeElement element) { return element == laeMaxSum || element == laeMaxH; }

QString ElementGroupCaption(TLisatasuAruandeElement element) {
  return IsMaximum(element) ? QStringLiteral("Suurim") : QStringLiteral("Lisatasu");
}

// Changes just the field the element uses. The other fields keep their starting zeros, which is
// why AddToTotal can treat several fields at once without asking for the exact element.
void FoldLisatasu(TLisatasuAruandeElement element, vix::Currency summa, std::int32_t minutid, TElementValue& value) {
  switch (element) {
    case laeSumma:
      value.Summa += summa;
      break;
    case laeTunnid:
      value.Minutid += minutid;
      break;
    case laeCount:
      ++value.Count;
      break;
    case laeMaxSum:
      value.Summa = std::max(value.Summa, summa);
      break;
    case laeMaxH:
      value.Minutid = std::max(value.Minutid, minutid);
      break;
  }
}

// For rows worth 10 and 25 a summing element totals 35, while a maximum element totals 25.
void AddToTotal(TLisatasuAruandeElement element, const TElementValue& row, TElementValue& total) {
  if (IsMaximum(element)) {
    total.Summa = std::max(total.Summa, row.Summa);
    total.Minutid = std::max(total.Minutid, row.Minutid);
    return;
  }
  total.Summa += row.Summa;
  total.Minutid += row.Minutid;
  total.Count += row.Count;
}

QString MoneyText(vix::Currency value) { return vix::lib::CurrToStrFixed(value, 2); }

// The zero test looks at the raw amount, not at the rounded text, so a tiny nonzero amount still
// gets a text. The drawing methods skip empty texts.
QString ElementText(TLisatasuAruandeElement element, const TElementValue& value) {
  switch (element) {
    case laeSumma:
    case laeMaxSum:
      return value.Summa.raw != 0 ? MoneyText(value.Summa) : QString();
    case laeTunnid:
    case laeMaxH:
      return value.Minutid != 0 ? vix::lib::MinutesToText(value.Minutid, vix::lib::tfShortTime) : QString();
    case laeCount:
      return QString::number(value.Count);
  }
  return {};
}

void TLisatasuElementColumns::ReadElements() {
  const TReportParamReader params = report_.Params();
  Elements = params.Set<TLisatasuAruandeElement>(kAndmeVeerud);
  // An empty set is refused here, before the stores are sized; the later code can count on at
  // least one element.
  if (Elements.empty()) params.ThrowMissing(kAndmeVeerud);
  ElementTexts.assign(Elements.size(), {});
  ElementTotals.assign(Elements.size(), TElementValue{});
}

// With FirstElementColumn 3 and two elements, columns 3 and 4 qualify and 5 does not.
bool TLisatasuElementColumns::IsElementColumn(std::int32_t column) const {
  return column >= FirstElementColumn && column - FirstElementColumn < std::int32_t(Elements.size());
}

TLisatasuAruandeElement TLisatasuElementColumns::ElementOf(std::int32_t column) const {
  // A column outside the range throws: one left of the first element becomes a huge index after
  // the cast, which at() also rejects.
  return Elements.at(std::size_t(column - FirstElementColumn));
}

int TLisatasuElementColumns::InitElementColumn(std::int32_t column, const TRowLisatasud& rows) {
  TQORPDFReport& r = report_;
  const TLisatasuAruandeElement element = ElementOf(column);
  const std::size_t k = std::size_t(column - FirstElementColumn);
  // Starting from the caption keeps the column wide enough for it even when there are no rows or
  // the texts are short.
  int width = r.CaptionFont->TextWidth(ElementCaption(element), r.CaptionFontSize);
  std::vector<QString>& texts = ElementTexts[k];
  TElementValue& total = ElementTotals[k];
  texts.assign(std::size_t(std::max(r.RowCount, 0)), QString());
  total = TElementValue{};
  for (std::size_t row = 0; row < texts.size(); ++row) {
    TElementValue value;
    // A row without an entry in rows keeps the zero value, so it shows an empty text, or "0" in
    // the count column.
    if (row < rows.size())
      for (const IBOLisatasu& pay : rows[row]) FoldLisatasu(element, pay->Summa(), pay->Tunnid(), value);
    AddToTotal(element, value, total);
    texts[row] = ElementText(element, value);
    width = std::max(width, r.Font->TextWidth(texts[row], r.FontSize));
  }
  return width + 4;
}

void TLisatasuElementColumns::DrawHeader(TPageInfo& page, const QString& title) {
  TQORPDFReport& r = report_;
  TPDFPageObject& p = *page.Page;
  CloseText(p);
  const int h = r.CaptionFontSize;
  const int top = page.Table.Top;
  const auto& columns = r.Columns;
  const int left = columns[std::size_t(page.FirstCol)].Left;
  const auto& last = columns[std::size_t(page.LastCol)];
  const int right = last.Left + last.Width;
  // A wide table may be split over pages, so the element columns are clipped to those on this
  // page. If there are none, first exceeds lastElement and the loops below do nothing.
  const std::int32_t first = std::max(FirstElementColumn, page.FirstCol);
  const std::int32_t lastElement = std::min(page.LastCol, FirstElementColumn + std::int32_t(Elements.size()) - 1);
  p.Rectangle(left, top, right - left, 2 * h);
  if (first <= lastElement) p.Line(columns[std::size_t(first)].Left, top + h, right, top + h);
  for (std::int32_t c = first; c <= lastElement; ++c) {
    // For laeSumma, laeCount and laeMaxSum on one page the left lines are full, half and full
    // height: the middle one separates two columns under the same group caption.
    const bool before = c == first ? true : IsMaximum(ElementOf(c - 1));
    const int x = columns[std::size_t(c)].Left;
    p.Line(x, top, x, before != IsMaximum(ElementOf(c)) ? top + 2 * h : top + h);
  }
  p.PaintPath(ppStroke, frNonZero);

  // A half of the band is one font size high: a baseline 1 point above its bottom centres
  // the capitals (about 0.7 of the size) in it.
  p.BeginText();
  p.SetFont(r.CaptionFont, h);
  p.SetTextPosition(0, 0, -1);
  for (std::int32_t c = first; c <= lastElement; ++c) {
    const auto& column = columns[std::size_t(c)];
    p.TextOut(ElementCaption(ElementOf(c)), Centre(column.Left, column.Width), top + 1, haCenter, vaBaseline);
  }
  // Finds runs of neighbouring columns of one group and centres the group caption over the whole
  // run. With laeSumma, laeCount and laeMaxSum in columns 2 to 4, the runs are 2 to 3 and 4 alone.
  // A group split between pages gets its caption on both.
  for (std::int32_t c = first; c <= lastElement;) {
    std::int32_t end = c;
    while (end < lastElement && IsMaximum(ElementOf(end + 1)) == IsMaximum(ElementOf(c))) ++end;
    const int runLeft = columns[std::size_t(c)].Left;
    const int runRight = columns[std::size_t(end)].Left + columns[std::size_t(end)].Width;
    p.TextOut(ElementGroupCaption(ElementOf(c)), Centre(runLeft, runRight - runLeft), top + h + 1, haCenter,
              vaBaseline);
    c = end + 1;
  }
  p.EndText();
  // Shrunk where it would reach past the page (narrow paper).
  TQORPDFReport::ShowWithinPage(page, r.CaptionFont, h, title, page.Header.Left, page.Header.Top - h);
  // The caller begins its own text object next, so text mode has to be off whichever way the title
  // was drawn.
  CloseText(p);
}

void TLisatasuElementColumns::DrawElementCells(TPageInfo& page, std::int32_t column) {
  TQORPDFReport& r = report_;
  const std::vector<QString>& texts = ElementTexts.at(std::size_t(column - FirstElementColumn));
  TPDFPageObject& p = *page.Page;
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(r.Font, r.FontSize);
  const auto& pos = r.Columns[std::size_t(column)];
  // Bounded by the texts gathered as well as by the page, so the index below stays inside the
  // vector.
  const std::int32_t last = std::min<std::int32_t>(page.LastRow, std::int32_t(texts.size()) - 1);
  for (std::int32_t row = page.FirstRow; row <= last; ++row) {
    const QString& text = texts[std::size_t(row)];
    if (text.isEmpty()) continue;
    r.DrawCellText(page, pos.Left, page.Table.Top - (row - page.FirstRow) * r.RowHeight, pos.Width - 1, r.RowHeight,
                   text, 1, 2);
  }
  p.EndText();
}

void TLisatasuElementColumns::DrawElementTotals(TPageInfo& page) {
  TQORPDFReport& r = report_;
  TPDFPageObject& p = *page.Page;
  const int f = r.FontSize;
  // With the table top at 700, 10 rows of height 12 and font size 8, the first totals line is at
  // 700 - 120 - 8 = 572 and the second at 564.
  const int baseline = page.Table.Top - page.RowsShown() * r.RowHeight - f;
  const std::int32_t label = FirstElementColumn - 1;
  const std::int32_t last = std::min(page.LastCol, FirstElementColumn + std::int32_t(Elements.size()) - 1);
  // The totals shown, from the first element column on the page.
  const std::int32_t first = std::max(FirstElementColumn, page.FirstCol);
  // Indexed from the page's first element column, unlike ElementTotals, which is indexed from the
  // table's first. The values are those of the whole table, not of this page.
  std::vector<QString> totals;
  for (std::int32_t c = first; c <= last; ++c)
    totals.push_back(ElementText(ElementOf(c), ElementTotals[std::size_t(c - FirstElementColumn)]));
  // "KOKKU" between the two lines of totals, shrunk to keep a point clear of the first.
  if (page.FirstCol <= label && label <= page.LastCol) r.ShowTotalsLabel(page, label, baseline, first, totals);
  if (!p.InTextMode()) p.BeginText();
  p.SetFont(r.Font, r.FontSize);
  p.SetTextPosition(0, 0, -1);
  for (std::int32_t c = first; c <= last; ++c) {
    const QString& text = totals[std::size_t(c - first)];
    if (text.isEmpty()) continue;
    const auto& pos = r.Columns[std::size_t(c)];
    // Neighbouring columns alternate between the two lines. A total wider than its column grows to
    // the left, where the next column's total stands on the other line.
    p.TextOut(text, pos.Left + pos.Width, c % 2 == 0 ? baseline : baseline - f, haRight, vaBaseline);
  }
  p.EndText();
}

}  // namespace qor
