#pragma once
// The document's font registry. Fonts are numbered by their 1-based place in registration
// order: "/F" + n for a standard font, "/F" + n + "_" as the prefix of a TrueType font's
// subsets; both kinds share one numbering.
#include <vector>

#include "pdf/font.h"

namespace vix::pdf {

class TPDFFontManager {
 public:
  explicit TPDFFontManager(TPDFBaseDocument* document) : document_(document) {}
  // The first registered font of the face and style, or a new one (EPDFError when the face
  // is not a TrueType font; nothing is registered then).
  IPDFFontHandle TrueTypeFont(const QString& faceName, TFontStyles style);
  IPDFFontHandle StandardFont(uint8_t family, TFontStyles style);
  int Count() const { return int(fonts_.size()); }

 private:
  TPDFBaseDocument* document_;
  std::vector<IPDFFontHandle> fonts_;
};

}  // namespace vix::pdf
