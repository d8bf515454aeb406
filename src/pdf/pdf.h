#pragma once
// Shared vocabulary of the PDF writer: enumerations, the writer's exception, the paper
// table and the value formats every object writes (integers, colours, text strings, dates,
// rectangles). Every byte that reaches a file is built as single-byte text (QByteArray) and
// never depends on the machine's locale.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>

#include "lib/exception.h"

namespace vix::pdf {

// Single-byte text in code page 1252: operators, names, numbers, dictionaries.
using TPDFInternalStr = QByteArray;

// Every failure the writer reports itself.
class EPDFError : public vix::Exception {
 public:
  using Exception::Exception;
};

enum TPageOrientation : uint8_t { poPortrait = 0, poLandscape = 1 };
enum TStreamEncoding : uint8_t { seNone = 0, seFlate = 1, seASCIIHex = 2, seASCII85 = 3 };

// A platform colour: 0x00BBGGRR; 0x80000000 | index names a system colour.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;

// Font style bits that matter for a font's identity.
using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;

// A rectangle in whole points given as left, top, right, bottom (PDF user space: top > bottom).
struct TPDFRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TPDFRect&) const = default;
};
struct TPDFPoint {
  int X = 0, Y = 0;
  bool operator==(const TPDFPoint&) const = default;
};
struct TPDFSize {
  int Width = 0, Height = 0;
  bool operator==(const TPDFSize&) const = default;
};

// Paper sizes by index 0..6 ("Custom", "A7", "A6", "A5", "A4", "A3", "Letter").
constexpr int PaperSizeCount = 7;
QString PaperName(int paperSize);
QString OrientationName(TPageOrientation orientation);

// Millimetres to points (72 / 25.4 per millimetre).
double MMToPoints(double mm);
// Width and height in points of a paper size in an orientation. An orientation other than
// the two members raises EPDFError ("Unknown page orientation: " + its number for the width,
// "Tundmatu paberi orientatsioon!" for the height); an index outside 0..6 gives 0.
int PaperWidth(int paperSize, TPageOrientation orientation);
int PaperHeight(int paperSize, TPageOrientation orientation);

// Decimal integer, "-" for negatives.
TPDFInternalStr PDFInteger(int64_t value);
// Appends the decimal integer (no allocation beyond the target's growth).
void AppendInteger(QByteArray& out, int64_t value);
// A number with exactly two decimals and "." as separator (the rotated text matrix).
TPDFInternalStr PDFFixed2(double value);
// Red, green and blue fractions ".rrr .ggg .bbb", each (byte * 1000) div 256.
TPDFInternalStr PDFColorString(TColor color);
// One fraction of a colour byte: 0 -> ".000", 255 -> ".996".
TPDFInternalStr PDFColorComponent(uint8_t byte);
// The same written to `out` (4 characters); answers the position after them.
char* PutColorComponent(char* out, uint8_t byte);
// Resolves a platform colour (system colours included) to 0x00BBGGRR.
TColor ResolveColor(TColor color);
// Text of a literal string body outside content streams (document information, outline
// titles, annotation texts): single bytes when every character has the same byte in code
// page 1252 and in the PDFDocEncoding viewers read these strings with (ASCII, and U+00A1 to
// U+00FF but the soft hyphen: õ ä ö ü stay single bytes), else (and for an empty text)
// FE FF and UTF-16 big-endian; escaped for a literal string. (The bytes 0x80 to 0xA0 mean
// other characters in PDFDocEncoding: cp1252's "š" would be read as a dotless i.)
TPDFInternalStr PDFTextString(const QString& text);
// The text in UTF-16 big-endian, with the byte order mark FE FF when bom is set; escaped.
TPDFInternalStr PDFUnicodeString(const QString& text, bool bom = true);
// Backslash before every backslash and parenthesis byte.
TPDFInternalStr PDFEscape(const QByteArray& bytes);
// "(D:yyyymmddhhnnss" + zone + ")" for a local time whose zone bias (UTC minus local) is
// biasMinutes: no zone for 0, "+02'00'" for -120, "-05'00'" for 300.
TPDFInternalStr PDFDateString(const QDateTime& local, int biasMinutes);
// "[left bottom right top]".
TPDFInternalStr PDFRectString(const TPDFRect& rect);
// Whether every character has an exact form in code page 1252; fills bytes when it has.
bool ToCp1252Exact(const QString& text, QByteArray* bytes);
// The ordinary conversion: a character without a 1252 form becomes "?".
QByteArray ToCp1252(const QString& text);

// To the nearest whole number; a value halfway between two halves to even (2.5 -> 2, 3.5 -> 4).
int64_t RoundEven(double value);

}  // namespace vix::pdf
