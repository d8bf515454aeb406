/*
 * Builds a page as a run of content operators and, at the end, as a set of file objects. Text
 * calls lead to ShowTextOffset, which moves relative to textPos_, so whatever changes the text
 * matrix must keep that field in step. Shape calls only lay down a path; PaintPath or Clip has to
 * follow before it has any effect. Fonts, images and annotations are gathered along the way, and
 * WriteObject names them in the page dictionary and writes them after it. Through the document,
 * the pages share a pointer to the page drawn on last, which decides when content is handed over
 * for early compression.
 */
#include "pdf/page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "pdf/annotation.h"
#include "pdf/dest.h"
#include "pdf/doc.h"
#include "pdf/image.h"

namespace vix::pdf {

namespace {

// Distance of a Bezier control point from the end of a quarter circle, as a fraction of the
// radius: with radius 100 the control points lie 55 points from the ends.
constexpr double kKappa = 0.5522847498;

QByteArray nums(std::initializer_list<int> values) {
  QByteArray out;
  bool first = true;
  for (int v : values) {
    if (!first) out += ' ';
    first = false;
    AppendInteger(out, v);
  }
  return out;
}

// Writes "v " into the buffer at p; answers the end.
char* putInteger(char* p, int v) {
  // An int takes at most 11 characters, as in -2147483648, so with the space each value needs up
  // to 12 bytes of the caller's buffer.
  p = std::to_chars(p, p + 12, v).ptr;
  *p++ = ' ';
  return p;
}

// Appends "v1 v2 ... vn op" and, unless told otherwise, CR LF (put together first: one
// append per operator).
void appendOp(QByteArray& out, std::initializer_list<int> values, const char* op, bool endLine = true) {
  // Room for the longest call here: four values of up to 12 bytes each, the operator and the line
  // end. A call with more values has to be checked against this size.
  char buffer[96];
  char* p = buffer;
  for (int v : values) p = putInteger(p, v);
  for (const char* c = op; *c;) *p++ = *c++;
  if (endLine) {
    *p++ = '\r';
    *p++ = '\n';
  }
  out.append(buffer, p - buffer);
}

}  // namespace

// The state receives the address of the content's bytes, so content_ must be built before state_.
// The order of the fields in the class ensures that, not the order of this list.
TPDFPageObject::TPDFPageObject(TPDFDocument* document, TPDFPagesObject* tree)
    : TPDFBaseObject(document),
      doc_(document),
      tree_(tree),
      content_(std::make_shared<TPDFPageContent>(document)),
      drawing_(&document->drawing_),
      state_(std::make_shared<TPDFGraphicsState>(&content_->Data())) {}

// Runs when drawing moves to another page. The page left behind is submitted only if it gained at
// least 1024 bytes since its last hand-over: left at 3000 bytes after a hand-over at 2500 it
// stays, at 3600 it goes. Nothing is submitted once the document is saved.
void TPDFPageObject::startDrawing() {
  // Below this a page's content is left to be compressed as the file is written.
  constexpr qsizetype kWorthHandingOver = 1024;
  TPDFPageObject* previous = *drawing_;
  *drawing_ = this;
  if (!previous || previous->doc_->saved_) return;
  const qsizetype size = previous->content_->Data().size();
  if (size - previous->handedOver_ < kWorthHandingOver) return;
  previous->handedOver_ = size;
  previous->doc_->heads_.Submit(previous->content_);
}

TPDFPageObject::~TPDFPageObject() = default;

// Margins are turned into box edges with the size the page has now: 20 on each side of a 595 by
// 842 page gives left 20, top 822, right 575, bottom 20. Set the size first, since a later change
// of size empties the box.
void TPDFPageObject::SetMargins(const TPDFRect& m) { cropBox_ = {m.Left, height_ - m.Top, width_ - m.Right, m.Bottom}; }

void TPDFPageObject::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  paperSize_ = 0;
  cropBox_ = {};
}

void TPDFPageObject::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  paperSize_ = 0;
  cropBox_ = {};
}

// Only recorded here; PaperWidth and PaperHeight read it when SetPaperSize picks a new paper.
// Choose the orientation first: A4 picked after poLandscape gives 842 by 595.
void TPDFPageObject::SetOrientation(TPageOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  cropBox_ = {};
}

