/*
 * Turns numbers, colours, texts, dates and rectangles into the bytes PDF objects are made of, and
 * looks up paper sizes. The functions keep nothing between calls and build on each other: the text
 * forms end in PDFEscape, colours pass through ResolveColor before they are split into components,
 * and integers go through AppendInteger. The two tables are constant and reached only by checked
 * indexes.
 */
#include "pdf/pdf.h"

#include <array>
#include <charconv>
#include <cmath>

#include "lib/codepage.h"

namespace vix::pdf {

namespace {

// Edges in points, stored without an orientation; PaperWidth and PaperHeight choose which edge is
// which.
struct Paper {
  const char* name;
  int longSide;
  int shortSide;
};
// The position is the paper number callers pass, so reordering the rows changes the meaning of
// those numbers. A new row needs a higher PaperSizeCount.
constexpr std::array<Paper, PaperSizeCount> kPapers{{{"Custom", 0, 0},
                                                     {"A7", 298, 210},
                                                     {"A6", 421, 298},
                                                     {"A5", 595, 421},
                                                     {"A4", 842, 595},
                                                     {"A3", 1191, 842},
                                                     {"Letter", 791, 612}}};

// Default values of the Windows system colours (GetSysColor), indexed by COLOR_* number.
constexpr std::array<TColor, 31> kSystemColors{
    0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xF0F0F0, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xD4D0C8,
    0xD4D0C8, 0x808080, 0x6A240A, 0xFFFFFF, 0xF0F0F0, 0x808080, 0x808080, 0x000000, 0x808080, 0xFFFFFF, 0x404040,
    0xD4D0C8, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xF0CAA6, 0xF0E3C0, 0xFF9933, 0xF0F0F0};

}  // namespace

QString PaperName(int paperSize) {
  // An index outside the table gives a null string.
  return paperSize >= 0 && paperSize < PaperSizeCount ? QString::fromLatin1(kPapers[paperSize].name) : QString();
}

QString OrientationName(TPageOrientation orientation) {
  switch (orientation) {
    case poPortrait:
      return QStringLiteral("Portrait");
    case poLandscape:
      return QStringLiteral("Landscape");
  }
  // Reached for a value outside the enumeration; PaperWidth puts this number into its error
  // message.
  return QString::number(int(orientation));
}

double MMToPoints(double mm) { return mm * 2.8346456692913385826; }

int PaperWidth(int paperSize, TPageOrientation orientation) {
  // Checked before the index, so a wrong orientation raises even when the paper number is unknown
  // too.
  if (orientation != poPortrait && orientation != poLandscape)
    throw EPDFError(QStringLiteral("Unknown page orientation: ") + OrientationName(orientation));
  if (paperSize < 0 || paperSize >= PaperSizeCount) return 0;
  return orientation == poPortrait ? kPapers[paperSize].shortSide : kPapers[paperSize].longSide;
}

int PaperHeight(int paperSize, TPageOrientation orientation) {
  if (orientation != poPortrait && orientation != poLandscape)
    throw EPDFError(QStringLiteral("Tundmatu paberi orientatsioon!"));
  if (paperSize < 0 || paperSize >= PaperSizeCount) return 0;
  return orientation == poPortrait ? kPapers[paperSize].longSide : kPapers[paperSize].shortSide;
}

TPDFInternalStr PDFInteger(int64_t value) {
  QByteArray out;
  AppendInteger(out, value);
  return out;
}

void AppendInteger(QByteArray& out, int64_t value) {
  // The longest int64_t takes 20 characters. to_chars ignores the locale and writes no terminator,
  // so the length comes from the returned pointer.
  char buf[24];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, result.ptr - buf);
}

TPDFInternalStr PDFFixed2(double value) {
  // Whole hundredths, written by hand so that no locale can change the separator.
  int64_t hundredths = RoundEven(value * 100.0);
  QByteArray out;
  // The sign is written separately because the division below would lose it: -0.5 is -50
  // hundredths, whose whole part is 0, and must give "-0.50". A value that rounds to zero, such as
  // -0.001, gets no minus.
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  out += QByteArray::number(qlonglong(hundredths / 100));
  out += '.';
  const int frac = int(hundredths % 100);
  out += char('0' + frac / 10);
  out += char('0' + frac % 10);
  return out;
}

