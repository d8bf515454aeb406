/*
 * Keeps one list of fonts in which both lookups search before they create. Since the list holds
 * both kinds, a TrueType face registered after one standard font gets the prefix "/F2_".
 */
#include "pdf/fontmanager.h"

#include "pdf/fontstd.h"
#include "pdf/fonttt.h"

namespace vix::pdf {

IPDFFontHandle TPDFFontManager::TrueTypeFont(const QString& faceName, TFontStyles style) {
  for (const auto& f : fonts_)
    if (f->SameFace(faceName, style)) return f;
  // The constructor runs before push_back, so a face that fails to open uses up no number.
  auto font = std::make_shared<TPDFTrueTypeFont>(document_, "/F" + PDFInteger(Count() + 1) + '_', faceName, style);
  fonts_.push_back(font);
  return font;
}

IPDFFontHandle TPDFFontManager::StandardFont(uint8_t family, TFontStyles style) {
  for (const auto& f : fonts_)
    if (auto* std = dynamic_cast<TPDFStandard14Font*>(f.get()); std && std->Matches(family, style)) return f;
  auto font = std::make_shared<TPDFStandard14Font>(document_, family, style, "/F" + PDFInteger(Count() + 1));
  fonts_.push_back(font);
  return font;
}

}  // namespace vix::pdf
