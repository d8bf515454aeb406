#include "pdf/ttface.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <QFile>
#include <algorithm>
#include <cmath>

namespace vix::pdf {

uint16_t ReadU16(const QByteArray& d, qsizetype o) {
  if (o < 0 || o + 2 > d.size()) return 0;
  return uint16_t((uchar(d[o]) << 8) | uchar(d[o + 1]));
}
int16_t ReadS16(const QByteArray& d, qsizetype o) { return int16_t(ReadU16(d, o)); }
uint32_t ReadU32(const QByteArray& d, qsizetype o) { return (uint32_t(ReadU16(d, o)) << 16) | ReadU16(d, o + 2); }
void WriteU16(QByteArray& d, qsizetype o, uint16_t v) {
  d[o] = char(v >> 8);
  d[o + 1] = char(v & 0xFF);
}
void WriteU32(QByteArray& d, qsizetype o, uint32_t v) {
  WriteU16(d, o, uint16_t(v >> 16));
  WriteU16(d, o + 2, uint16_t(v & 0xFFFF));
}
void AppendU16(QByteArray& d, uint16_t v) {
  d += char(v >> 8);
  d += char(v & 0xFF);
}
void AppendU32(QByteArray& d, uint32_t v) {
  AppendU16(d, uint16_t(v >> 16));
  AppendU16(d, uint16_t(v & 0xFFFF));
}

namespace {

// The program's FreeType library, made on first use.
FT_Library freeType() {
  struct Lib {
    FT_Library lib = nullptr;
    Lib() {
      if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    }
    ~Lib() {
      if (lib) FT_Done_FreeType(lib);
    }
  };
  static Lib lib;
  if (!lib.lib) throw EPDFError(QStringLiteral("FreeType could not be initialised"));
  return lib.lib;
}

// The font file and face index fontconfig picks for a family and style.
std::pair<QString, int> matchFont(const QString& family, TFontStyles style) {
  static const bool ready = FcInit();
  if (!ready) throw EPDFError(QStringLiteral("fontconfig could not be initialised"));
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcPatternAddInteger(pattern, FC_WEIGHT, style & fsBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, style & fsItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::pair<QString, int> found{QString(), 0};
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      found.first = QString::fromUtf8(reinterpret_cast<const char*>(file));
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.second = index;
    FcPatternDestroy(match);
  }
  return found;
}

uint32_t tagValue(const char* tag) {
  return (uint32_t(uchar(tag[0])) << 24) | (uint32_t(uchar(tag[1])) << 16) | (uint32_t(uchar(tag[2])) << 8) |
         uchar(tag[3]);
}

}  // namespace

struct TTrueTypeFace::Impl {
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

TTrueTypeFace::~TTrueTypeFace() = default;

std::unique_ptr<TTrueTypeFace> TTrueTypeFace::Open(const QString& faceName, TFontStyles style) {
  const auto [file, index] = matchFont(faceName, style);
  if (file.isEmpty()) throw EPDFError(faceName + QStringLiteral(" is not a TrueType font!"));
  std::unique_ptr<TTrueTypeFace> face(new TTrueTypeFace);
  face->impl_ = std::make_unique<Impl>();
  face->fileName_ = file;
  if (FT_New_Face(freeType(), QFile::encodeName(file).constData(), index, &face->impl_->face) != 0)
    face->impl_->face = nullptr;
  face->load(faceName);
  return face;
}

std::unique_ptr<TTrueTypeFace> TTrueTypeFace::OpenFile(const QString& fileName, const QString& faceName) {
  std::unique_ptr<TTrueTypeFace> face(new TTrueTypeFace);
  face->impl_ = std::make_unique<Impl>();
  face->fileName_ = fileName;
  if (FT_New_Face(freeType(), QFile::encodeName(fileName).constData(), 0, &face->impl_->face) != 0)
    face->impl_->face = nullptr;
  face->load(faceName);
  return face;
}

QByteArray TTrueTypeFace::Table(const char* tag) const {
  if (!impl_ || !impl_->face) return {};
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(impl_->face, tagValue(tag), 0, nullptr, &length) != 0 || length == 0) return {};
  QByteArray data(qsizetype(length), Qt::Uninitialized);
  if (FT_Load_Sfnt_Table(impl_->face, tagValue(tag), 0, reinterpret_cast<FT_Byte*>(data.data()), &length) != 0)
    throw EPDFError(QStringLiteral("Cannot read the table \"%1\" of %2").arg(QLatin1String(tag, 4), fileName_));
  return data;
}

void TTrueTypeFace::load(const QString& faceName) {
  const QString notTrueType = faceName + QStringLiteral(" is not a TrueType font!");
  if (!impl_->face || !FT_IS_SFNT(impl_->face)) throw EPDFError(notTrueType);
  glyf_ = Table("glyf");
  loca_ = Table("loca");
  const QByteArray head = Table("head"), hhea = Table("hhea");
  if (glyf_.isEmpty() || loca_.isEmpty() || head.size() < 54 || hhea.size() < 36) throw EPDFError(notTrueType);
  hmtx_ = Table("hmtx");
  indexToLocFormat_ = ReadS16(head, 50);
  numberOfHMetrics_ = ReadU16(hhea, 34);
  if (numberOfHMetrics_ == 0 || hmtx_.size() < numberOfHMetrics_ * 4) throw EPDFError(notTrueType);

  TTTFMetrics& m = metrics_;
  m.UnitsPerEm = ReadU16(head, 18) ? ReadU16(head, 18) : 1000;
  m.XMin = ReadS16(head, 36);
  m.YMin = ReadS16(head, 38);
  m.XMax = ReadS16(head, 40);
  m.YMax = ReadS16(head, 42);
  m.Ascent = ReadS16(hhea, 4);
  m.Descent = ReadS16(hhea, 6);
  m.MaxWidth = ReadU16(hhea, 10);
  m.WinAscent = m.Ascent;
  m.WinDescent = -m.Descent;
  const QByteArray os2 = Table("OS/2");
  if (os2.size() >= 78) {
    m.AvgWidth = ReadS16(os2, 2);
    m.Weight = ReadU16(os2, 4);
    m.EmbeddingFlags = ReadU16(os2, 8);
    m.WinAscent = ReadU16(os2, 74);
    m.WinDescent = ReadU16(os2, 76);
  }
  const QByteArray post = Table("post");
  if (post.size() >= 16) {
    m.ItalicAngle = int32_t(ReadU32(post, 4)) / 65536.0;
    m.FixedPitch = ReadU32(post, 12) != 0;
  }
  m.Italic = (ReadU16(head, 44) & 2) != 0 || m.ItalicAngle != 0;

  // PostScript name: name id 6 of platform 1 in a format 0 naming table.
  const QByteArray name = Table("name");
  if (ReadU16(name, 0) == 0) {
    const int count = ReadU16(name, 2), strings = ReadU16(name, 4);
    for (int i = 0; i < count && psName_.isEmpty(); ++i) {
      const qsizetype r = 6 + i * 12;
      if (ReadU16(name, r) == 1 && ReadU16(name, r + 6) == 6) {
        const int length = ReadU16(name, r + 8), offset = ReadU16(name, r + 10);
        psName_ = name.mid(strings + offset, length);
      }
    }
  }
  if (psName_.isEmpty()) psName_ = ToCp1252(faceName).replace(" ", "");

  // Character maps: formats 0 and 4 are read, other formats skipped; the Windows Unicode map
  // first, then the other Windows maps, then the rest.
  const QByteArray cmap = Table("cmap");
  if (ReadU16(cmap, 0) != 0) throw EPDFError(QStringLiteral("Expected cmap table version 0"));
  const int tables = ReadU16(cmap, 2);
  bool unicode = false;
  for (int i = 0; i < tables; ++i) {
    const uint16_t platform = ReadU16(cmap, 4 + i * 8), encoding = ReadU16(cmap, 6 + i * 8);
    const uint32_t offset = ReadU32(cmap, 8 + i * 8);
    const uint16_t format = ReadU16(cmap, offset);
    if (format != 0 && format != 4) continue;
    // The rest of the table: the 16-bit length of a large format 4 subtable may have wrapped.
    cmaps_.push_back({platform, encoding, format, cmap.mid(offset)});
    if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1))) unicode = true;
  }
  if (!unicode) throw EPDFError(QStringLiteral("Font has no Unicode character map: ") + faceName);
  auto rank = [](const Subtable& s) { return s.platform == 3 ? (s.encoding == 1 ? 0 : 1) : 2; };
  std::stable_sort(cmaps_.begin(), cmaps_.end(),
                   [&](const Subtable& a, const Subtable& b) { return rank(a) < rank(b); });
  advances_.assign(65536, 0xFFFF);
}

