/*
 * Remembers the values last set in a page's content stream and appends PDF operators when a setter
 * receives a different one. Values are compared first and stored along with the output, so the
 * remembered state must keep matching the stream or a needed operator is skipped. Font, font size
 * and subset are only remembered here, without writing an operator. Assign, Clone and Compare move
 * or compare the remembered values and leave the output untouched.
 */
#include "pdf/grstate.h"

namespace vix::pdf {

namespace {

// Sets *isRGB for `color` and appends its operator with the line end to `out` (when there
// is one): "v g" for a grey, "r g b rg" else. Put together in place: a page switches colours
// often.
void putColorOperator(QByteArray* out, TColor color, bool* isRGB, const char* grey, const char* rgb) {
  // Red is the low byte: a resolved 0x0000FF has r = 255 and g = b = 0, so it takes the
  // three-component form.
  const TColor c = ResolveColor(color);
  const uint8_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  *isRGB = !(r == g && g == b);
  // Comes after *isRGB is set, so a state without output still tracks the flag.
  if (!out) return;
  // Spaces, operator and line end take up to 7 bytes, so three components must fit in the other
  // 17.
  char text[24];
  char* p = PutColorComponent(text, r);
  if (*isRGB) {
    *p++ = ' ';
    p = PutColorComponent(p, g);
    *p++ = ' ';
    p = PutColorComponent(p, b);
  }
  for (const char* op = *isRGB ? rgb : grey; *op; ++op) *p++ = *op;
  *p++ = '\r';
  *p++ = '\n';
  out->append(text, p - text);
}

}  // namespace

void TPDFGraphicsState::write(const QByteArray& line) {
  if (output_) {
    output_->append(line);
    output_->append("\r\n", 2);
  }
}

void TPDFGraphicsState::SetTextRenderMode(uint8_t mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  write(PDFInteger(mode) + " Tr");
}

void TPDFGraphicsState::SetTextLeading(uint16_t leading) {
  if (leading == leading_) return;
  leading_ = leading;
  write(PDFInteger(leading) + " TL");
}

// Stores the leading without writing it. The caller has to put the returned text into the stream,
// since a later SetTextLeading with the same value will write nothing.
QByteArray TPDFGraphicsState::LeadingOperator(uint16_t leading) {
  if (leading == leading_) return {};
  leading_ = leading;
  return PDFInteger(leading) + " TL";
}

void TPDFGraphicsState::SetFont(const IPDFFontHandle& font) {
  // The first test also covers two null handles; the second dereferences only when both are set.
  if (font == font_ || (font && font_ && font_->Equals(*font))) return;
  font_ = font;
  subset_ = nullptr;
}

// The colour is compared as given, before ResolveColor, so two values that resolve to the same
// colour still write an operator.
void TPDFGraphicsState::SetFillColor(TColor color) {
  if (color == fillColor_) return;
  putColorOperator(output_, color, &fillRGB_, " g", " rg");
  fillColor_ = color;
}

void TPDFGraphicsState::SetStrokeColor(TColor color) {
  if (color == strokeColor_) return;
  putColorOperator(output_, color, &strokeRGB_, " G", " RG");
  strokeColor_ = color;
}

// Changed parts share one line: a new cap 1 and width 3 with the join unchanged give "1 J 3 w".
void TPDFGraphicsState::SetLineStyle(uint8_t cap, uint8_t join, int width) {
  QByteArray line;
  auto part = [&line](const QByteArray& p) {
    if (!line.isEmpty()) line += ' ';
    line += p;
  };
  if (cap != lineCap_) {
    lineCap_ = cap;
    part(PDFInteger(cap) + " J");
  }
  if (join != lineJoin_) {
    lineJoin_ = join;
    part(PDFInteger(join) + " j");
  }
  // A negative width means the line width is left alone.
  if (width >= 0 && width != lineWidth_) {
    lineWidth_ = width;
    part(PDFInteger(width) + " w");
  }
  if (!line.isEmpty()) write(line);
}

// The dash pattern is not remembered, so it is written on every call and takes no part in Assign
// or Compare. No lengths and phase 0 give "[] 0 d", a solid line.
void TPDFGraphicsState::SetDash(const std::vector<uint16_t>& lengths, int phase, int width) {
  QByteArray line = "[";
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (i) line += ' ';
    line += PDFInteger(lengths[i]);
  }
  line += "] " + PDFInteger(phase) + " d";
  if (width >= 0 && width != lineWidth_) {
    lineWidth_ = width;
    line += ' ' + PDFInteger(width) + " w";
  }
  write(line);
}

// Copies everything but output_, so the target keeps its own stream. No operators are written for
// the values taken over.
void TPDFGraphicsState::Assign(const TPDFGraphicsState& o) {
  strokeRGB_ = o.strokeRGB_;
  fillRGB_ = o.fillRGB_;
  strokeColor_ = o.strokeColor_;
  fillColor_ = o.fillColor_;
  inText_ = o.inText_;
  leading_ = o.leading_;
  renderMode_ = o.renderMode_;
  font_ = o.font_;
  subset_ = o.subset_;
  fontSize_ = o.fontSize_;
  lineWidth_ = o.lineWidth_;
  lineCap_ = o.lineCap_;
  lineJoin_ = o.lineJoin_;
}

// Returns one bit per differing value. Text mode and subset are left out, so states differing only
// in those compare as equal.
unsigned TPDFGraphicsState::Compare(const TPDFGraphicsState& o) const {
  unsigned d = 0;
  if (fillColor_ != o.fillColor_) d |= gsFillColor;
  if (strokeColor_ != o.strokeColor_) d |= gsStrokeColor;
  if (fillRGB_ != o.fillRGB_) d |= gsFillRGB;
  if (strokeRGB_ != o.strokeRGB_) d |= gsStrokeRGB;
  if (renderMode_ != o.renderMode_) d |= gsRenderMode;
  if (leading_ != o.leading_) d |= gsLeading;
  if (fontSize_ != o.fontSize_) d |= gsFontSize;
  // Once both handles are known to be set or both null, testing font_ alone is enough before
  // dereferencing the two.
  if (bool(font_) != bool(o.font_) || (font_ && !font_->Equals(*o.font_))) d |= gsFont;
  if (lineWidth_ != o.lineWidth_) d |= gsLineWidth;
  if (lineCap_ != o.lineCap_) d |= gsLineCap;
  if (lineJoin_ != o.lineJoin_) d |= gsLineJoin;
  return d;
}

IPDFGraphicsState TPDFGraphicsState::Clone() const {
  auto copy = std::make_shared<TPDFGraphicsState>(output_);
  copy->Assign(*this);
  return copy;
}

void TPDFGraphicsState::BeginTextMode(uint8_t mode) {
  if (inText_) throw EPDFError(QStringLiteral("Text objects can not be nested!"));
  // Stored along with the operator, so a following SetTextRenderMode with the same mode adds
  // nothing.
  renderMode_ = mode;
  write(mode != 0 ? "BT " + PDFInteger(mode) + " Tr" : QByteArray("BT"));
  inText_ = true;
}

// Render mode and leading stay remembered, because in PDF they outlast the text object.
void TPDFGraphicsState::EndText() {
  if (!inText_) throw EPDFError(QStringLiteral("Not in text mode!"));
  write("ET");
  inText_ = false;
}

}  // namespace vix::pdf
