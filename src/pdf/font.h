#pragma once
// What pages need of a font: measuring, identity and encoding a text into the string that
// stands before "Tj", together with the subset that "Tf" must select. Two kinds exist: the
// standard fonts (fontstd.h) and the embedded TrueType fonts (fonttt.h).
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "pdf/base.h"

namespace vix::pdf {

// A font resource selected with "Tf": a standard font, or one subset of a TrueType font.
class IPDFFontSubset : public TPDFBaseObject {
 public:
  using TPDFBaseObject::TPDFBaseObject;
  // "/F1" for a standard font, "/F1_2" for subset 2 of the TrueType font /F1_.
  virtual TPDFInternalStr ResourceName() const = 0;
  // Whether the subset can take these code units (ascending, distinct).
  virtual bool CanAdd(const std::vector<char16_t>& codes) = 0;
  // The hexadecimal string of the text; codes are the text's distinct code units, ascending.
  virtual TPDFInternalStr EncodeSubset(const QString& text, const std::vector<char16_t>& codes) = 0;
};

class IPDFFont {
 public:
  virtual ~IPDFFont() = default;
  virtual bool CanEmbed() const = 0;
  // The face name the font was asked for ("Arial", or a standard family name).
  virtual QString Name() const = 0;
  virtual TFontStyles Style() const = 0;
  virtual bool Equals(const IPDFFont& other) const = 0;
  // Same face name (exact) and the same bold and italic bits; a standard font answers false.
  virtual bool SameFace(const QString& faceName, TFontStyles style) const = 0;
  // Width and height of the text at size points, in whole points.
  virtual TPDFSize TextExtent(const QString& text, int size) = 0;
  int TextWidth(const QString& text, int size) { return TextExtent(text, size).Width; }
  virtual TPDFBaseDocument* Document() const = 0;
  // The string before "Tj" and the subset "Tf" must select.
  virtual std::pair<TPDFInternalStr, IPDFFontSubset*> Encode(const QString& text) = 0;
};
using IPDFFontHandle = std::shared_ptr<IPDFFont>;

// The distinct code units of a text, ascending.
std::vector<char16_t> DistinctCodes(const QString& text);

}  // namespace vix::pdf
