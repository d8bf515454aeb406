#pragma once
// A TrueType font file of the platform, found by face name and style through fontconfig and
// read through FreeType: its raw tables, its Unicode character map, glyph locations, advance
// widths and the metrics a font descriptor needs. The glyph tables are read once and kept.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "pdf/pdf.h"

namespace vix::pdf {

// Big-endian readers over a table; reads past the end answer 0.
uint16_t ReadU16(const QByteArray& data, qsizetype offset);
int16_t ReadS16(const QByteArray& data, qsizetype offset);
uint32_t ReadU32(const QByteArray& data, qsizetype offset);
void WriteU16(QByteArray& data, qsizetype offset, uint16_t value);
void WriteU32(QByteArray& data, qsizetype offset, uint32_t value);
void AppendU16(QByteArray& data, uint16_t value);
void AppendU32(QByteArray& data, uint32_t value);

// Metrics in font units (Ascent, Descent, bounding box, widths) as the font's tables give them.
struct TTTFMetrics {
  int UnitsPerEm = 1000;
  int XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  int Ascent = 0, Descent = 0;
  int WinAscent = 0, WinDescent = 0;
  int AvgWidth = 0, MaxWidth = 0;
  double ItalicAngle = 0;  // degrees
  int Weight = 400;
  bool FixedPitch = false, Italic = false;
  uint16_t EmbeddingFlags = 0;  // OS/2 fsType
};

class TTrueTypeFace {
 public:
  ~TTrueTypeFace();
  TTrueTypeFace(const TTrueTypeFace&) = delete;
  TTrueTypeFace& operator=(const TTrueTypeFace&) = delete;

  // The platform's font for the face name and style (fontconfig substitutes as it does for
  // any program: "Arial" is Liberation Sans). EPDFError face + " is not a TrueType font!"
  // for a font without TrueType outlines; EPDFError "Font has no Unicode character map: " +
  // face when it has no usable Unicode map (subtables of other formats are skipped).
  static std::unique_ptr<TTrueTypeFace> Open(const QString& faceName, TFontStyles style);
  // The same from a font file (tests).
  static std::unique_ptr<TTrueTypeFace> OpenFile(const QString& fileName, const QString& faceName);

  // The raw table of a tag ("head"), empty when the font has none.
  QByteArray Table(const char* tag) const;
  const TTTFMetrics& Metrics() const { return metrics_; }
  const QString& FileName() const { return fileName_; }
  // The PostScript name (name id 6, platform 1), else the face name without blanks.
  const QByteArray& PostScriptName() const { return psName_; }
  int IndexToLocFormat() const { return indexToLocFormat_; }
  int NumberOfHMetrics() const { return numberOfHMetrics_; }

  // The glyph of a code unit (0 when the font has none).
  uint16_t GlyphOf(char16_t code) const;
  // Offset and length of a glyph in "glyf"; a length of 0 is an empty glyph.
  // "Unsupported indexToLocFormat: " + value for another offset format.
  std::pair<uint32_t, uint32_t> GlyphLocation(uint16_t glyph) const;
  const QByteArray& Glyf() const { return glyf_; }
  const QByteArray& Hmtx() const { return hmtx_; }
  // Advance width and left side bearing of a glyph in font units.
  std::pair<uint16_t, int16_t> HMetric(uint16_t glyph) const;
  // Advance width of a code unit's glyph (cached).
  uint16_t Advance(char16_t code);
  // The text's width and height in whole points at size points, measured as at 96 pixels
  // per inch: each advance rounded to whole pixels, the sum times 0.75, rounded.
  TPDFSize TextExtent(const QString& text, int size);

 private:
  TTrueTypeFace() = default;
  void load(const QString& faceName);
  struct Subtable {
    uint16_t platform, encoding, format;
    QByteArray data;  // the subtable from its format field on
  };
  struct Impl;
  std::unique_ptr<Impl> impl_;
  QString fileName_;
  QByteArray psName_;
  TTTFMetrics metrics_;
  int indexToLocFormat_ = 0;
  int numberOfHMetrics_ = 0;
  QByteArray loca_, glyf_, hmtx_;
  std::vector<Subtable> cmaps_;
  std::vector<uint16_t> advances_;  // by code unit; 0xFFFF = not yet known
};

}  // namespace vix::pdf
