#pragma once
// The graphics state of a page: the values a content stream has set, so that an operator
// is written only when its value changes. A fresh state holds what a viewer assumes at the
// start of a page (black, line width 1, no font), so nothing is written for those values.
#include <QByteArray>
#include <memory>
#include <vector>

#include "pdf/font.h"

namespace vix::pdf {

class TPDFGraphicsState;
using IPDFGraphicsState = std::shared_ptr<TPDFGraphicsState>;

class TPDFGraphicsState {
 public:
  // Bits of Compare.
  enum : unsigned {
    gsFillColor = 1,
    gsStrokeColor = 2,
    gsFillRGB = 4,
    gsStrokeRGB = 8,
    gsRenderMode = 16,
    gsLeading = 32,
    gsFontSize = 64,
    gsFont = 128,
    gsLineWidth = 256,
    gsLineCap = 512,
    gsLineJoin = 1024
  };

  // output receives the operators; a state without output writes nothing.
  explicit TPDFGraphicsState(QByteArray* output = nullptr) : output_(output) {}

  bool FillIsRGB() const { return fillRGB_; }
  bool StrokeIsRGB() const { return strokeRGB_; }
  uint8_t TextRenderMode() const { return renderMode_; }
  // Writes "mode Tr" when it changes.
  void SetTextRenderMode(uint8_t mode);
  uint16_t TextLeading() const { return leading_; }
  // Writes "n TL" when it changes.
  void SetTextLeading(uint16_t leading);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  const IPDFFontHandle& Font() const { return font_; }
  // Keeps the font when it equals the stored one, else stores it and forgets the subset.
  void SetFont(const IPDFFontHandle& font);
  int LineWidth() const { return lineWidth_; }
  uint8_t LineCap() const { return lineCap_; }
  uint8_t LineJoin() const { return lineJoin_; }
  TColor FillColor() const { return fillColor_; }
  TColor StrokeColor() const { return strokeColor_; }
  // Write "g"/"rg" (fill) or "G"/"RG" (stroke) when the colour changes.
  void SetFillColor(TColor color);
  void SetStrokeColor(TColor color);
  // One line of the parts that changed: "cap J", "join j", "width w".
  void SetLineStyle(uint8_t cap, uint8_t join, int width);
  // "[lengths] phase d" always, then " width w" when the width is 0 or more and changes.
  void SetDash(const std::vector<uint16_t>& lengths, int phase, int width);

  void Assign(const TPDFGraphicsState& other);
  bool Differs(const TPDFGraphicsState& other) const { return Compare(other) != 0; }
  unsigned Compare(const TPDFGraphicsState& other) const;
  unsigned CompareDefault() const { return Compare(TPDFGraphicsState()); }
  void CopyTo(TPDFGraphicsState& target) const { target.Assign(*this); }
  // A new state with the same values and the same output.
  IPDFGraphicsState Clone() const;

  bool InTextMode() const { return inText_; }
  // "BT" (with " mode Tr" for a mode other than 0); EPDFError "Text objects can not be
  // nested!" when a text object is open.
  void BeginText() { BeginTextMode(renderMode_); }
  void BeginTextMode(uint8_t mode);
  // "ET"; EPDFError "Not in text mode!" when none is open.
  void EndText();
  IPDFFontSubset* Subset() const { return subset_; }
  void SetSubset(IPDFFontSubset* subset) { subset_ = subset; }
  // "n TL" when the leading changes (stored), else empty.
  QByteArray LeadingOperator(uint16_t leading);

 private:
  void write(const QByteArray& line);
  QByteArray* output_;
  bool strokeRGB_ = false, fillRGB_ = false;
  TColor strokeColor_ = clBlack, fillColor_ = clBlack;
  bool inText_ = false;
  uint16_t leading_ = 0;
  uint8_t renderMode_ = 0;
  IPDFFontHandle font_;
  IPDFFontSubset* subset_ = nullptr;
  int fontSize_ = -1;
  int lineWidth_ = 1;
  uint8_t lineCap_ = 0, lineJoin_ = 0;
};

}  // namespace vix::pdf
