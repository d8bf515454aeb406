// Fonts: lookup through fontconfig, subsets and their codes, the embedded font program.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "pdf/doc.h"
#include "pdf/fontstd.h"
#include "pdf/fonttt.h"
#include "pdf/fontttf.h"
#include "pdfcheck.h"
#include "support/expect_throw.h"
#include "ttfbuild.h"

using namespace vix::pdf;
using namespace vix::pdf::test;

namespace {

std::shared_ptr<TPDFTrueTypeFont> tinyFont(TPDFDocument& doc, const QString& folder, TinyFontOptions options = {}) {
  return std::make_shared<TPDFTrueTypeFont>(&doc, "/F1_", QStringLiteral("Tiny"), 0,
                                            TTrueTypeFace::OpenFile(WriteTinyFont(folder, options), "Tiny"));
}

// A subset's number tag and code for the characters of a text.
QByteArray subsetOf(IPDFFont& font, const QString& text) {
  auto [encoded, subset] = font.Encode(text);
  return subset->ResourceName() + ' ' + encoded;
}

}  // namespace

TEST(PdfFonts, ArialIsLiberationSansAndOtherCmapFormatsAreSkipped) {
  auto face = TTrueTypeFace::Open(QStringLiteral("Arial"), 0);
  EXPECT_TRUE(face->FileName().endsWith(QStringLiteral("LiberationSans-Regular.ttf")))
      << face->FileName().toStdString();
  EXPECT_EQ(face->PostScriptName(), "LiberationSans");
  // The font holds a format 6 subtable beside its format 4 ones.
  const QByteArray cmap = face->Table("cmap");
  bool format6 = false;
  for (int i = 0; i < ReadU16(cmap, 2); ++i) format6 = format6 || ReadU16(cmap, ReadU32(cmap, 8 + i * 8)) == 6;
  EXPECT_TRUE(format6);
  EXPECT_NE(face->GlyphOf(u'A'), 0);
  EXPECT_NE(face->GlyphOf(u'ж'), 0);
  EXPECT_EQ(face->GlyphOf(u'\x4E00'), 0);  // no CJK in Liberation Sans
  EXPECT_EQ(face->Metrics().UnitsPerEm, 2048);
  // 12 pt is 16 pixels; "A" advances 1366/2048 em.
  EXPECT_EQ(face->TextExtent(QStringLiteral("AAA"), 12).Width,
            int(RoundEven(3 * RoundEven(1366 * 16 / 2048.0) * 0.75)));

  QTemporaryDir dir;
  EXPECT_NO_THROW(TTrueTypeFace::OpenFile(WriteTinyFont(dir.path(), {.unicodeMap = true, .format6Map = true}), "T"));
  EXPECT_THROW_MSG(TTrueTypeFace::OpenFile(WriteTinyFont(dir.path(), {.unicodeMap = false}), "Tiny"), EPDFError,
                   "Font has no Unicode character map: Tiny");
  EXPECT_THROW_MSG(TTrueTypeFace::OpenFile(dir.filePath("none.ttf"), "Nothing"), EPDFError,
                   "Nothing is not a TrueType font!");
}

