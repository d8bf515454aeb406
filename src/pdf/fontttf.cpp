/*
 * Builds a small TrueType font out of selected glyphs of a larger face. BuildSubsetProgram copies
 * the outlines first, because the component glyphs found on the way decide how long hmtx and loca
 * become and which count hhea and maxp carry. A new glyph number is simply a position: glyph 0,
 * then chars[i] at i + 1, then the components in queue order, so glyf, hmtx and loca have to be
 * filled in that same order. The finished tables are then laid out behind a directory, padded to
 * four bytes.
 */
#include "pdf/fontttf.h"

#include <algorithm>

namespace vix::pdf {

// The sum wraps modulo 2^32. Five bytes 00 00 00 01 02 give 0x00000001 + 0x02000000 = 0x02000001.
uint32_t TableChecksum(const QByteArray& data) {
  uint32_t sum = 0;
  const qsizetype n = data.size();
  for (qsizetype i = 0; i < n; i += 4) {
    uint32_t word = 0;
    for (int k = 0; k < 4; ++k) word = (word << 8) | (i + k < n ? uchar(data[i + k]) : 0);
    sum += word;
  }
  return sum;
}

namespace {

constexpr int kMaxComponentDepth = 16;

struct Component {
  uint16_t platformGlyph;
  int depth;
};

// Numbers a component when its parent is copied but appends its outline later. The two agree
// because next_ and components_ advance together: queue entry k gets number firstComponentNumber +
// k. A component used by two glyphs is queued and copied twice.
class GlyfBuilder {
 public:
  GlyfBuilder(const TTrueTypeFace& face, uint32_t firstComponentNumber) : face_(face), next_(firstComponentNumber) {}

  // Appends the platform glyph (composite indexes renumbered) and answers its offset.
  uint32_t copy(uint16_t g, int depth) {
    const uint32_t offset = uint32_t(glyf_.size());
    const auto [from, length] = face_.GlyphLocation(g);
    // A glyph without an outline adds no bytes, so it shares its offset with the glyph after it
    // and loca shows length zero.
    if (length == 0) return offset;
    QByteArray bytes = face_.Glyf().mid(from, length);
    // A negative contour count marks a composite glyph.
    if (ReadS16(bytes, 0) < 0) renumber(bytes, depth);
    glyf_ += bytes;
    // The short loca format stores offset / 2, so an odd offset would lose its last bit.
    if (face_.IndexToLocFormat() == 0 && glyf_.size() % 2) glyf_ += '\0';
    return offset;
  }

  // Copies the queued components; copying one may queue its own components behind.
  void copyComponents() {
    // Indexed on purpose: copy can grow components_ inside the loop, which would invalidate
    // iterators.
    for (size_t i = 0; i < components_.size(); ++i)
      componentOffsets_.push_back(copy(components_[i].platformGlyph, components_[i].depth));
  }

  QByteArray glyf_;
  std::vector<Component> components_;
  std::vector<uint32_t> componentOffsets_;

 private:
  void renumber(QByteArray& bytes, int depth) {
    // Characters start at depth 0 and components are one deeper than their parent. The limit also
    // ends a glyph that contains itself, which would otherwise keep the queue growing.
    if (depth >= kMaxComponentDepth)
      throw EPDFError(QStringLiteral("Composite glyphs nested too deep in %1").arg(face_.FileName()));
    // The component records follow the contour count and four bounding box values, two bytes each.
    qsizetype p = 10;
    uint16_t flags = 0;
    do {
      if (p + 4 > bytes.size()) break;
      flags = ReadU16(bytes, p);
      const uint16_t component = ReadU16(bytes, p + 2);
      // next_ is wider than a glyph number so that passing 0xFFFF is noticed before the cast would
      // wrap it.
      if (next_ > 0xFFFF) throw EPDFError(QStringLiteral("Too many glyphs in a subset of %1").arg(face_.FileName()));
      WriteU16(bytes, p + 2, uint16_t(next_++));
      components_.push_back({component, depth + 1});
      // Steps over flags and glyph index, then the two arguments (words or bytes), then an
      // optional transform of one, two or four 2-byte values. Flags 0x0021 advance by 8 bytes and
      // announce another record.
      p += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008)
        p += 2;
      else if (flags & 0x0040)
        p += 4;
      else if (flags & 0x0080)
        p += 8;
    } while (flags & 0x0020);
  }

  const TTrueTypeFace& face_;
  uint32_t next_;
};

}  // namespace

