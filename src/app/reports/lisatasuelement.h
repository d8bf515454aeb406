#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "rep/pdfpageinfo.h"

// The value columns of the extra-pay summaries ("elements"): per table row the sum of the
// amounts, the sum of the minutes, the number of extra pays, the largest amount and the
// largest minutes of the extra pays that belong to the row, each with its column total, a
// two-level caption band ("Lisatasu" over the first three, "Suurim" over the other two) and
// a totals line. The reports that print them hold a TLisatasuElementColumns.
namespace qor {

class TQORPDFReport;

enum TLisatasuAruandeElement : std::uint8_t { laeSumma, laeTunnid, laeCount, laeMaxSum, laeMaxH };
using TLisatasuAruandeElemendid = EnumSet<TLisatasuAruandeElement, std::uint8_t>;
using TLisatasuElementArray = std::vector<TLisatasuAruandeElement>;

template <>
const EnumNames& enumNames<TLisatasuAruandeElement>();

// One element's value over some extra pays (a row's, or a column's total): the money, the
// minutes and the number of extra pays.
struct TElementValue {
  vix::Currency Summa;
  std::int32_t Minutid = 0;
  std::uint32_t Count = 0;
};

// The column caption ("Summa", "Tunnid", "tk") and the group caption ("Lisatasu" for
// laeSumma, laeTunnid and laeCount, "Suurim" for laeMaxSum and laeMaxH).
QString ElementCaption(TLisatasuAruandeElement element);
QString ElementGroupCaption(TLisatasuAruandeElement element);
bool IsMaximum(TLisatasuAruandeElement element);
// Folds one extra pay's amount and minutes into a row's value: the sums add, the count
// counts, the maxima keep the larger (a value starts at 0, so negative amounts leave it).
void FoldLisatasu(TLisatasuAruandeElement element, vix::Currency summa, std::int32_t minutid, TElementValue& value);
// Adds a row's value into the column total: added for the sums and the count, the larger
// kept for the maxima.
void AddToTotal(TLisatasuAruandeElement element, const TElementValue& row, TElementValue& total);
// The text of a row's value or a total: money with two decimals (decimal comma, no
// thousands separators), minutes as short times, both empty for 0; the count in decimal,
// "0" too.
QString ElementText(TLisatasuAruandeElement element, const TElementValue& value);
// Money with two decimals, computed on the whole number ("%.2f" of the money value).
QString MoneyText(vix::Currency value);

// The extra pays of each table row (the row test already applied), indexed by row.
using TRowLisatasud = std::vector<std::vector<IBOLisatasu>>;

// The element columns of one report: which elements it prints, where they start, their
// texts and totals, and how they are measured and drawn. Columns FirstElementColumn ..
// FirstElementColumn + Elements.size() - 1 are element columns; column c shows element
// Elements[c - FirstElementColumn].
class TLisatasuElementColumns {
 public:
  explicit TLisatasuElementColumns(TQORPDFReport& report) : report_(report) {}

  // Elements from the parameter "AndmeVeerud" (a set text, members in enumeration order);
  // ElementTexts and ElementTotals sized to them. No member: "Parameetri "Andmeveerud"
  // väärtus peab olema määratud!"; a name that is no member: "Invalid property element:
  // <name>" (both vix::Exception).
  void ReadElements();
  bool IsElementColumn(std::int32_t column) const;
  TLisatasuAruandeElement ElementOf(std::int32_t column) const;

  // Gathers element column `column` over the report's RowCount rows, the extra pays of row
  // r being rows[r]: its texts (sized and filled on every call) and its total (zeroed on
  // every call); answers its width: the widest of the caption in the caption font and the
  // texts in the report font, + 4.
  int InitElementColumn(std::int32_t column, const TRowLisatasud& rows);
  // The caption band over the page's columns (three caption lines high, the table's top T
  // at its bottom): a frame from T up two caption lines, a middle line over the element
  // columns, the element columns' left lines (full height where the group changes; the
  // column before the page's first element column counts as "Suurim"), the captions in the
  // lower half and the group captions over their runs in the upper half, all in the caption
  // font; the title at the page's left edge, its baseline one caption line below the top of
  // the printable area.
  void DrawHeader(vix::rep::TPageInfo& page, const QString& title);
  // The column's texts over the page's rows, right-aligned 1 point inside the cell,
  // centred vertically.
  void DrawElementCells(vix::rep::TPageInfo& page, std::int32_t column);
  // The totals line under the page's last row (call it on a page holding the table's last
  // row): "KOKKU" 2 points inside the column before the first element column when the page
  // shows it, its top half a font size above the line B one font size below the rows; each
  // element column's total right-aligned at its right edge, on B for even and one font
  // size lower for odd column indexes.
  void DrawElementTotals(vix::rep::TPageInfo& page);

  TLisatasuElementArray Elements;
  std::int32_t FirstElementColumn = 0;
  std::vector<std::vector<QString>> ElementTexts;
  std::vector<TElementValue> ElementTotals;

 private:
  TQORPDFReport& report_;
};

}  // namespace qor
