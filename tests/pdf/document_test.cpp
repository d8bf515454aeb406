// Whole documents: the file frame, cross-reference table and trailer, checked by our own
// structure checker and, where installed, by qpdf and poppler's pdftotext.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "pdf/annotation.h"
#include "pdf/doc.h"
#include "pdf/fontstd.h"
#include "pdf/qt/qimageloader.h"
#include "pdfcheck.h"
#include "support/expect_throw.h"

using namespace vix::pdf;
using namespace vix::pdf::test;

namespace {

// A constant time at 7200 seconds east of UTC makes the creation date predictable:
// D:20261201083000+02'00'.
QDateTime fixedClock() { return QDateTime(QDate(2026, 12, 1), QTime(8, 30, 0), Qt::OffsetFromUTC, 7200); }

// A file that cannot be opened reads as empty, so the caller cannot tell it from an empty file.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Pins the smallest document byte for byte: object 1 is the information, 2 the page tree and 3 the
// catalog.
TEST(PdfDocument, EmptyDocumentIsAValidFile) {
  TPDFDocument doc;
  doc.SetClock(fixedClock);
  const QByteArray pdf = doc.SaveToBytes();
  EXPECT_EQ(CheckStructure(pdf), QString());
  EXPECT_TRUE(pdf.startsWith("%PDF-1.5\r%\x80\xA9\xF7\r\n%Created with VIX.PDF 0.2"));
  EXPECT_EQ(ObjectText(pdf, 1),
            "1 0 obj\r\n<</CreationDate (D:20261201083000+02'00')\r\n/Producer(VIX.PDF 0.2)\r\n>>\r\nendobj");
  EXPECT_EQ(ObjectText(pdf, 2), "2 0 obj <<\r\n/Type/Pages\r\n/Count 0\r\n/Kids []\r\n>>\r\nendobj");
  EXPECT_EQ(ObjectText(pdf, 3), "3 0 obj\r\n<</Type/Catalog /Pages 2 0 R>>\r\nendobj");
  // Four entries for three objects: entry 0 is the head of the free list, which has no object.
  EXPECT_TRUE(pdf.contains("xref\r\n0 4\r\n0000000000 65535 f\r\n"));
  // The back-reference \1 demands that both halves of the ID are equal, while their value and the
  // startxref offset stay open. The final $ lets nothing but a closing line break follow %%EOF.
  static const QRegularExpression trailer(QStringLiteral(
      "trailer\r\n<<\r\n/Size 4\r\n/Root 3 0 R\r\n/Info 1 0 R\r\n/ID \\[<([0-9A-F]{32})> <\\1>\\]\r\n>>\r\n"
      "startxref\r\n\\d+\r\n%%EOF$"));
  // Latin-1 turns each byte into one character, so the binary bytes of the file cannot upset the
  // match.
  EXPECT_TRUE(trailer.match(QString::fromLatin1(pdf)).hasMatch()) << pdf.right(200).toStdString();
  // A document can be saved only once; a second call throws instead of writing the objects again.
  EXPECT_THROW_MSG(doc.SaveToBytes(), EPDFError, "The document is already saved");
}

TEST(PdfDocument, InformationAndPageFrames) {
  TPDFDocument doc;
  doc.SetClock(fixedClock);
  doc.DocumentInfo()->SetTitle(QStringLiteral("  Graafik (detsember)  "));
  doc.DocumentInfo()->SetAuthor(QString::fromUtf8("Čapek"));
  doc.DocumentInfo()->Keywords() << QStringLiteral("a") << QStringLiteral("b");
  doc.SetPageMode(1);
  // Both pages are added before anything is drawn, and the file numbers them 3 and 4, with the
  // first page's content stream after them as 5.
  auto page = doc.Pages()->AddPage();
  auto blank = doc.Pages()->AddPage();
  blank->SetCropBox({10, 20, 10, 5});  // left equals right: not written
  // On the 595 by 842 page these margins become the crop box 10 10 585 832, since 595 - 10 = 585
  // and 842 - 10 = 832.
  page->SetMargins({10, 10, 10, 10});
  page->Rectangle(0, 0, 10, 10);
  const QByteArray pdf = doc.SaveToBytes();
  ASSERT_EQ(CheckStructure(pdf), QString());
  const QByteArray info = ObjectText(pdf, 1);
  EXPECT_TRUE(
      info.contains("/Author(\xFE\xFF\x01\x0C\x00"
                    "a\x00p\x00"
                    "e\x00k)\r\n/Title(Graafik \\(detsember\\))\r\n"));
  EXPECT_TRUE(
      info.contains(QByteArray("/Keywords(\xFE\xFF\x00"
                               "a\x00;\x00 \x00"
                               "b)>>",
                               17)));
  EXPECT_EQ(ObjectText(pdf, 2), "2 0 obj <<\r\n/Type/Pages\r\n/Count 2\r\n/Kids [3 0 R 4 0 R ]\r\n>>\r\nendobj");
  EXPECT_EQ(ObjectText(pdf, 3),
            "3 0 obj <<\r\n/Type/Page /Parent 2 0 R\r\n/MediaBox [0 0 595 842]\r\n/CropBox [10 10 585 832]\r\n"
            "/Resources<<>>\r\n/Contents 5 0 R\r\n>>\r\nendobj");
  EXPECT_TRUE(ObjectText(pdf, 5).startsWith("5 0 obj\r\n<< /Length "));
  // DL is the length before compression: "0 0 10 10 re" has 12 characters and the line end 2,
  // which makes 14.
  EXPECT_TRUE(ObjectText(pdf, 5).contains(" /Filter/FlateDecode /DL 14\r\n>>\r\nstream\r\n"));
  EXPECT_EQ(StreamData(pdf, 5), "0 0 10 10 re\r\n");
  // A page without drawing has no content stream.
  EXPECT_EQ(ObjectText(pdf, 4),
            "4 0 obj <<\r\n/Type/Page /Parent 2 0 R\r\n/MediaBox [0 0 595 842]\r\n/Resources<<>>\r\n>>\r\nendobj");
  // The 1 given to SetPageMode comes out as UseOutlines.
  EXPECT_TRUE(pdf.contains("<</Type/Catalog /Pages 2 0 R /PageMode/UseOutlines>>"));
}

TEST(PdfDocument, SaveToFileClosesTheFileAndReportsACreateFailure) {
  QTemporaryDir dir;
  TPDFDocument doc;
  // The folder "missing" does not exist, so the file cannot be created in it.
  EXPECT_THROW_MSG(doc.SaveToFile(dir.filePath("missing/x.pdf")), EPDFError,
                   vix::test::StartsWith(QStringLiteral("Cannot create file")));
  TPDFDocument second;
  second.Pages()->AddPage()->Line(0, 0, 10, 10);
  second.SaveToFile(dir.filePath("a.pdf"));
  // The document is still alive here, so the file is complete because SaveToFile finished it, not
  // because a destructor ran.
  EXPECT_EQ(CheckStructure(readFile(dir.filePath("a.pdf"))), QString());
}

// A document big enough to have its pages' contents compressed on other threads, while it
// is drawn (a page's head once the next page is drawn on) and as it is written: each page's
// stream reads back as that page's own drawing, whatever was added after its head (a footer
// on every page, most of the first page's drawing), and the file stays sound.
TEST(PdfDocument, ManyPagesCompressedTogetherReadBackEachPage) {
  TPDFDocument doc;
  doc.SetClock(fixedClock);
  std::vector<IPDFPage> pages;
  for (int k = 0; k < 120; ++k) {
    pages.push_back(doc.Pages()->AddPage());
    // The coordinates depend on the page, so exchanged streams would show up: row 1 runs from (0,
    // 1) to (500, 3) on the first page and from (8, 1) to (492, 4) on the ninth.
    for (int row = 0; row < 150; ++row) pages.back()->Line(k, row, 500 - k, row * 3 + k % 7);
  }
  for (const IPDFPage& page : pages) page->Rectangle(10, 10, 100, 12);
  for (int row = 0; row < 150; ++row) pages[0]->Line(row, 1, 2, 3);
  // The expected bytes are collected before saving, so the comparison below does not rest on what
  // the save leaves in the pages.
  std::vector<QByteArray> drawn;
  for (const IPDFPage& page : pages) drawn.push_back(page->ContentBytes());
  const QByteArray pdf = doc.SaveToBytes();
  ASSERT_EQ(CheckStructure(pdf), QString());
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const int number = int(pages[k]->ContentStream()->ObjectNumber());
    ASSERT_EQ(StreamData(pdf, number), drawn[k]) << "page " << k + 1;
  }
  if (HaveTool(QStringLiteral("qpdf"))) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("many.pdf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    // Closing flushes the buffered bytes; qpdf is a separate process and would otherwise find a
    // shortened file.
    file.close();
    QByteArray output;
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file.fileName()}, &output), 0)
        << output.data();
  }
}

