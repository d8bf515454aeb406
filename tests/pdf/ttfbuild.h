#pragma once
// A tiny TrueType font written byte by byte for the font tests: glyph 0 empty, glyph 1 a
// triangle, glyph 2 a composite of glyph 1, glyph 3 a composite of glyph 2 (itself composite)
// and glyph 1; "A" -> 1, "B" -> 2, "C" -> 3; two full horizontal metrics, so glyphs 2 and 3
// take the last advance. Its PostScript name is "VixTest".
#include <QByteArray>
#include <QString>

namespace vix::pdf::test {

struct TinyFontOptions {
  bool unicodeMap = true;  // a (3,1) format 4 subtable
  bool format6Map = true;  // a (1,0) format 6 subtable
  int indexToLocFormat = 0;
  bool cyclicComposite = false;  // glyph 2 names itself as its component
};

QByteArray TinyFont(const TinyFontOptions& options = {});
// Writes the font into a file of the folder and answers its path.
QString WriteTinyFont(const QString& folder, const TinyFontOptions& options = {});

// Tables of a font program: tag -> (offset, length, checksum from the directory).
struct SfntTable {
  QByteArray tag;
  uint32_t checksum, offset, length;
};
std::vector<SfntTable> SfntDirectory(const QByteArray& program);
QByteArray SfntTableData(const QByteArray& program, const char* tag);

}  // namespace vix::pdf::test