TEST(PdfFonts, RegistryNumbersFontsInOrder) {
  TPDFDocument doc;
  auto arial = doc.TrueTypeFont(QStringLiteral("Arial"), 0);
  EXPECT_EQ(doc.TrueTypeFont(QStringLiteral("Arial"), 0), arial);
  auto bold = doc.TrueTypeFont(QStringLiteral("Arial"), fsBold);
  EXPECT_NE(bold, arial);
  auto helvetica = doc.StandardFont(sfHelvetica, fsBold | fsItalic);
  EXPECT_EQ(doc.StandardFont(sfHelvetica, fsBold | fsItalic), helvetica);
  EXPECT_EQ(subsetOf(*arial, "a"), "/F1_1 <01>");
  EXPECT_EQ(subsetOf(*bold, "a"), "/F2_1 <01>");
  EXPECT_EQ(subsetOf(*helvetica, QString::fromUtf8("õ(Д)")), "/F3 (\xF5\\(?\\))");
  EXPECT_FALSE(arial->Equals(*bold));
  EXPECT_FALSE(helvetica->Equals(*arial));
  EXPECT_TRUE(arial->CanEmbed());

  struct Case {
    uint8_t family;
    TFontStyles style;
    const char* name;
  } cases[] = {{sfCourier, fsBold | fsItalic, "Courier-BoldOblique"},
               {sfHelvetica, 0, "Helvetica"},
               {sfTimes, 0, "Times-Roman"},
               {sfTimes, fsItalic, "Times-Italic"},
               {sfSymbol, fsBold, "Symbol"},
               {sfZapfDingbats, 0, "ZapfDingbats"}};
  for (const Case& c : cases) EXPECT_EQ(TPDFStandard14Font(&doc, c.family, c.style, "/F9").BaseFontName(), c.name);
  EXPECT_THROW_MSG(TPDFStandard14Font(&doc, 5, 0, "/F9"), EPDFError, "Unknown font family");
  EXPECT_THROW_MSG(dynamic_cast<TPDFStandard14Font&>(*helvetica).EncodeSubset("a", {u'a'}), EPDFError,
                   "This method shold be never called");
  // Helvetica is measured with its metric twin Liberation Sans, as Arial is.
  EXPECT_EQ(doc.StandardFont(sfHelvetica, 0)->TextWidth(QStringLiteral("Tere õhtul"), 10),
            arial->TextWidth(QStringLiteral("Tere õhtul"), 10));
}

TEST(PdfFonts, SubsetsHoldAtMost250Codes) {
  TPDFDocument doc;
  auto font = doc.TrueTypeFont(QStringLiteral("Arial"), 0);
  EXPECT_EQ(subsetOf(*font, "aaa"), "/F1_1 <010101>");
  EXPECT_EQ(subsetOf(*font, "ba"), "/F1_1 <0201>");  // codes in order of first use
  QString many;
  for (char16_t c = 0x400; c < 0x400 + 248; ++c) many += QChar(c);
  EXPECT_TRUE(subsetOf(*font, many).startsWith("/F1_1 <03"));
  // The 251st character opens a second subset; the whole text goes there, its codes handed
  // out in ascending code-unit order.
  EXPECT_EQ(subsetOf(*font, "a!"), "/F1_2 <0201>");
  EXPECT_EQ(subsetOf(*font, "b"), "/F1_2 <03>");
  // A text encoded while there was one subset follows the same rule as any other now.
  EXPECT_EQ(subsetOf(*font, "ba"), "/F1_2 <0302>");
  // The most recently used subset is tried first, although the full one has the character.
  EXPECT_EQ(subsetOf(*font, QString(QChar(0x401))), "/F1_2 <04>");
  EXPECT_EQ(dynamic_cast<TPDFTrueTypeFont&>(*font).SubsetCount(), 2);
  many += QChar(0x600);
  many += QChar(0x601);
  many += QChar(0x602);
  EXPECT_THROW_MSG(font->Encode(many + many.toUpper() + QStringLiteral("abcdefghijklmnopqrstuvwxyz")), EPDFError,
                   "A text of more than 250 different characters does not fit into one font subset");

  struct Case {
    uint16_t number;
    const char* tag;
  } tags[] = {{1, "AAAAAA+LiberationSans"},
              {2, "AAAAAB+LiberationSans"},
              {26, "AAAAAZ+LiberationSans"},
              {27, "AAAABA+LiberationSans"}};
  for (const Case& c : tags)
    EXPECT_EQ(TPDFTrueTypeFontSubset(&doc, &dynamic_cast<TPDFTrueTypeFont&>(*font), c.number).BaseFontName(), c.tag);
}