void TPDFPageObject::SetPaperSize(int paperSize) {
  // The same paper again changes nothing, even if the orientation has changed since it was picked.
  if (paperSize == paperSize_) return;
  paperSize_ = paperSize;
  // Size 0 keeps the present width and height, as the paper table holds zeros for it.
  if (paperSize != 0) {
    width_ = PaperWidth(paperSize, orientation_);
    height_ = PaperHeight(paperSize, orientation_);
  }
  cropBox_ = {};
}

IPDFDestination TPDFPageObject::CreateDestination(int left, int top, int zoom) {
  return std::make_shared<TPDFDestination>(this, left, top, zoom);
}

// The page keeps the link in annotations_ and the caller gets the same object, so changes made
// through the returned pointer before WriteObject still reach the file.
IPDFLinkAnnotation TPDFPageObject::AddLink(const IPDFDestination& destination, const TPDFRect& rect,
                                           uint8_t borderStyle) {
  auto link = std::make_shared<TPDFLinkAnnotation>(doc_, rect, borderStyle);
  link->SetDestination(destination);
  annotations_.push_back(link);
  return link;
}

IPDFLinkAnnotation TPDFPageObject::AddURILink(const QByteArray& uri, const TPDFRect& rect, uint8_t borderStyle) {
  auto link = std::make_shared<TPDFLinkAnnotation>(doc_, rect, borderStyle);
  link->SetAction(std::make_shared<TPDFURIAction>(doc_, uri, false));
  annotations_.push_back(link);
  return link;
}

IPDFLinkAnnotation TPDFPageObject::AddRemoteLink(const QByteArray& fileName, const QByteArray& destName,
                                                 const TPDFRect& rect, uint8_t borderStyle) {
  auto link = std::make_shared<TPDFLinkAnnotation>(doc_, rect, borderStyle);
  link->SetAction(std::make_shared<TPDFRemoteGoToAction>(doc_, fileName, destName));
  annotations_.push_back(link);
  return link;
}

IPDFTextAnnotation TPDFPageObject::AddNote(const QString& text, const TPDFPoint& position, bool open) {
  auto note = std::make_shared<TPDFTextAnnotation>(doc_, position, text, open);
  annotations_.push_back(note);
  return note;
}

// The old state object goes on the stack untouched and later changes hit the clone, so
// RestoreState can simply take the old one back.
void TPDFPageObject::SaveState() {
  stack_.push_back(state_);
  state_ = state_->Clone();
  line("q");
}

void TPDFPageObject::RestoreState() {
  if (stack_.empty()) return;
  state_ = stack_.back();
  stack_.pop_back();
  // The position is unknown after "Q"; BeginText or SetTextPosition sets it anew before offsets
  // are measured from it.
  textPos_ = {-1, -1};
  start_ = current_;
  // Makes the next ShowTextOffset write "Tf" again, even if subset and size match the restored
  // state.
  lastFontSize_ = -1;
  line("Q");
}

void TPDFPageObject::SetTextPosition(int x, int y, int leading) {
  QByteArray text = "1 0 0 1 " + PDFInteger(x) + ' ' + PDFInteger(y) + " Tm";
  // A negative leading means that none is written.
  if (leading >= 0) text += ' ' + state_->LeadingOperator(uint16_t(leading));
  line(text);
  textPos_ = {x, y};
}

void TPDFPageObject::SetTextPositionAngle(double angle, int x, int y, int leading) {
  if (angle == 0) return SetTextPosition(x, y, leading);
  // The angle is in degrees, counterclockwise. For 90 the matrix becomes "0.00 1.00 -1.00 0.00 x y
  // Tm".
  const double a = angle * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  QByteArray text = PDFFixed2(c) + ' ' + PDFFixed2(s) + ' ' + PDFFixed2(-s) + ' ' + PDFFixed2(c) + ' ' + PDFInteger(x) +
                    ' ' + PDFInteger(y) + " Tm";
  if (leading >= 0) text += ' ' + state_->LeadingOperator(uint16_t(leading));
  line(text);
  textPos_ = {x, y};
}

