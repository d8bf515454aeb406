/*
 * Builds a very small TrueType font in memory, table by table, and takes font programs apart again
 * into their tables. The options choose the character maps, the width of the glyph offsets and
 * whether a composite glyph refers to itself. Glyph sizes decide the offsets in "loca", and the
 * table sizes decide the offsets in the directory, so the data is put together first and its
 * position is worked out from it.
 */
#include "ttfbuild.h"

#include <QFile>
#include <vector>

#include "pdf/fontttf.h"
#include "pdf/ttface.h"

namespace vix::pdf::test {

namespace {

// Negative values are passed through uint16_t by the caller or cut to 16 bits here. A 32-bit field
// is given as two values, high half first: {1, 0} is version 1.0.
QByteArray u16s(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) AppendU16(out, uint16_t(v));
  return out;
}

}  // namespace

QByteArray TinyFont(const TinyFontOptions& o) {
  // Glyphs.
  QByteArray triangle = u16s({1, 0, 0, 100, 100, 2, 0}) + QByteArray("\x01\x01\x01", 3) +
                        u16s({0, 100, uint16_t(-50)}) + u16s({0, 0, 100});
  // The triangle has 14 + 3 + 12 = 29 bytes. The short form of "loca" stores half of each offset,
  // so every glyph has to start at an even one.
  triangle += '\0';  // even length
  // A composite made of one part, glyph 1. With cyclicComposite the part is glyph 2, which is this
  // glyph itself.
  const QByteArray single = u16s({uint16_t(-1), 0, 0, 100, 100, 0x0003, o.cyclicComposite ? 2 : 1, 0, 0});
  // Two parts: glyph 2 in place, then glyph 1 moved by 100. Bit 0x0020 in the first flags says
  // another part follows.
  const QByteArray nested = u16s({uint16_t(-1), 0, 0, 200, 100, 0x0023, 2, 0, 0, 0x0003, 1, 100, 0});
  const QByteArray glyf = triangle + single + nested;
  // Four glyphs need five offsets, as each one ends where the next begins: 0, 0, 30, 48, 74. Glyph
  // 0 is empty because its two offsets are equal.
  std::vector<uint32_t> offsets = {0, 0, uint32_t(triangle.size()), uint32_t(triangle.size() + single.size()),
                                   uint32_t(glyf.size())};
  QByteArray loca;
  for (uint32_t off : offsets) {
    if (o.indexToLocFormat == 1)
      AppendU32(loca, off);
    else
      AppendU16(loca, uint16_t(off / 2));
  }

  QByteArray head = u16s({1, 0, 1, 0}) + u16s({0, 0}) + u16s({0x5F0F, 0x3CF5}) + u16s({0, 1000});
  head += QByteArray(16, '\0');
  head += u16s({0, uint16_t(-100), 1000, 900, 0, 8, 2, o.indexToLocFormat, 0});
  QByteArray hhea = u16s({1, 0, 800, uint16_t(-200), 0, 600, 0, 0, 200, 1, 0, 0, 0, 0, 0, 0, 0, 2});
  QByteArray maxp = u16s({1, 0, 4, 3, 1, 6, 2, 2, 0, 0, 0, 0, 0, 0, 2, 2});
  // Two full pairs of width and left bearing, as the closing 2 in hhea says, then bearings alone
  // for glyphs 2 and 3, which share the last width of 600.
  QByteArray hmtx = u16s({500, 0, 600, 10, 20, 30});
  QByteArray post = u16s({3, 0, 0, 0, uint16_t(-100), 50, 0, 0}) + QByteArray(16, '\0');
  QByteArray name = u16s({0, 1, 18, 1, 0, 0, 6, 7, 0}) + "VixTest";

  // One segment maps 0x41 to 0x43 to glyphs 1 to 3 by adding 1 - 0x41. The closing segment 0xFFFF
  // plus 1 wraps to glyph 0.
  QByteArray format4 = u16s({4, 32, 0, 4, 4, 1, 0, 0x43, 0xFFFF, 0, 0x41, 0xFFFF, uint16_t(1 - 0x41), 1, 0, 0});
  QByteArray format6 = u16s({6, 12, 0, 0x41, 1, 1});
  std::vector<std::pair<QByteArray, QByteArray>> maps;  // record head, subtable
  if (o.format6Map) maps.push_back({u16s({1, 0}), format6});
  if (o.unicodeMap) maps.push_back({u16s({3, 1}), format4});
  QByteArray cmap = u16s({0, int(maps.size())});
  // Subtables start behind the 4-byte header and 8 bytes per record. With both maps the first is
  // at 20 and the second at 20 + 12 = 32.
  uint32_t at = 4 + 8 * uint32_t(maps.size());
  QByteArray bodies;
  for (auto& [rec, sub] : maps) {
    cmap += rec;
    AppendU32(cmap, at + uint32_t(bodies.size()));
    bodies += sub;
  }
  cmap += bodies;

  const std::vector<std::pair<const char*, QByteArray>> tables = {{"cmap", cmap}, {"glyf", glyf}, {"head", head},
                                                                  {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca},
                                                                  {"maxp", maxp}, {"name", name}, {"post", post}};
  // The search fields follow from 8, the largest power of two within nine tables: 8 * 16 = 128,
  // log2 of 8 = 3, and 9 * 16 - 128 = 16. A table count outside 8 to 15 needs other values.
  QByteArray out = u16s({1, 0, int(tables.size()), 128, 3, int(tables.size()) * 16 - 128});
  QByteArray data;
  const uint32_t base = uint32_t(12 + 16 * tables.size());
  for (auto& [tag, table] : tables) {
    out += QByteArray(tag, 4);
    AppendU32(out, TableChecksum(table));
    AppendU32(out, base + uint32_t(data.size()));
    // The length is recorded without the zero bytes that then bring data to a multiple of four, so
    // the next table starts aligned.
    AppendU32(out, uint32_t(table.size()));
    data += table;
    while (data.size() % 4) data += '\0';
  }
  return out + data;
}

// The options go into the name, so different fonts can lie in one folder: a Unicode map, no format
// 6 map and long offsets give "tiny101.ttf".
QString WriteTinyFont(const QString& folder, const TinyFontOptions& options) {
  const QString path =
      folder +
      QStringLiteral("/tiny%1%2%3.ttf").arg(options.unicodeMap).arg(options.format6Map).arg(options.indexToLocFormat);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(TinyFont(options));
  return path;
}

// The table count is at byte 4, and the records of 16 bytes follow the 12-byte header: tag,
// checksum, offset, length.
std::vector<SfntTable> SfntDirectory(const QByteArray& program) {
  std::vector<SfntTable> tables;
  const int count = ReadU16(program, 4);
  for (int i = 0; i < count; ++i) {
    const qsizetype e = 12 + i * 16;
    tables.push_back({program.mid(e, 4), ReadU32(program, e + 4), ReadU32(program, e + 8), ReadU32(program, e + 12)});
  }
  return tables;
}

// Answers the table without its padding, or an empty array when the font has no such tag.
QByteArray SfntTableData(const QByteArray& program, const char* tag) {
  for (const SfntTable& t : SfntDirectory(program))
    if (t.tag == tag) return program.mid(t.offset, t.length);
  return {};
}

}  // namespace vix::pdf::test