// Subset objects in a document: descriptor in 1/1000 em, widths, ToUnicode, program.
TEST(PdfFonts, SubsetObjectsOfLiberationSans) {
  TPDFDocument doc;
  auto page = doc.Pages()->AddPage();
  page->SetFont(QStringLiteral("Arial"), fsItalic, 10);
  page->BeginText();
  page->ShowText(QStringLiteral("A "));
  page->EndText();
  const QByteArray pdf = doc.SaveToBytes();
  ASSERT_EQ(CheckStructure(pdf), QString());
  const int descriptor = FindObject(pdf, "/Type/FontDescriptor");
  // Liberation Sans Italic: em 2048, hhea ascender 1854 and descender -434, post angle -12.
  const QByteArray text = ObjectText(pdf, descriptor);
  EXPECT_TRUE(text.contains("/FontName/AAAAAA+LiberationSans-Italic /Flags 68 /FontBBox [")) << text.toStdString();
  EXPECT_TRUE(text.contains("/ItalicAngle -12 /FontWeight 400 /Ascent 905 /Descent -212 /AvgWidth "))
      << text.toStdString();
  // Objects in the order descriptor, program, ToUnicode, font dictionary.
  const QByteArray program = StreamData(pdf, descriptor + 1);
  EXPECT_TRUE(ObjectText(pdf, descriptor + 1).contains("/Length1 " + QByteArray::number(program.size())));
  EXPECT_EQ(StreamData(pdf, descriptor + 2),
            "%! \r\n/CIDInit/ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n/CIDSystemInfo<<\r\n"
            "/Registry (Adobe)\r\n/Ordering (UCS)\r\n/Supplement 0\r\n>> def\r\n/CMapName/Adobe-Identity-UCS def\r\n"
            "/CMapType 2 def\r\n1 begincodespacerange\r\n<00> <FF>\r\nendcodespacerange\r\n2 beginbfchar\r\n"
            "<01> <0020>\r\n<02> <0041>\r\nendbfchar\r\nendcmap\r\nCMapName currentdict /CMap defineresource pop\r\n"
            "end\r\nend");
  const int dictionary = FindObject(pdf, "/Subtype/TrueType");
  EXPECT_LT(pdf.indexOf(ObjectText(pdf, descriptor + 2)), pdf.indexOf(ObjectText(pdf, dictionary)));
  EXPECT_TRUE(ObjectText(pdf, dictionary)
                  .contains("<</Type/Font /Subtype/TrueType /BaseFont/AAAAAA+LiberationSans-Italic/FirstChar 1 "
                            "/LastChar 2\r\n/Widths [278 667 ]\r\n/FontDescriptor " +
                            QByteArray::number(descriptor) + " 0 R /ToUnicode " + QByteArray::number(descriptor + 2) +
                            " 0 R\r\n>>\r\n"))
      << ObjectText(pdf, dictionary).toStdString();

  // The program: "true", 12 tables sorted, checksums right, space an empty glyph.
  EXPECT_EQ(program.left(12), QByteArray("true\x00\x0C\x00\x80\x00\x03\x00\x40", 12));
  QByteArrayList tags;
  for (const SfntTable& t : SfntDirectory(program)) {
    tags << t.tag;
    EXPECT_EQ(t.checksum, TableChecksum(program.mid(t.offset, t.length))) << t.tag.toStdString();
    EXPECT_EQ(t.offset % 4, 0u);
  }
  EXPECT_EQ(tags.join(','), "cmap,cvt ,fpgm,glyf,head,hhea,hmtx,loca,maxp,name,post,prep");
  EXPECT_EQ(ReadU16(SfntTableData(program, "maxp"), 4), 3);
  const QByteArray loca = SfntTableData(program, "loca");
  EXPECT_EQ(ReadU16(loca, 2), ReadU16(loca, 4));  // the space (glyph 1 in code-unit order) is empty
  EXPECT_EQ(ReadU32(SfntTableData(program, "post"), 0), 0x00030000u);
  EXPECT_EQ(SfntTableData(program, "post").size(), 32);
  const QByteArray cmap = SfntTableData(program, "cmap");
  EXPECT_EQ(cmap.left(18), QByteArray("\x00\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x0C\x00\x00\x01\x06\x00\x00", 18));
  EXPECT_EQ(cmap[18 + 1], 1);  // code 1 (space) -> glyph 1
  EXPECT_EQ(cmap[18 + 2], 2);  // code 2 ("A") -> glyph 2
}