void TPDFPageObject::ShowTextOffset(const QString& text, int dx, int dy) {
  if (text.isEmpty()) return;
  const IPDFFontHandle& font = state_->Font();
  // Thrown before anything is appended, so a missing font leaves the content as it was.
  if (!font) throw EPDFError(QStringLiteral("Page doesn't have font assigned!"));
  auto [encoded, subset] = font->Encode(text);
  QByteArray& out = content();
  // "Tf" is written only when the subset or the size differs from the one last used. The subset
  // comes from encoding the text, so the same font can need a new "Tf" for other characters.
  if (subset != state_->Subset() || state_->FontSize() != lastFontSize_) {
    out += subset->ResourceName();
    out += ' ';
    AppendInteger(out, state_->FontSize());
    out += " Tf ";
    state_->SetSubset(subset);
    lastFontSize_ = state_->FontSize();
    // Each subset is listed once, because WriteObject makes one resource entry per element.
    if (std::find(fonts_.begin(), fonts_.end(), subset) == fonts_.end()) fonts_.push_back(subset);
  }
  // The offset, the text and "Tj" put together: one append.
  const qsizetype at = out.size();
  out.resize(at + 28 + encoded.size());
  char* const start = out.data() + at;
  char* p = start;
  // "Td" counts from the start of the current text line, not from the end of the text shown last.
  // That is why textPos_ grows by the offset alone and never by the width of the text.
  if (dx != 0 || dy != 0) {
    p = putInteger(p, dx);
    p = putInteger(p, dy);
    for (char c : {'T', 'd', ' '}) *p++ = c;
    textPos_.X += dx;
    textPos_.Y += dy;
  }
  std::memcpy(p, encoded.constData(), size_t(encoded.size()));
  p += encoded.size();
  for (char c : {'T', 'j', '\r', '\n'}) *p++ = c;
  // Cuts the array back to the bytes really written; the unused rest would otherwise end up in the
  // content.
  out.resize(at + (p - start));
}

// Turns an absolute anchor into an offset from textPos_. With the position at (0, 0), x 300 and a
// text 80 wide, dx is 300 for left, 260 for centre and 220 for right; with y 700 and size 12,
// vaTop gives dy 688.
void TPDFPageObject::TextOut(const QString& text, int x, int y, uint8_t horz, uint8_t vert) {
  const int size = state_->FontSize();
  int dx = x - textPos_.X;
  // Only a text anchored right or at its centre is measured.
  if (horz == haRight) dx -= TextExtent(text, size).Width;
  if (horz == haCenter) dx -= TextExtent(text, size).Width / 2;
  int dy = y - textPos_.Y;
  if (vert == vaTop) dy -= size;
  if (vert == vaCenter) dy -= size / 2;
  ShowTextOffset(text, dx, dy);
}

void TPDFPageObject::TextRect(const QString& text, int x, int y, uint8_t horz, uint8_t vert, const TPDFRect& clip,
                              bool fit) {
  // "q" and path operators are not allowed inside a text object, so an open one is ended first. It
  // is not reopened: the caller must begin text again afterwards.
  if (state_->InTextMode()) EndText();
  SaveState();
  Rectangle(clip);
  Clip(frNonZero);
  BeginText();
  SetTextPosition(x, y, -1);
  if (fit) {
    const int w = TextExtent(text, state_->FontSize()).Width;
    if (w != 0) {
      const int d = clip.Right - clip.Left;
      // Horizontal scale in percent. A narrower text is stretched to two points less than the clip
      // width: 50 wide in 100 gives 196. A wider one is squeezed to the full width: 200 wide in
      // 100 gives 50.
      const int64_t scale = w < d ? RoundEven((d * 100.0 - 200) / w) : RoundEven(d * 100.0 / w);
      content().append(PDFInteger(scale) + " Tz ");
    }
  }
  TextOut(text, x, y, horz, vert);
  EndText();
  // "Q" also ends the clip and the "Tz" scale, which would otherwise apply to all later text.
  RestoreState();
}

IPDFFontHandle TPDFPageObject::SetFont(const IPDFFontHandle& font, int size) {
  const IPDFFontHandle& current = state_->Font();
  // A null font keeps the current one and changes only the size. A font equal to the current one
  // is not set again, whichever document it comes from.
  if (font && !(current && current->Equals(*font))) {
    if (font->Document() == doc_)
      state_->SetFont(font);
    else
      state_->SetFont(doc_->TrueTypeFont(font->Name(), font->Style()));
  }
  state_->SetFontSize(size);
  return state_->Font();
}

IPDFFontHandle TPDFPageObject::SetFont(const QString& faceName, TFontStyles style, int size) {
  return SetFont(doc_->TrueTypeFont(faceName, style), size);
}