// chars and codes run in parallel, so codes needs at least as many entries as chars.
TTTFSubsetProgram BuildSubsetProgram(const TTrueTypeFace& face, const std::vector<char16_t>& chars,
                                     const std::vector<uint8_t>& codes) {
  TTTFSubsetProgram result;
  const size_t n = chars.size();

  // glyf: glyph 0, the characters, then the components.
  GlyfBuilder glyf(face, uint32_t(n + 1));
  std::vector<uint16_t> platformGlyphs(n);
  std::vector<uint32_t> offsets(n);
  // Its offset is 0 by construction and is not kept. If glyph 0 is composite, its components lead
  // the queue.
  glyf.copy(0, 0);
  for (size_t i = 0; i < n; ++i) {
    platformGlyphs[i] = face.GlyphOf(chars[i]);
    offsets[i] = glyf.copy(platformGlyphs[i], 0);
  }
  glyf.copyComponents();
  result.ComponentCount = int(glyf.components_.size());
  const uint32_t glyfLength = uint32_t(glyf.glyf_.size());

  // hmtx: glyph 0's metric, each character's, each component's.
  QByteArray hmtx = face.Hmtx().left(4);
  uint16_t maxAdvance = 0;
  auto metric = [&](uint16_t g) {
    const auto [advance, lsb] = face.HMetric(g);
    AppendU16(hmtx, advance);
    AppendU16(hmtx, uint16_t(lsb));
    return advance;
  };
  for (size_t i = 0; i < n; ++i) {
    const uint16_t advance = metric(platformGlyphs[i]);
    result.Advances.push_back(advance);
    maxAdvance = std::max(maxAdvance, advance);
  }
  for (const Component& c : glyf.components_) metric(c.platformGlyph);
  // One count serves both hhea and maxp, since each glyph in hmtx has a full advance and bearing
  // pair.
  const uint16_t metrics = uint16_t(1 + n + glyf.components_.size());

  QByteArray hhea = face.Table("hhea");
  WriteU16(hhea, 10, maxAdvance);
  WriteU16(hhea, 34, metrics);

  // loca in the platform's offset format.
  const int format = face.IndexToLocFormat();
  if (format != 0 && format != 1)
    throw EPDFError(QStringLiteral("Unsupported indexToLocFormat: ") + QString::number(format));
  QByteArray loca;
  // Format 0 halves the offset to fit 16 bits: 300 is stored as 150.
  auto locaEntry = [&](uint32_t offset) {
    if (format == 1)
      AppendU32(loca, offset);
    else
      AppendU16(loca, uint16_t(offset / 2));
  };
  locaEntry(0);
  for (uint32_t o : offsets) locaEntry(o);
  for (uint32_t o : glyf.componentOffsets_) locaEntry(o);
  // loca has one entry more than there are glyphs; a glyph's length is the difference to the next
  // entry.
  locaEntry(glyfLength);
  if (format == 0 && loca.size() % 4) AppendU16(loca, 0);

  QByteArray maxp = face.Table("maxp");
  if (maxp.size() < 6) maxp.resize(6, '\0');
  WriteU16(maxp, 4, metrics);

  QByteArray post = face.Table("post").left(32);
  post.resize(32, '\0');
  // Version 3 declares that no glyph names follow, so the 32-byte header is the whole table.
  WriteU32(post, 0, 0x00030000);
  for (int o = 16; o < 32; o += 4) WriteU32(post, o, 0);

  // cmap: version 0, one Macintosh record, a format 0 subtable code -> new glyph.
  QByteArray cmap;
  AppendU16(cmap, 0);
  AppendU16(cmap, 1);
  AppendU16(cmap, 1);
  AppendU16(cmap, 0);
  // The subtable starts after the 4-byte header and one 8-byte record.
  AppendU32(cmap, 12);
  AppendU16(cmap, 0);
  // 262 is the 6-byte subtable header plus the 256-byte map.
  AppendU16(cmap, 262);
  AppendU16(cmap, 0);
  QByteArray map(256, '\0');
  // Codes not listed stay at glyph 0. The map holds one byte per code, so i + 1 must not exceed
  // 255.
  for (size_t i = 0; i < n; ++i) map[codes[i]] = char(i + 1);
  cmap += map;

  struct Table {
    const char* tag;
    QByteArray data;
  };
  // Kept in ascending tag order, as the table directory requires.
  std::vector<Table> tables = {{"cmap", cmap},
                               {"cvt ", face.Table("cvt ")},
                               {"fpgm", face.Table("fpgm")},
                               {"glyf", glyf.glyf_},
                               {"head", face.Table("head")},
                               {"hhea", hhea},
                               {"hmtx", hmtx},
                               {"loca", loca},
                               {"maxp", maxp},
                               {"name", face.Table("name")},
                               {"post", post},
                               {"prep", face.Table("prep")}};
  std::erase_if(tables, [](const Table& t) { return t.data.isEmpty(); });

  const uint16_t count = uint16_t(tables.size());
  // Finds the largest power of two not above count for the search fields. Twelve tables give power
  // 8 and log2 3, hence 128, 3 and 192 - 128 = 64.
  uint16_t power = 1, log2 = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  QByteArray& out = result.Program;
  out = "true";
  AppendU16(out, count);
  AppendU16(out, uint16_t(power * 16));
  AppendU16(out, log2);
  AppendU16(out, uint16_t(count * 16 - power * 16));
  const qsizetype directory = out.size();
  // Space for the directory is reserved first, because offsets are known only as the tables are
  // appended.
  out.append(QByteArray(count * 16, '\0'));
  for (size_t i = 0; i < tables.size(); ++i) {
    const Table& t = tables[i];
    const qsizetype entry = directory + qsizetype(i) * 16;
    out.replace(entry, 4, t.tag, 4);
    WriteU32(out, entry + 4, TableChecksum(t.data));
    // The current end is this table's start. It is a multiple of four: 12 + 16 * count at first,
    // and padded after each table. The recorded length leaves the padding out.
    WriteU32(out, entry + 8, uint32_t(out.size()));
    WriteU32(out, entry + 12, uint32_t(t.data.size()));
    out += t.data;
    while (out.size() % 4) out += '\0';
  }
  return result;
}

}  // namespace vix::pdf