uint16_t TTrueTypeFace::GlyphOf(char16_t code) const {
  if (code == 0) return 0;
  for (const Subtable& s : cmaps_) {
    uint32_t glyph = 0;
    if (s.format == 0) {
      if (code < 256 && 6 + code < s.data.size()) glyph = uchar(s.data[6 + code]);
    } else {
      const QByteArray& d = s.data;
      const int segX2 = ReadU16(d, 6), segCount = segX2 / 2;
      // The first segment whose end code is at or above the code (end codes ascend).
      int lo = 0, hi = segCount;
      while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (ReadU16(d, 14 + mid * 2) < code)
          lo = mid + 1;
        else
          hi = mid;
      }
      if (lo < segCount) {
        const uint16_t start = ReadU16(d, 16 + segX2 + lo * 2);
        const int16_t delta = ReadS16(d, 16 + 2 * segX2 + lo * 2);
        const uint16_t rangeOffset = ReadU16(d, 16 + 3 * segX2 + lo * 2);
        if (start <= code) {
          if (rangeOffset == 0) {
            glyph = (code + delta) & 0xFFFF;
          } else {
            const qsizetype index = lo + rangeOffset / 2 + (code - start) - segCount;
            glyph = ReadU16(d, 16 + 4 * segX2 + index * 2);
            if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
          }
        }
      }
    }
    if (glyph != 0) return uint16_t(glyph);
  }
  return 0;
}