// Measures with the size given, not the state's, so a text can be tried in other sizes without
// touching the state.
TPDFSize TPDFPageObject::TextExtent(const QString& text, int size) {
  const IPDFFontHandle& font = state_->Font();
  if (!font) throw EPDFError(QStringLiteral("Page doesn't have font assigned!"));
  return font->TextExtent(text, size);
}

void TPDFPageObject::DrawImage(const IPDFImage& image, int x, int y, int width, int height) {
  if (!image || image->Document() != doc_) throw EPDFError(QStringLiteral("Image doesn't belong to the document"));
  // One resource entry per image, however often it is drawn.
  if (std::find(images_.begin(), images_.end(), image) == images_.end()) images_.push_back(image);
  if (height < 0) height = int(RoundEven(image->Height() * 0.75));
  if (width < 0) width = int(RoundEven(image->Width() * 0.75));
  // The matrix scales the unit square an image fills to width by height. "q" and "Q" are written
  // directly, without SaveState, because no value kept in state_ changes.
  line("q " + PDFInteger(width) + " 0 0 " + PDFInteger(height) + ' ' + PDFInteger(x) + ' ' + PDFInteger(y) + " cm /" +
       image->ResourceName() + " Do Q");
}

// Four curves run clockwise from the top point and end there again, so the path is closed in shape
// without "h".
void TPDFPageObject::Circle(int x, int y, int r) {
  const int k = int(RoundEven(r * kKappa));
  line(nums({x, y + r}) + " m " + nums({x + k, y + r, x + r, y + k, x + r, y}) + " c " +
       nums({x + r, y - k, x + k, y - r, x, y - r}) + " c " + nums({x - k, y - r, x - r, y - k, x - r, y}) + " c " +
       nums({x - r, y + k, x - k, y + r, x, y + r}) + " c");
  current_ = start_ = {x, y + r};
}

void TPDFPageObject::Ellipse(int x, int y, int rx, int ry, double angle) {
  // Turning a circle changes nothing, so the angle is dropped.
  if (rx == ry) return Circle(x, y, rx);
  int kx = int(RoundEven(rx * kKappa)), ky = int(RoundEven(ry * kKappa));
  const double turns = angle / 90.0;
  if (turns == std::floor(turns)) {
    // Brings any whole number of quarter turns into 0 to 3, negative ones too: -90 degrees is -1
    // turn and becomes 3. Odd quarters just swap the axes, which avoids the rounding of rotated
    // points.
    const int quarter = ((int64_t(turns) % 4) + 4) % 4;
    if (quarter == 1 || quarter == 3) {
      std::swap(rx, ry);
      std::swap(kx, ky);
    }
    line(nums({x, y + ry}) + " m " + nums({x + kx, y + ry, x + rx, y + ky, x + rx, y}) + " c " +
         nums({x + rx, y - ky, x + kx, y - ry, x, y - ry}) + " c " + nums({x - kx, y - ry, x - rx, y - ky, x - rx, y}) +
         " c " + nums({x - rx, y + ky, x - kx, y + ry, x, y + ry}) + " c");
    current_ = start_ = {x, y + ry};
    return;
  }
  const double a = angle * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  auto rot = [&](int px, int py) {
    return TPDFPoint{x + int(RoundEven(px * c - py * s)), y + int(RoundEven(px * s + py * c))};
  };
  // End and control points relative to the centre, three for each curve, clockwise from the top.
  // The last equals the start point p0, so both round alike and the outline meets.
  const int pts[12][2] = {{kx, ry},   {rx, ky},   {rx, 0},  {rx, -ky}, {kx, -ry}, {0, -ry},
                          {-kx, -ry}, {-rx, -ky}, {-rx, 0}, {-rx, ky}, {-kx, ry}, {0, ry}};
  const TPDFPoint p0 = rot(0, ry);
  QByteArray text = nums({p0.X, p0.Y}) + " m ";
  for (int seg = 0; seg < 4; ++seg) {
    for (int i = 0; i < 3; ++i) {
      const TPDFPoint p = rot(pts[seg * 3 + i][0], pts[seg * 3 + i][1]);
      text += nums({p.X, p.Y}) + ' ';
    }
    text += "c ";
  }
  line(text);
  current_ = start_ = p0;
}