// Estonian and Russian text in a TrueType subset, an outline, links, a note, a named
// destination, an image and an article thread, checked by every reader we have.
TEST(PdfDocument, FullDocumentPassesEveryChecker) {
  QTemporaryDir dir;
  const QString png = dir.filePath("logo.png");
  QImage picture(16, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(png));

  TPDFDocument doc;
  doc.SetImageLoader(std::make_shared<TQImageLoader>());
  doc.DocumentInfo()->SetTitle(QString::fromUtf8("Tööaja aruanne — Отчёт"));
  doc.DocumentInfo()->SetAuthor(QString::fromUtf8("Õie Šmidt"));
  doc.DocumentInfo()->SetSubject(QString::fromUtf8("Tööaeg õhtul"));
  // The same lines are drawn here and compared with pdftotext's output at the end. The parentheses
  // and the backslash have a meaning inside PDF strings, so they read back only if they are
  // escaped.
  const QStringList lines = {QString::fromUtf8("Töötaja: Õie Šmidt-Žukova, ülemus Ärni"),
                             QString::fromUtf8("Сотрудник: Иванов Пётр, смена ночная"),
                             QStringLiteral("Plain ASCII (with parentheses) \\ backslash")};
  auto first = doc.Pages()->AddPage();
  first->SetFont("Arial", 0, 12);
  first->BeginText();
  // PDF's y axis points up, so the lines go down the page at 780, 760 and 740.
  int y = 780;
  for (const QString& line : lines) {
    first->SetTextPosition(50, y, -1);
    first->ShowText(line);
    y -= 20;
  }
  first->EndText();
  first->SetFont("Arial", fsBold, 14);
  first->TextRect(QString::fromUtf8("Päis Заголовок"), 50, 700, haLeft, vaBaseline, {40, 720, 400, 690}, false);
  auto image = doc.AddImage(png, 1, 3);
  first->DrawImage(image, 400, 700, -1, -1);
  auto second = doc.Pages()->AddPage();
  // The standard font is used on the second page only, which keeps its text out of the extraction
  // of page 1 below.
  second->SetFont(doc.StandardFont(sfHelvetica, 0), 10);
  second->BeginText();
  second->SetTextPosition(50, 780, -1);
  second->ShowText(QStringLiteral("Standard font text"));
  second->EndText();
  second->Circle(300, 400, 50);
  second->PaintPath(ppStroke, frNonZero);

  auto dest = second->CreateDestination(dpEdge, dpEdge, dzKeep);
  dest->SetName("lk2");
  auto item = doc.Outlines()->AddItem(QString::fromUtf8("Esimene leht"), first.get(), 800);
  item->AddItem(QString::fromUtf8("Алам"), first.get(), 700);
  doc.Outlines()->Add(QStringLiteral("Teine"), dest);
  // Rectangles are given as left, top, right, bottom; with y growing upwards the top is the larger
  // number, here 790 over 770.
  first->AddLink(dest, {50, 790, 200, 770}, 0);
  first->AddURILink("https://example.com/a(b)", {50, 760, 200, 740}, 0);
  first->AddRemoteLink("other.pdf", "start", {50, 730, 200, 720}, 1);
  first->AddNote(QString::fromUtf8("Märkus"), {500, 800}, true);
  auto thread = doc.AddThread(first.get(), {40, 800, 300, 600}, QStringLiteral("Lugu"));
  thread->AddBead(second.get(), {40, 800, 300, 600});
  doc.SetMetadata("<?xpacket?>");
  const QString file = dir.filePath("full.pdf");
  doc.SaveToFile(file);

  const QByteArray pdf = readFile(file);
  ASSERT_EQ(CheckStructure(pdf), QString());
  const int metadata = FindObject(pdf, "/Type/Metadata/Subtype/XML>>");
  EXPECT_EQ(StreamData(pdf, metadata), "<?xpacket?>");
  EXPECT_TRUE(pdf.contains(" /Metadata " + QByteArray::number(metadata) + " 0 R>>"));
  // Subset tags are counted for each font separately, so the regular and the bold face both start
  // at AAAAAA.
  EXPECT_TRUE(pdf.contains("/BaseFont/AAAAAA+LiberationSans/FirstChar 1 "));
  EXPECT_TRUE(pdf.contains("/BaseFont/AAAAAA+LiberationSans-Bold/FirstChar 1 "));
  EXPECT_TRUE(
      pdf.contains(" 0 obj\r\n<</Type/Font /Subtype/Type1 /BaseFont/Helvetica /Encoding/WinAnsiEncoding >>\r\n"
                   "endobj\r\n"));
  EXPECT_TRUE(
      pdf.contains("/Type/XObject/Subtype/Image /Width 16 /Height 8 /BitsPerComponent 8 /ColorSpace /DeviceRGB"));
  const QByteArray pageText = ObjectText(pdf, int(first->ObjectNumber()));
  // Skips the 10 characters of "/Contents " and takes the first word after them, so "/Contents 12
  // 0 R" gives 12.
  const int content = pageText.mid(pageText.indexOf("/Contents ") + 10, 8).split(' ').first().toInt();
  // Drawn with -1 for width and height, the picture gets its size from its pixels at three
  // quarters of a point each: 16 by 8 becomes 12 by 6.
  EXPECT_TRUE(StreamData(pdf, content).contains("q 12 0 0 6 400 700 cm /" + image->ResourceName() + " Do Q\r\n"));
  EXPECT_TRUE(pageText.contains("/XObject<</" + image->ResourceName() + ' ' + image->Reference() + ">>"));

  // Skipping leaves the test at this point, so without qpdf the poppler checks below do not run
  // either; failures recorded above still count.
  if (!HaveTool(QStringLiteral("qpdf"))) GTEST_SKIP() << "qpdf is not installed";
  QByteArray output;
  EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &output), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("No syntax or stream encoding errors found")) << output.toStdString();

  // Finding pdftotext stands for pdfinfo too, as both are poppler tools.
  if (!HaveTool(QStringLiteral("pdftotext"))) GTEST_SKIP() << "pdftotext is not installed";
  // The information texts read back as they were given (single bytes and UTF-16 alike).
  ASSERT_EQ(RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file}, &output), 0);
  QMap<QString, QString> info;
  // Splits at the first colon only, so a value that contains colons itself, such as a time, stays
  // whole.
  for (const QString& line : QString::fromUtf8(output).split('\n'))
    info[line.section(':', 0, 0)] = line.section(':', 1).trimmed();
  EXPECT_EQ(info["Title"], QString::fromUtf8("Tööaja aruanne — Отчёт"));
  EXPECT_EQ(info["Author"], QString::fromUtf8("Õie Šmidt"));
  EXPECT_EQ(info["Subject"], QString::fromUtf8("Tööaeg õhtul"));
  // Both page limits are 1, so only the first page is extracted, and the closing "-" sends the
  // text to standard output.
  ASSERT_EQ(RunTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")},
                    &output),
            0)
      << output.toStdString();
  QStringList got = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
  // Trimming also strips the form feed that pdftotext puts after a page; the empty entry it leaves
  // is removed next.
  for (QString& g : got) g = g.trimmed();
  got.removeAll(QString());
  got.removeAll(QStringLiteral("\f"));
  // The heading comes last because it stands at 700, below the three lines.
  EXPECT_EQ(got, lines + QStringList{QString::fromUtf8("Päis Заголовок")});
}
