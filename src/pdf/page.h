#pragma once
// A page: its dictionary and its drawing surface. Every drawing call appends its operators
// to the page's content stream at once (so the content is the exact sequence of calls),
// each line ended by CR LF; the graphics state suppresses operators whose value did not
// change. Coordinates are whole points in PDF user space (origin at the lower left corner).
//
// Pages are made by the document's page tree (TPDFDocument::Pages()->AddPage()) and belong
// to it. An exception leaves the operators written so far in the content.
#include <memory>
#include <vector>

#include "pdf/grstate.h"

namespace vix::pdf {

class TPDFDocument;
class TPDFPagesObject;
class TPDFDestination;
class TPDFBaseAnnotation;
class TPDFLinkAnnotation;
class TPDFTextAnnotation;
class TPDFImageObject;
using IPDFDestination = std::shared_ptr<TPDFDestination>;
using IPDFLinkAnnotation = std::shared_ptr<TPDFLinkAnnotation>;
using IPDFTextAnnotation = std::shared_ptr<TPDFTextAnnotation>;
using IPDFImage = std::shared_ptr<TPDFImageObject>;

// Horizontal anchor of TextOut: where the given x lies on the text.
enum : uint8_t { haRight = 0, haLeft = 1, haCenter = 2 };
// Vertical anchor: the given y is the baseline, the top, or the middle.
enum : uint8_t { vaBaseline = 0, vaTop = 1, vaCenter = 2 };
// Path operations of PaintPath (a set) and fill rules.
enum : uint8_t { ppClose = 1, ppFill = 2, ppStroke = 4 };
enum : uint8_t { frNonZero = 0, frEvenOdd = 1 };

class TPDFPageObject : public TPDFBaseObject {
 public:
  TPDFPageObject(TPDFDocument* document, TPDFPagesObject* tree);
  ~TPDFPageObject() override;

  TPDFRect CropBox() const { return cropBox_; }
  void SetCropBox(const TPDFRect& box) { cropBox_ = box; }
  // Crop box = left margin, height - top margin, width - right margin, bottom margin.
  void SetMargins(const TPDFRect& margins);
  int Height() const { return height_; }
  int Width() const { return width_; }
  TPageOrientation Orientation() const { return orientation_; }
  int PaperSize() const { return paperSize_; }
  // A changed size sets the paper size to 0 ("Custom") and empties the crop box.
  void SetHeight(int height);
  void SetWidth(int width);
  // A changed orientation empties the crop box; width and height stay.
  void SetOrientation(TPageOrientation orientation);
  // A changed size other than 0 takes width and height from the paper table.
  void SetPaperSize(int paperSize);
  TPDFPoint TextPosition() const { return textPos_; }
  uint16_t TextLeading() const { return state_->TextLeading(); }
  void SetTextLeading(uint16_t leading) { state_->SetTextLeading(leading); }
  IPDFFontHandle Font() const { return state_->Font(); }
  TPDFPoint CurrentPoint() const { return current_; }
  bool InTextMode() const { return state_->InTextMode(); }
  uint8_t TextRenderMode() const { return state_->TextRenderMode(); }
  void SetTextRenderMode(uint8_t mode) { state_->SetTextRenderMode(mode); }
  const TPDFGraphicsState& State() const { return *state_; }

  // A destination to this page (left, top, zoom; special values in dest.h).
  IPDFDestination CreateDestination(int left, int top, int zoom);
  IPDFLinkAnnotation AddLink(const IPDFDestination& destination, const TPDFRect& rect, uint8_t borderStyle);
  IPDFLinkAnnotation AddURILink(const QByteArray& uri, const TPDFRect& rect, uint8_t borderStyle);
  IPDFLinkAnnotation AddRemoteLink(const QByteArray& fileName, const QByteArray& destName, const TPDFRect& rect,
                                   uint8_t borderStyle);
  IPDFTextAnnotation AddNote(const QString& text, const TPDFPoint& position, bool open);