void TPDFPageObject::MoveTo(int x, int y) {
  appendOp(content(), {x, y}, "m");
  current_ = start_ = {x, y};
}

void TPDFPageObject::Line(int x1, int y1, int x2, int y2) {
  // No line end after "m ", so both operators share one line.
  appendOp(content(), {x1, y1}, "m ", false);
  appendOp(content(), {x2, y2}, "l");
  start_ = {x1, y1};
  current_ = {x2, y2};
}

void TPDFPageObject::LineTo(int x, int y) {
  appendOp(content(), {x, y}, "l");
  current_ = {x, y};
}

void TPDFPageObject::HorzLine(int x, int y, int length) { Line(x, y, x + length, y); }
void TPDFPageObject::VertLine(int x, int y, int length) { Line(x, y, x, y + length); }

void TPDFPageObject::Rectangle(int x, int y, int width, int height) {
  appendOp(content(), {x, y, width, height}, "re");
  // "re" closes its own subpath, which puts the current point back at the corner given.
  current_ = start_ = {x, y};
}

// Starts at the lower left corner; width and height are positive when Right > Left and Top >
// Bottom.
void TPDFPageObject::Rectangle(const TPDFRect& r) { Rectangle(r.Left, r.Bottom, r.Right - r.Left, r.Top - r.Bottom); }

void TPDFPageObject::PaintPath(uint8_t ops, uint8_t rule) {
  const bool close = ops & ppClose, fill = ops & ppFill, stroke = ops & ppStroke, eo = rule == frEvenOdd;
  // The fullest combination is tested first. Close with fill gives plain "f", since filling closes
  // open subpaths by itself; 7 with frEvenOdd gives "b*", and no operation gives "n", which drops
  // the path unpainted.
  if (close && fill && stroke)
    line(eo ? "b*" : "b");
  else if (fill && stroke)
    line(eo ? "B*" : "B");
  else if (stroke)
    line(close ? "s" : "S");
  else if (fill)
    line(eo ? "f*" : "f");
  else if (close)
    line("h");
  else
    line("n");
}

void TPDFPageObject::WriteObject(TPDFOutput& out) {
  // Ends here when MarkWritten answers false, so the page and everything it holds are skipped
  // together.
  if (!MarkWritten(out)) return;
  QByteArray text = PDFInteger(ObjectNumber()) + " 0 obj <<\r\n/Type/Page /Parent " +
                    (tree_ ? tree_->Reference() : QByteArray("null")) + "\r\n/MediaBox [0 0 " + PDFInteger(width_) +
                    ' ' + PDFInteger(height_) + "]\r\n";
  // An empty box, as left by a change of size, is not written; viewers then take the media box.
  if (cropBox_.Left != cropBox_.Right && cropBox_.Bottom != cropBox_.Top)
    text += "/CropBox [" + nums({cropBox_.Left, cropBox_.Bottom, cropBox_.Right, cropBox_.Top}) + "]\r\n";
  text += "/Resources<<";
  if (!fonts_.empty()) {
    text += "/Font<<";
    // A font's resource name brings its own slash, an image's does not.
    for (IPDFFontSubset* f : fonts_) text += f->ResourceName() + ' ' + f->Reference();
    text += ">>";
  }
  if (!images_.empty()) {
    text += "\r\n/XObject<<";
    for (const IPDFImage& img : images_) text += '/' + img->ResourceName() + ' ' + img->Reference();
    text += ">>";
  }
  text += ">>\r\n";
  // One test decides both the reference and the object below, so the page never refers to a
  // content stream that is not written.
  const bool hasContent = !content_->Data().isEmpty();
  if (hasContent) text += "/Contents " + content_->Reference() + "\r\n";
  if (!annotations_.empty()) {
    text += "/Annots[";
    for (size_t i = 0; i < annotations_.size(); ++i) text += (i ? " " : "") + annotations_[i]->Reference();
    text += "]\r\n";
  }
  text += ">>\r\nendobj\r\n";
  out << text;
  // These follow "endobj" because indirect objects cannot be nested. The font subsets are plain
  // pointers the page does not own, so they must live until this point.
  if (hasContent) content_->WriteObject(out);
  for (auto& a : annotations_) a->WriteObject(out);
  for (IPDFFontSubset* f : fonts_) f->WriteObject(out);
  for (auto& img : images_) img->WriteObject(out);
}

}  // namespace vix::pdf
