#pragma once
// The layout checks of a report page read back from its file (pdfread.h): texts that run
// into each other and texts that lines cross.
#include <QStringList>

#include "support/pdfread.h"

namespace qor::test::report {

// What clashes on a page, one description each: two texts whose boxes overlap or stand
// less than a point apart along their baselines, and a text that a stroked line crosses.
// A text's box runs along its baseline over its advance and from a fifth of its size below
// the baseline to seven tenths above it (the height of capitals), turned as the text was
// shown and cut to the clip it was shown in. Against lines only the part above the
// baseline counts, a point shorter at both ends: descenders and a text that ends on a line
// (the writer measures texts in whole points) are no clash. Empty when nothing clashes.
QStringList PageClashes(const PdfFile& file, int page);

}  // namespace qor::test::report