  // "q": the current state is saved and a copy goes on.
  void SaveState();
  // "Q" with the saved state back; with no saved state nothing is written (an unmatched "Q"
  // would make the content invalid).
  void RestoreState();
  void SetFillColor(TColor color) { state_->SetFillColor(color); }
  void SetStrokeColor(TColor color) { state_->SetStrokeColor(color); }
  void SetColor(TColor color) {
    state_->SetStrokeColor(color);
    state_->SetFillColor(color);
  }
  void WriteRaw(const QByteArray& text) { content().append(text); }
  void Comment(const QByteArray& text) { line("%" + text); }
  // "BT" sets the text matrix to the identity, so the text position starts again at (0, 0):
  // the first Td of a text object is measured from the page's origin.
  void BeginText() {
    state_->BeginText();
    textPos_ = {};
  }
  void BeginTextMode(uint8_t mode) {
    state_->BeginTextMode(mode);
    textPos_ = {};
  }
  void EndText() { state_->EndText(); }
  // "1 0 0 1 x y Tm" (with " n TL" for a leading of 0 or more that changes).
  void SetTextPosition(int x, int y, int leading);
  void SetTextPositionAngle(double angle, int x, int y, int leading);
  void ShowText(const QString& text) { ShowTextOffset(text, 0, 0); }
  // "[/Fx size Tf ][dx dy Td ]<..>Tj"; EPDFError "Page doesn't have font assigned!".
  void ShowTextOffset(const QString& text, int dx, int dy);
  void TextOut(const QString& text, int x, int y, uint8_t horz, uint8_t vert);
  void TextRect(const QString& text, int x, int y, uint8_t horz, uint8_t vert, const TPDFRect& clip, bool fit);
  // Sets the state's font (a font of another document is replaced by this document's font
  // of the same face) and size; answers the state's font.
  IPDFFontHandle SetFont(const IPDFFontHandle& font, int size);
  IPDFFontHandle SetFont(const QString& faceName, TFontStyles style, int size);
  TPDFSize TextExtent(const QString& text, int size);
  int TextWidth(const QString& text, int size) { return TextExtent(text, size).Width; }
  void SetLineStyle(uint8_t cap, uint8_t join, int width) { state_->SetLineStyle(cap, join, width); }
  void SetDash(const std::vector<uint16_t>& lengths, int phase, int width) { state_->SetDash(lengths, phase, width); }
  void SetLineWidth(int width) { state_->SetLineStyle(state_->LineCap(), state_->LineJoin(), width); }
  // "q w 0 0 h x y cm /ImgN Do Q"; a negative size is the pixel size at 96 per inch.
  void DrawImage(const IPDFImage& image, int x, int y, int width, int height);
  void Circle(int x, int y, int radius);
  void Ellipse(int x, int y, int rx, int ry, double angle);
  void MoveTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2);
  void LineTo(int x, int y);
  void HorzLine(int x, int y, int length);
  void VertLine(int x, int y, int length);
  void Rectangle(const TPDFRect& rect);
  void Rectangle(int x, int y, int width, int height);
  void PaintPath(uint8_t operations, uint8_t fillRule);
  void Clip(uint8_t fillRule) { line(fillRule == frEvenOdd ? "W* n" : "W n"); }

  void ReleaseOwner() { tree_ = nullptr; }
  void WriteObject(TPDFOutput& out) override;
  const QByteArray& ContentBytes() const { return content_->Data(); }
  TPDFStreamObject* ContentStream() const { return content_.get(); }
  TPDFDocument* PDFDocument() const { return doc_; }

 private:
  QByteArray& content() {
    if (*drawing_ != this) startDrawing();
    return content_->Data();
  }
  // This page becomes the one drawn on: the head of the one drawn on before is handed to
  // the document's compressor when it grew enough since it was last handed over.
  void startDrawing();
  void line(const QByteArray& text) {
    content().append(text);
    content().append("\r\n", 2);
  }
  TPDFDocument* doc_;
  TPDFPagesObject* tree_;
  std::shared_ptr<TPDFPageContent> content_;
  TPDFPageObject** drawing_;  // the document's page drawn on last
  qsizetype handedOver_ = 0;  // the content's size when its head was last handed over
  TPDFRect cropBox_;
  TPageOrientation orientation_ = poPortrait;
  int paperSize_ = 0;
  int height_ = 0, width_ = 0;
  TPDFPoint textPos_;
  std::vector<IPDFImage> images_;
  std::vector<IPDFFontSubset*> fonts_;
  std::vector<std::shared_ptr<TPDFBaseAnnotation>> annotations_;
  std::vector<IPDFGraphicsState> stack_;
  IPDFGraphicsState state_;
  int lastFontSize_ = 0;
  TPDFPoint current_{-1, -1};
  TPDFPoint start_{-1, -1};
};
using IPDFPage = std::shared_ptr<TPDFPageObject>;

}  // namespace vix::pdf