// Composite glyphs whose components are composite themselves are renumbered at every level.
TEST(PdfFonts, NestedCompositeGlyphsAreRenumbered) {
  for (int format : {0, 1}) {
    SCOPED_TRACE(format);
    QTemporaryDir dir;
    TPDFDocument doc;
    auto font = tinyFont(doc, dir.path(), {.indexToLocFormat = format});
    auto page = doc.Pages()->AddPage();
    page->SetFont(font, 10);
    page->BeginText();
    page->ShowText(QStringLiteral("CA"));
    page->EndText();
    const QByteArray pdf = doc.SaveToBytes();
    ASSERT_EQ(CheckStructure(pdf), QString());
    const int descriptor = FindObject(pdf, "/Type/FontDescriptor");
    EXPECT_TRUE(ObjectText(pdf, descriptor)
                    .contains("/FontName/AAAAAA+VixTest /Flags 4 /FontBBox [0 -100 1000 900] /ItalicAngle 0 "
                              "/FontWeight 400 /Ascent 800 /Descent -200 /AvgWidth 0 /MaxWidth 600 "));
    // Codes: A 1, C 2; "C" is platform glyph 3 beyond the two full metrics: advance 600.
    EXPECT_TRUE(pdf.contains("/FirstChar 1 /LastChar 2\r\n/Widths [600 600 ]"));
    const QByteArray program = StreamData(pdf, descriptor + 1);
    // New glyphs: 0, A 1, C 2, C's components 3 (platform 2) and 4 (platform 1), and 5 the
    // component of 3 (platform 1).
    EXPECT_EQ(ReadU16(SfntTableData(program, "maxp"), 4), 6);
    const QByteArray loca = SfntTableData(program, "loca"), glyf = SfntTableData(program, "glyf");
    auto glyph = [&](int g) {
      const uint32_t from = format ? ReadU32(loca, g * 4) : ReadU16(loca, g * 2) * 2u;
      const uint32_t to = format ? ReadU32(loca, g * 4 + 4) : ReadU16(loca, g * 2 + 2) * 2u;
      return glyf.mid(from, to - from);
    };
    EXPECT_EQ(glyph(0).size(), 0);
    EXPECT_EQ(ReadS16(glyph(1), 0), 1);
    EXPECT_EQ(ReadS16(glyph(2), 0), -1);
    EXPECT_EQ(ReadU16(glyph(2), 12), 3);
    EXPECT_EQ(ReadU16(glyph(2), 20), 4);
    EXPECT_EQ(ReadU16(glyph(3), 12), 5);
    EXPECT_EQ(ReadS16(glyph(4), 0), 1);
    EXPECT_EQ(ReadS16(glyph(5), 0), 1);
    EXPECT_EQ(SfntTableData(program, "hmtx").size(), 6 * 4);
    EXPECT_EQ(ReadU16(SfntTableData(program, "hhea"), 34), 6);
    if (format == 0) {
      EXPECT_EQ(loca.size() % 4, 0);
    }
  }
}

// A composite glyph that names itself is refused instead of walked for ever; the failed save
// closes the file and leaves the part written so far.
TEST(PdfFonts, CyclicCompositeGlyphIsRefused) {
  QTemporaryDir dir;
  TPDFDocument doc;
  auto font = tinyFont(doc, dir.path(), {.cyclicComposite = true});
  auto page = doc.Pages()->AddPage();
  page->SetFont(font, 10);
  page->BeginText();
  page->ShowText(QStringLiteral("B"));
  page->EndText();
  const QString file = dir.filePath("partial.pdf");
  EXPECT_THROW_MSG(doc.SaveToFile(file), EPDFError,
                   vix::test::StartsWith(QStringLiteral("Composite glyphs nested too deep in ")));
  QFile partial(file);
  ASSERT_TRUE(partial.open(QIODevice::ReadOnly));
  EXPECT_TRUE(partial.readAll().startsWith("%PDF-1.5\r"));
  EXPECT_TRUE(QFile::remove(file));
}
