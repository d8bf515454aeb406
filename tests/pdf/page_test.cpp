// The operators pages write, as exact texts.
#include <gtest/gtest.h>

#include "pdf/doc.h"
#include "pdf/fonttt.h"
#include "support/expect_throw.h"

using namespace vix::pdf;

namespace {

// Gives each test a new document with one page. take() returns just the text written since the
// last take(), so an expectation covers the calls in between. A test that doesn't care about some
// output must still call take() to drop it, or it shows up in the next comparison.
class PdfPage : public ::testing::Test {
 protected:
  TPDFDocument doc;
  // Must stay below doc: members are initialised in the order of declaration, and this one already
  // uses the document.
  IPDFPage page = doc.Pages()->AddPage();
  QByteArray take() {
    const QByteArray out = page->ContentBytes().mid(taken_);
    taken_ = page->ContentBytes().size();
    return out;
  }

 private:
  qsizetype taken_ = 0;
};

}  // namespace

// The steps run in order on one page, and each depends on the state the earlier ones left, so they
// can't be reordered freely. Channels are written as value / 256: 255 gives .996 and 128 gives
// .500. Equal channels use the grey operators G and g. The dash step also writes "2 w" because the
// width was 0 before it, while the solid step keeps width 2 and writes the dash alone.
TEST_F(PdfPage, ColoursWriteOnlyChanges) {
  struct Step {
    const char* what;
    std::function<void(TPDFPageObject&)> call;
    const char* text;
  } steps[] = {
      {"black on a fresh page", [](TPDFPageObject& p) { p.SetFillColor(clBlack); }, ""},
      {"pure red fill", [](TPDFPageObject& p) { p.SetFillColor(0x0000FF); }, ".996 .000 .000 rg\r\n"},
      {"same red again", [](TPDFPageObject& p) { p.SetFillColor(0x0000FF); }, ""},
      {"grey 128 stroke", [](TPDFPageObject& p) { p.SetStrokeColor(0x808080); }, ".500 G\r\n"},
      {"white both", [](TPDFPageObject& p) { p.SetColor(clWhite); }, ".996 G\r\n.996 g\r\n"},
      {"line style", [](TPDFPageObject& p) { p.SetLineStyle(1, 2, 3); }, "1 J 2 j 3 w\r\n"},
      {"same line style", [](TPDFPageObject& p) { p.SetLineStyle(1, 2, 3); }, ""},
      {"line width", [](TPDFPageObject& p) { p.SetLineWidth(0); }, "0 w\r\n"},
      {"dash",
       [](TPDFPageObject& p) {
         p.SetDash({3, 2}, 1, 2);
       },
       "[3 2] 1 d 2 w\r\n"},
      {"solid", [](TPDFPageObject& p) { p.SetDash({}, 0, 2); }, "[] 0 d\r\n"},
      {"leading", [](TPDFPageObject& p) { p.SetTextLeading(12); }, "12 TL\r\n"},
      {"render mode", [](TPDFPageObject& p) { p.SetTextRenderMode(2); }, "2 Tr\r\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.call(*page);
    EXPECT_EQ(take(), s.text);
  }
}

// Coordinates are rounded to whole numbers, control points too: a radius of 10 gives 5.52, so 6,
// and a radius of 20 gives 11. At 45 degrees the top point (0, 10) turns counterclockwise to
// (-7.07, 7.07), written "-7 7". The third argument of HorzLine and VertLine is a length, not an
// end coordinate. The texts are compared exactly, so the trailing space in the rotated ellipse
// counts.
TEST_F(PdfPage, PathsAndShapes) {
  struct Step {
    const char* what;
    std::function<void(TPDFPageObject&)> call;
    const char* text;
  } steps[] = {
      {"move", [](TPDFPageObject& p) { p.MoveTo(10, 20); }, "10 20 m\r\n"},
      {"line to", [](TPDFPageObject& p) { p.LineTo(30, 40); }, "30 40 l\r\n"},
      {"line", [](TPDFPageObject& p) { p.Line(1, 2, 3, 4); }, "1 2 m 3 4 l\r\n"},
      {"horizontal", [](TPDFPageObject& p) { p.HorzLine(5, 6, 10); }, "5 6 m 15 6 l\r\n"},
      {"vertical", [](TPDFPageObject& p) { p.VertLine(5, 6, 10); }, "5 6 m 5 16 l\r\n"},
      {"rectangle",
       [](TPDFPageObject& p) {
         // Left 10, top 50, right 40 and bottom 20 become the lower left corner (10, 20) with a
         // size of 30 x 30.
         p.Rectangle(TPDFRect{10, 50, 40, 20});
       },
       "10 20 30 30 re\r\n"},
      // k = round(100 * 0.5522847498) = 55
      {"circle", [](TPDFPageObject& p) { p.Circle(200, 300, 100); },
       "200 400 m 255 400 300 355 300 300 c 300 245 255 200 200 200 c 145 200 100 245 100 300 c "
       "100 355 145 400 200 400 c\r\n"},
      {"ellipse with equal radii", [](TPDFPageObject& p) { p.Ellipse(0, 0, 10, 10, 30); },
       "0 10 m 6 10 10 6 10 0 c 10 -6 6 -10 0 -10 c -6 -10 -10 -6 -10 0 c -10 6 -6 10 0 10 c\r\n"},
      {"ellipse at 0", [](TPDFPageObject& p) { p.Ellipse(0, 0, 20, 10, 0); },
       "0 10 m 11 10 20 6 20 0 c 20 -6 11 -10 0 -10 c -11 -10 -20 -6 -20 0 c -20 6 -11 10 0 10 c\r\n"},
      {"ellipse at 90 swaps the radii", [](TPDFPageObject& p) { p.Ellipse(0, 0, 20, 10, 90); },
       "0 20 m 6 20 10 11 10 0 c 10 -11 6 -20 0 -20 c -6 -20 -10 -11 -10 0 c -10 11 -6 20 0 20 c\r\n"},
      {"ellipse at 45 rotates every point", [](TPDFPageObject& p) { p.Ellipse(0, 0, 20, 10, 45); },
       "-7 7 m 1 15 10 18 14 14 c 18 10 15 1 7 -7 c -1 -15 -10 -18 -14 -14 c -18 -10 -15 -1 -7 7 c \r\n"},
      {"close fill stroke", [](TPDFPageObject& p) { p.PaintPath(ppClose | ppFill | ppStroke, frNonZero); }, "b\r\n"},
      {"even-odd fill stroke", [](TPDFPageObject& p) { p.PaintPath(ppFill | ppStroke, frEvenOdd); }, "B*\r\n"},
      {"close stroke", [](TPDFPageObject& p) { p.PaintPath(ppClose | ppStroke, frNonZero); }, "s\r\n"},
      {"stroke", [](TPDFPageObject& p) { p.PaintPath(ppStroke, frNonZero); }, "S\r\n"},
      {"close fill", [](TPDFPageObject& p) { p.PaintPath(ppClose | ppFill, frEvenOdd); }, "f*\r\n"},
      {"close", [](TPDFPageObject& p) { p.PaintPath(ppClose, frNonZero); }, "h\r\n"},
      {"nothing", [](TPDFPageObject& p) { p.PaintPath(0, frNonZero); }, "n\r\n"},
      {"clip", [](TPDFPageObject& p) { p.Clip(frEvenOdd); }, "W* n\r\n"},
      {"comment", [](TPDFPageObject& p) { p.Comment("x"); }, "%x\r\n"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.call(*page);
    EXPECT_EQ(take(), s.text);
  }
}

TEST_F(PdfPage, StatesAndTextObjects) {
  page->RestoreState();  // nothing saved: no unmatched "Q"
  EXPECT_EQ(take(), "");
  // The colour set between save and restore is forgotten along with the state, so setting the same
  // red afterwards has to write it again.
  page->SaveState();
  page->SetFillColor(0x0000FF);
  page->RestoreState();
  EXPECT_EQ(take(), "q\r\n.996 .000 .000 rg\r\nQ\r\n");
  page->SetFillColor(0x0000FF);  // the restored state is black again
  EXPECT_EQ(take(), ".996 .000 .000 rg\r\n");
  // The one saved state has been used up, so this call writes nothing.
  page->RestoreState();
  EXPECT_EQ(take(), "");

  page->BeginTextMode(1);
  EXPECT_EQ(take(), "BT 1 Tr\r\n");
  EXPECT_THROW_MSG(page->BeginText(), EPDFError, "Text objects can not be nested!");
  page->SetTextPosition(10, 20, 14);
  EXPECT_EQ(take(), "1 0 0 1 10 20 Tm 14 TL\r\n");
  // The leading of 14 is already in force, so "TL" is left out; the position is still written in
  // full.
  page->SetTextPosition(10, 20, 14);
  EXPECT_EQ(take(), "1 0 0 1 10 20 Tm \r\n");
  // The matrix is cos, sin, -sin, cos, which for 90 degrees is 0 1 -1 0. A leading of -1 means
  // none is given, so no "TL" follows.
  page->SetTextPositionAngle(90, 5, 6, -1);
  EXPECT_EQ(take(), "0.00 1.00 -1.00 0.00 5 6 Tm\r\n");
  // A font is not needed to open a text object or to move in it, but it is as soon as text is
  // shown.
  EXPECT_THROW_MSG(page->ShowText("a"), EPDFError, "Page doesn't have font assigned!");
  page->EndText();
  EXPECT_EQ(take(), "ET\r\n");
  EXPECT_THROW_MSG(page->EndText(), EPDFError, "Not in text mode!");
}

// Characters get their codes in order of first use in a font: a, b and c become 01, 02 and 03 in
// F1. The bold face is a separate font, F2, with its own numbering, so "c" is 01 there.
TEST_F(PdfPage, ShowTextWritesFontAndSizeOnlyWhenTheyChange) {
  page->SetFont("Arial", 0, 10);
  page->BeginText();
  take();
  // SetFont alone writes nothing, and neither does an empty text; "Tf" waits for the first text
  // that has characters.
  page->ShowText("");
  EXPECT_EQ(take(), "");
  page->ShowTextOffset("ab", 5, 0);
  EXPECT_EQ(take(), "/F1_1 10 Tf 5 0 Td <0102>Tj\r\n");
  page->SetFont("Arial", 0, 10);
  page->ShowText("ba");
  EXPECT_EQ(take(), "<0201>Tj\r\n");
  page->SetFont("Arial", 0, 12);
  page->ShowText("c");
  EXPECT_EQ(take(), "/F1_1 12 Tf <03>Tj\r\n");
  page->SetFont("Arial", fsBold, 12);
  page->ShowText("c");
  EXPECT_EQ(take(), "/F2_1 12 Tf <01>Tj\r\n");
  // A font of another document is replaced by this document's font of the same face.
  TPDFDocument other;
  // The call answers the font really used, which is why it can be compared with the one of this
  // document.
  EXPECT_EQ(page->SetFont(other.TrueTypeFont("Arial", 0), 12), doc.TrueTypeFont("Arial", 0));
  page->EndText();
  // The font chosen just before has not been written yet, as the last "Tf" named F2. The choice
  // outlives the save and restore, and "c" keeps its code 03 in F1.
  page->SaveState();
  page->RestoreState();
  take();
  page->BeginText();
  page->ShowText("c");
  EXPECT_EQ(take(), "BT\r\n/F1_1 12 Tf <03>Tj\r\n");
  // "BT" puts the text matrix back at the origin, so the next Td counts from (0, 0).
  EXPECT_EQ(page->TextPosition(), (TPDFPoint{0, 0}));
  page->EndText();
  page->BeginText();
  // The offset counts from the origin, so it equals the target point. No "Tf" is needed, because
  // the font stays in force from one text object to the next.
  page->TextOut("c", 30, 40, haLeft, vaBaseline);
  EXPECT_EQ(take(), "ET\r\nBT\r\n30 40 Td <03>Tj\r\n");
}

TEST_F(PdfPage, TextOutAnchorsAndTextRectFit) {
  page->SetFont("Arial", 0, 10);
  const int w = page->TextWidth("Tere", 10);
  // A width of zero would make the right alignment below prove nothing, and the scale further down
  // divides by it.
  ASSERT_GT(w, 0);
  page->BeginText();
  page->SetTextPosition(100, 500, -1);
  take();
  // The text position is already at (100, 500), so the offset shows the anchor alone: the width to
  // the left for haRight and the size of 10 down for vaTop.
  page->TextOut("Tere", 100, 500, haRight, vaTop);
  EXPECT_EQ(take(), "/F1_1 10 Tf " + PDFInteger(-w) + " -10 Td <01020302>Tj\r\n");
  page->EndText();
  take();
  // A text narrower than the box is stretched to the box less 2 points.
  page->TextRect("Tere", 10, 20, haLeft, vaBaseline, TPDFRect{10, 40, 10 + 4 * w, 0}, true);
  // Percent of the natural width that fills the box of 4 * w less 2 points. With w = 20 that is
  // (8000 - 200) / 20 = 390.
  const int64_t scale = RoundEven((4.0 * w * 100 - 200) / w);
  // Outside a text object TextRect opens and closes its own. The clip and the scaling sit between
  // q and Q, so they end with the call.
  EXPECT_EQ(take(), "q\r\n10 0 " + PDFInteger(4 * w) + " 40 re\r\nW n\r\nBT\r\n1 0 0 1 10 20 Tm\r\n" +
                        PDFInteger(scale) + " Tz <01020302>Tj\r\nET\r\nQ\r\n");
}

TEST_F(PdfPage, PageSizesAndCropBox) {
  EXPECT_EQ(page->Width(), 595);
  EXPECT_EQ(page->Height(), 842);
  // The orientation is taken over when a page is added, so the first page stays upright, as its
  // crop box below shows.
  doc.SetPageOrientation(poLandscape);
  auto wide = doc.Pages()->AddPage();
  EXPECT_EQ(wide->Width(), 842);
  EXPECT_EQ(wide->Height(), 595);
  // Paper size 0 stands for a custom size, and the next page takes the width and height set here.
  doc.SetPaperSize(0);
  doc.SetPageWidth(300);
  doc.SetPageHeight(400);
  auto custom = doc.Pages()->AddPage();
  EXPECT_EQ(custom->Width(), 300);
  EXPECT_EQ(custom->Height(), 400);
  page->SetMargins({10, 20, 30, 40});
  // The margins are left, top, right, bottom, and the box is measured from the lower left corner:
  // top 842 - 20 = 822, right 595 - 30 = 565.
  EXPECT_EQ(page->CropBox(), (TPDFRect{10, 822, 565, 40}));
  // Changing the width by hand turns the page into a custom size and clears the crop box that was
  // worked out from the old width.
  page->SetWidth(500);
  EXPECT_EQ(page->PaperSize(), 0);
  EXPECT_EQ(page->CropBox(), TPDFRect{});
}
