#pragma once
// The layout checks of a report page read back from its file (pdfread.h): texts that run
// into each other, texts that lines cross, texts their clips cut short, texts that reach
// beyond the page and lines that run past their table.
#include <QStringList>

#include "support/pdfread.h"

namespace qor::test::report {

// What clashes on a page, one description each: two texts whose boxes overlap or stand
// less than a point apart along their baselines, a text that a stroked line crosses, and a
// text whose box above its baseline reaches beyond the page's crop box (what a viewer shows
// of it; the descenders of the footer's line, a point over the edge, may reach beyond).
// A text's box runs along its baseline over its advance and from a fifth of its size below
// the baseline to seven tenths above it (the height of capitals), turned as the text was
// shown and cut to the clip it was shown in. Against lines only the part above the
// baseline counts, a point shorter at both ends: descenders and a text that ends on a line
// (the writer measures texts in whole points) are no clash. A text its clip cuts short
// clashes when a word of it is shown whole nowhere in what stays visible (the characters
// whose advance lies inside the clip, a point of slack at either end), so a caption never
// loses letters while a name repeated to fill a band may end cut. On a page of a table a
// horizontal line clashes when it reaches more than a point beyond the leftmost or
// rightmost upright line of the page: a table's lines end at its edges. Empty when nothing
// clashes.
enum class PageLines { Table, Figures };
QStringList PageClashes(const PdfFile& file, int page, PageLines lines = PageLines::Table);

}  // namespace qor::test::report
