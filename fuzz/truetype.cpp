#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "fuzzcheck.h"
#include "lib/exception.h"
#include "pdf/doc.h"
#include "pdf/fonttt.h"
#include "pdf/fontttf.h"
#include "pdf/page.h"
#include "pdf/ttface.h"

// The TrueType reader of the PDF writer (TTrueTypeFace) and what the writer builds from it:
// the input is a font file. A font is opened or refused with EPDFError; an opened one
// locates every glyph of the probed characters inside its "glyf" table, and its subset
// program has every table inside the program and glyph offsets that ascend within its
// "glyf". A page of text in the font is written or refused with the writer's error.
namespace {

using namespace vix::pdf;

const QString kText = QString::fromUtf8(" !AZaz09~\u00A0\u00E9\u00F5\u00FF\u0160\u017E\u0416\u20AC\uFB01\uFFFD\uFFFF");

void CheckSubsetProgram(const TTrueTypeFace& face) {
  const std::vector<char16_t> chars = {u' ', u'A', u'a', u'\u00F5', u'\u20AC'};
  const std::vector<uint8_t> codes = {1, 2, 3, 4, 5};
  TTTFSubsetProgram subset;
  try {
    subset = BuildSubsetProgram(face, chars, codes);
  } catch (const vix::Exception&) {
    return;
  }
  FUZZ_CHECK(subset.Advances.size() == chars.size());
  const QByteArray& program = subset.Program;
  const int count = ReadU16(program, 4);
  FUZZ_CHECK(program.size() >= 12 + 16 * count);
  QByteArray glyf, loca;
  for (int i = 0; i < count; ++i) {
    const qsizetype entry = 12 + qsizetype(i) * 16;
    const uint32_t offset = ReadU32(program, entry + 8), length = ReadU32(program, entry + 12);
    FUZZ_CHECK(qsizetype(offset) + qsizetype(length) <= program.size());
    const QByteArray tag = program.mid(entry, 4);
    if (tag == "glyf") glyf = program.mid(offset, length);
    if (tag == "loca") loca = program.mid(offset, length);
  }
  // One offset per glyph and one after the last: glyph 0, the characters, the components.
  const qsizetype glyphs = 1 + qsizetype(chars.size()) + subset.ComponentCount;
  uint32_t previous = 0;
  for (qsizetype g = 0; g <= glyphs; ++g) {
    const uint32_t at = face.IndexToLocFormat() == 1 ? ReadU32(loca, g * 4) : uint32_t(ReadU16(loca, g * 2)) * 2;
    FUZZ_CHECK(at >= previous && at <= uint32_t(glyf.size()));
    previous = at;
  }
  FUZZ_CHECK(previous == uint32_t(glyf.size()));
}

void WritePage(std::unique_ptr<TTrueTypeFace> face) {
  TPDFDocument doc;
  doc.SetClock([] { return QDateTime(QDate(2024, 2, 1), QTime(12, 0)); });
  auto font = std::make_shared<TPDFTrueTypeFont>(&doc, "/F1_", QStringLiteral("Fuzz"), 0, std::move(face));
  try {
    auto page = doc.Pages()->AddPage();
    page->SetFont(font, 10);
    page->BeginText();
    page->ShowText(kText);
    page->EndText();
    FUZZ_CHECK(doc.SaveToBytes().startsWith("%PDF-"));
  } catch (const vix::Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const QString path =
      QDir::tempPath() + QStringLiteral("/vix-fuzz-truetype-") + QString::number(::getpid()) + QStringLiteral(".ttf");
  {
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size));
  }
  std::unique_ptr<TTrueTypeFace> face;
  try {
    face = TTrueTypeFace::OpenFile(path, QStringLiteral("Fuzz"));
  } catch (const EPDFError&) {
    QFile::remove(path);
    return 0;
  }
  QFile::remove(path);
  for (QChar c : kText) {
    const uint16_t glyph = face->GlyphOf(c.unicode());
    try {
      const auto [from, length] = face->GlyphLocation(glyph);
      FUZZ_CHECK(length == 0 || qsizetype(from) + qsizetype(length) <= face->Glyf().size());
    } catch (const EPDFError&) {
    }
    face->HMetric(glyph);
  }
  face->TextExtent(kText, 12);
  CheckSubsetProgram(*face);
  WritePage(std::move(face));
  return 0;
}
