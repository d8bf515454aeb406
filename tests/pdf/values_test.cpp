// Value formats every PDF object writes, and the paper table.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "pdf/doc.h"
#include "pdf/pdf.h"
#include "support/expect_throw.h"

using namespace vix::pdf;

namespace {

// A locale whose decimal separator is a comma, as the Estonian one.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return ' '; }
  std::string do_grouping() const override { return "\3"; }
};

}  // namespace

TEST(PdfValues, PaperTableAndOrientation) {
  struct Case {
    int paper;
    TPageOrientation orientation;
    int width, height;
  } cases[] = {{4, poPortrait, 595, 842}, {4, poLandscape, 842, 595}, {2, poPortrait, 298, 421},
               {3, poPortrait, 421, 595}, {6, poPortrait, 612, 791},  {5, poLandscape, 1191, 842},
               {1, poPortrait, 210, 298}, {0, poPortrait, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    EXPECT_EQ(PaperWidth(c.paper, c.orientation), c.width);
    EXPECT_EQ(PaperHeight(c.paper, c.orientation), c.height);
  }
  EXPECT_EQ(PaperName(6), "Letter");
  EXPECT_THROW_MSG(PaperHeight(4, TPageOrientation(2)), EPDFError, "Tundmatu paberi orientatsioon!");
  EXPECT_THROW_MSG(PaperWidth(4, TPageOrientation(2)), EPDFError, "Unknown page orientation: 2");
  EXPECT_DOUBLE_EQ(MMToPoints(25.4), 72.0);
}

TEST(PdfValues, ColorFractions) {
  struct Case {
    TColor color;
    const char* text;
  } cases[] = {{clWhite, ".996 .996 .996"},
               {clBlack, ".000 .000 .000"},
               {0x0000FF, ".996 .000 .000"},
               {0x0A0A0A, ".039 .039 .039"},
               {0x800000, ".000 .000 .500"}};
  for (const Case& c : cases) EXPECT_EQ(PDFColorString(c.color), c.text);
}

TEST(PdfValues, TextStrings) {
  struct Case {
    QString text;
    QByteArray bytes;
  } cases[] = {
      {QStringLiteral("Tööaeg õhtul"), QByteArray("T\xF6\xF6"
                                                  "aeg \xF5htul")},  // Estonian letters stay single-byte
      {QStringLiteral("a(b)c\\"), QByteArray("a\\(b\\)c\\\\")},
      {QString(), QByteArray("\xFE\xFF")},
      {QStringLiteral("č"), QByteArray("\xFE\xFF\x01\x0D", 4)},
      // cp1252 has these, but its bytes 0x80..0x9F are other characters where viewers read
      // text strings (PDFDocEncoding).
      {QStringLiteral("Šš€"), QByteArray("\xFE\xFF\x01\x60\x01\x61\x20\xAC", 8)},
      {QString::fromUtf8("Д("), QByteArray("\xFE\xFF\x04\x14\x00\\(", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(PDFTextString(c.text), c.bytes);
  }
  EXPECT_EQ(ToCp1252(QString::fromUtf8("aДb")), "a?b");
}

TEST(PdfValues, DatesWithZone) {
  const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 3));
  EXPECT_EQ(PDFDateString(t, 0), "(D:20260307090503)");
  EXPECT_EQ(PDFDateString(t, -120), "(D:20260307090503+02'00')");
  EXPECT_EQ(PDFDateString(t, 300), "(D:20260307090503-05'00')");
  EXPECT_EQ(PDFDateString(t, -330), "(D:20260307090503+05'30')");
}

TEST(PdfValues, NumbersIgnoreTheLocale) {
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  const QLocale savedQt;
  QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
  EXPECT_EQ(PDFFixed2(0.7071), "0.71");
  EXPECT_EQ(PDFFixed2(-0.5), "-0.50");
  EXPECT_EQ(PDFFixed2(1), "1.00");
  EXPECT_EQ(PDFInteger(-1234567), "-1234567");
  EXPECT_EQ(PDFRectString({10, 800, 200, 700}), "[10 700 200 800]");
  TPDFDocument doc;
  auto page = doc.Pages()->AddPage();
  page->BeginText();
  page->SetTextPositionAngle(30, 100000, -2000, -1);
  EXPECT_EQ(page->ContentBytes(), "BT\r\n0.87 0.50 -0.50 0.87 100000 -2000 Tm\r\n");
  QLocale::setDefault(savedQt);
  std::locale::global(saved);
}
