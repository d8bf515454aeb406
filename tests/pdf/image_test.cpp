// Image samples and the image dictionary.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "pdf/doc.h"
#include "pdf/qt/qimageloader.h"
#include "pdfcheck.h"
#include "support/expect_throw.h"

using namespace vix::pdf;
using namespace vix::pdf::test;

namespace {

// Packs each 0xRRGGBB value as three bytes, red first, with no padding between rows. The pixel
// count isn't compared with w * h, so an empty list gives a bitmap whose Rows the caller fills in.
TPDFBitmap rgb(int w, int h, std::initializer_list<uint32_t> pixels) {
  TPDFBitmap b;
  b.Width = w;
  b.Height = h;
  for (uint32_t p : pixels) {
    b.Rows += char(p >> 16);
    b.Rows += char(p >> 8);
    b.Rows += char(p);
  }
  return b;
}

}  // namespace

// The grey case fits the usual luma weights: 0.299 * 255 = 76 = 0x4C for pure red and 0.587 * 255
// = 150 = 0x96 for pure green. In the 1-bit case white, black, white become the bits 101, and
// padding with zeros to a whole byte gives 0xA0.
TEST(PdfImage, Samples) {
  TPDFDocument doc;
  struct Case {
    const char* what;
    TPDFBitmap bitmap;
    uint8_t colorSpace, bits;
    QByteArray samples;
    const char* entries;
  } cases[] = {
      {"24-bit as grey 8", rgb(2, 1, {0xFF0000, 0x00FF00}), 0, 3, QByteArray("\x4C\x96", 2),
       "/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray"},
      {"24-bit as RGB 8", rgb(1, 1, {0x102030}), 1, 3, QByteArray("\x10\x20\x30", 3),
       "/BitsPerComponent 8 /ColorSpace /DeviceRGB"},
      // round(c * 15 / 255): 0xFF -> 15, 0x80 -> 8, 0 -> 0; the row rounded up to whole bytes.
      {"24-bit as RGB 4", rgb(1, 2, {0xFF8000, 0x000000}), 1, 2, QByteArray("\xF8\x00\x00\x00", 4),
       "/BitsPerComponent 4 /ColorSpace /DeviceRGB"},
      {"grey 1 bit turns monochrome", rgb(3, 1, {0xFFFFFF, 0, 0xFFFFFF}), 0, 0, QByteArray("\xA0", 1),
       "/BitsPerComponent 1 /ColorSpace /DeviceGray"},
      {"above 8 bits is 8", rgb(1, 1, {0x000000}), 0, 4, QByteArray("\x00", 1),
       "/BitsPerComponent 8 /ColorSpace /DeviceGray"},
  };
  // The cases share one document, so each resource name has to follow its own object number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto image = doc.AddImage(c.bitmap, c.colorSpace, c.bits);
    EXPECT_EQ(image->Data(), c.samples);
    EXPECT_EQ(image->ResourceName(), "Img" + QByteArray::number(image->ObjectNumber()));
  }
  // A two-colour bitmap of 10 x 2 pixels: two rows of 2 bytes, grey, 1 bit.
  TPDFBitmap mono;
  // Ten pixels at 1 bit need two bytes per row: 0xFF 0xC0 is ten set bits and six bits of padding.
  mono.Width = 10;
  mono.Height = 2;
  mono.BitsPerPixel = 1;
  mono.Rows = QByteArray("\xFF\xC0\x00\x00", 4);
  // RGB and a higher depth are asked for, yet the image stays grey with 1 bit, because the depth
  // of the bitmap wins over the arguments.
  auto image = doc.AddImage(mono, 1, 3);
  EXPECT_EQ(image->Data(), mono.Rows);
  EXPECT_EQ(image->ColorSpace(), 0);
  EXPECT_EQ(image->BitsPerComponent(), 1);

  TPDFBitmap palette;
  palette.Width = palette.Height = 1;
  palette.BitsPerPixel = 8;
  palette.Palette.assign(256, 0);
  palette.Rows = QByteArray(1, '\0');
  // Rows holds the one byte that 1 x 1 pixels of 8 bits need, so this refusal comes from the
  // palette and not from the size check below.
  EXPECT_THROW_MSG(doc.AddImage(palette, 1, 3), EPDFError, "indexed color space not implemented");
  palette.Rows.clear();
  EXPECT_THROW_MSG(doc.AddImage(palette, 0, 3), EPDFError, "Invalid bitmap of 1 x 1 pixels");
}

TEST(PdfImage, DrawnOnceAndOnlyInItsDocument) {
  TPDFDocument doc, other;
  TPDFBitmap big = rgb(100, 40, {});
  big.Rows = QByteArray(100 * 40 * 3, '\x7F');
  auto image = doc.AddImage(big, 1, 3);
  EXPECT_THROW_MSG(doc.AddImage(QStringLiteral("x.png"), 1, 3), EPDFError,
                   "No image loader is installed to read \"x.png\"");
  auto foreign = other.AddImage(rgb(1, 1, {0}), 1, 3);
  auto page = doc.Pages()->AddPage();
  EXPECT_THROW_MSG(page->DrawImage(foreign, 0, 0, 1, 1), EPDFError, "Image doesn't belong to the document");
  // A size of -1 takes the size from the pixels at 0.75 point each: 100 x 40 pixels become the 75
  // and 30 in the matrix below.
  page->DrawImage(image, 10, 20, -1, -1);
  auto second = doc.Pages()->AddPage();
  second->DrawImage(image, 0, 0, 50, 50);
  EXPECT_TRUE(page->ContentBytes().endsWith("q 75 0 0 30 10 20 cm /" + image->ResourceName() + " Do Q\r\n"));
  // An image made but never drawn keeps its number as a null object.
  doc.AddImage(rgb(1, 1, {0}), 1, 3);
  const QByteArray pdf = doc.SaveToBytes();
  ASSERT_EQ(CheckStructure(pdf), QString());
  // Two pages draw the image, but they share one object; the undrawn image adds no second one.
  EXPECT_EQ(pdf.count("/Subtype/Image"), 1);
  EXPECT_TRUE(pdf.contains(" 0 obj\r\nnull\r\nendobj\r\n"));
}

TEST(PdfImage, QtLoader) {
  QTemporaryDir dir;
  QImage picture(2, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 0, 255));
  ASSERT_TRUE(picture.save(dir.filePath("p.png")));
  TQImageLoader loader;
  const TPDFBitmap b = loader.Load(dir.filePath("p.png"));
  EXPECT_EQ(b.BitsPerPixel, 24);
  // Two pixels give exactly six bytes, red first, without the padding to four bytes that QImage
  // uses for its scan lines.
  EXPECT_EQ(b.Rows, QByteArray("\xFF\x00\x00\x00\x00\xFF", 6));
  EXPECT_THROW_MSG(loader.Load(dir.filePath("none.png")), EPDFError,
                   vix::test::StartsWith(QStringLiteral("Cannot read the picture")));
}