std::pair<uint32_t, uint32_t> TTrueTypeFace::GlyphLocation(uint16_t g) const {
  uint32_t from = 0, to = 0;
  if (indexToLocFormat_ == 1) {
    from = ReadU32(loca_, qsizetype(g) * 4);
    to = ReadU32(loca_, qsizetype(g) * 4 + 4);
  } else if (indexToLocFormat_ == 0) {
    from = uint32_t(ReadU16(loca_, qsizetype(g) * 2)) * 2;
    to = uint32_t(ReadU16(loca_, qsizetype(g) * 2 + 2)) * 2;
  } else {
    throw EPDFError(QStringLiteral("Unsupported indexToLocFormat: ") + QString::number(indexToLocFormat_));
  }
  if (to <= from || to > uint32_t(glyf_.size())) return {from, 0};
  return {from, to - from};
}

std::pair<uint16_t, int16_t> TTrueTypeFace::HMetric(uint16_t g) const {
  if (g < numberOfHMetrics_) return {ReadU16(hmtx_, g * 4), ReadS16(hmtx_, g * 4 + 2)};
  return {ReadU16(hmtx_, (numberOfHMetrics_ - 1) * 4),
          ReadS16(hmtx_, qsizetype(numberOfHMetrics_) * 4 + (g - numberOfHMetrics_) * 2)};
}

uint16_t TTrueTypeFace::Advance(char16_t code) {
  uint16_t& a = advances_[code];
  if (a == 0xFFFF) a = HMetric(GlyphOf(code)).first;
  return a;
}

TPDFSize TTrueTypeFace::TextExtent(const QString& text, int size) {
  const int64_t ppem = RoundEven(size * 96.0 / 72.0);
  const int64_t upem = metrics_.UnitsPerEm;
  int64_t pixels = 0;
  for (QChar ch : text) pixels += (Advance(ch.unicode()) * ppem * 2 + upem) / (2 * upem);
  const int64_t height = ((metrics_.WinAscent + metrics_.WinDescent) * ppem * 2 + upem) / (2 * upem);
  return {int(RoundEven(pixels * 0.75)), int(RoundEven(height * 0.75))};
}

}  // namespace vix::pdf
