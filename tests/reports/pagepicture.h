#pragma once
#include <QString>

// Pictures of HTML pages for review: with QOR_SCREENSHOT_DIR set, SavePagePicture lays out
// `html` as Qt's rich-text engine does (a subset of HTML and CSS, no scripts) on a page
// 800 pixels wide and writes it as `name`.png into that folder; without the variable it
// does nothing. Not an assertion: scripts/screenshot-htmlreports runs the tests that call it.
namespace qor::test {

void SavePagePicture(const QString& html, const QString& name);

}  // namespace qor::test