char* PutColorComponent(char* out, uint8_t byte) {
  // Dividing by 256 keeps the result below 1000, so three digits always do: 128 gives 500, written
  // ".500".
  const int v = (int(byte) * 1000) / 256;
  *out++ = '.';
  *out++ = char('0' + v / 100);
  *out++ = char('0' + v / 10 % 10);
  *out++ = char('0' + v % 10);
  return out;
}

TPDFInternalStr PDFColorComponent(uint8_t byte) {
  char text[4];
  return QByteArray(text, PutColorComponent(text, byte) - text);
}

TColor ResolveColor(TColor color) {
  // The high bit marks a system colour with its index in the low byte: 0x80000005 gives 0xFFFFFF.
  // An index past the table gives black.
  if (color & 0x80000000u) {
    const uint32_t index = color & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
  }
  // The top byte is dropped, so clNone comes out as white; a caller that means no colour must test
  // for it beforehand.
  return color & 0xFFFFFF;
}

TPDFInternalStr PDFColorString(TColor color) {
  const TColor c = ResolveColor(color);
  // Red is the lowest byte: 0x0000FF gives ".996 .000 .000".
  return PDFColorComponent(c & 0xFF) + ' ' + PDFColorComponent((c >> 8) & 0xFF) + ' ' +
         PDFColorComponent((c >> 16) & 0xFF);
}

bool ToCp1252Exact(const QString& text, QByteArray* bytes) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const int b = vix::lib::Cp1252Byte(ch.unicode());
    // The first character without a 1252 byte ends the search, and the caller's bytes stay as they
    // were. A null pointer just asks the question.
    if (b < 0) return false;
    out += char(b);
  }
  if (bytes) *bytes = std::move(out);
  return true;
}

QByteArray ToCp1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const int b = vix::lib::Cp1252Byte(ch.unicode());
    out += b < 0 ? '?' : char(b);
  }
  return out;
}

// Works on bytes and so must come after encoding: U+5C28 in UTF-16 is the bytes of a backslash and
// a parenthesis, and both need the prefix.
TPDFInternalStr PDFEscape(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

TPDFInternalStr PDFUnicodeString(const QString& text, bool bom) {
  QByteArray out;
  out.reserve(text.size() * 2 + 2);
  if (bom) out += "\xFE\xFF";
  for (QChar ch : text) {
    out += char(ch.unicode() >> 8);
    out += char(ch.unicode() & 0xFF);
  }
  return PDFEscape(out);
}

TPDFInternalStr PDFTextString(const QString& text) {
  bool single = !text.isEmpty();
  for (QChar ch : text) {
    const char16_t c = ch.unicode();
    // One character outside these ranges sends the whole text to UTF-16. Inside them each code
    // equals its Latin-1 byte, which is why toLatin1 loses nothing.
    single = single && (c < 0x80 || (c >= 0xA1 && c <= 0xFF && c != 0xAD));
  }
  return single ? PDFEscape(text.toLatin1()) : PDFUnicodeString(text, true);
}

TPDFInternalStr PDFDateString(const QDateTime& local, int biasMinutes) {
  const QDate d = local.date();
  const QTime t = local.time();
  auto two = [](int v) { return QByteArray::number(v).rightJustified(2, '0'); };
  QByteArray out = "(D:" + QByteArray::number(d.year()).rightJustified(4, '0') + two(d.month()) + two(d.day()) +
                   two(t.hour()) + two(t.minute()) + two(t.second());
  if (biasMinutes != 0) {
    // The bias is UTC minus local time, so its sign is the reverse of the one written: -330 gives
    // +05'30'.
    out += biasMinutes < 0 ? '+' : '-';
    const int a = std::abs(biasMinutes);
    out += QByteArray::number(a / 60).rightJustified(2, '0') + '\'';
    out += QByteArray::number(a % 60).rightJustified(2, '0') + '\'';
  }
  return out + ')';
}

TPDFInternalStr PDFRectString(const TPDFRect& r) {
  // PDF wants the lower left corner first, unlike the field order of TPDFRect.
  return '[' + PDFInteger(r.Left) + ' ' + PDFInteger(r.Bottom) + ' ' + PDFInteger(r.Right) + ' ' + PDFInteger(r.Top) +
         ']';
}

// nearbyint follows the current floating-point rounding mode; halves go to even only while that is
// the default, to nearest.
int64_t RoundEven(double value) { return int64_t(std::nearbyint(value)); }

}  // namespace vix::pdf
