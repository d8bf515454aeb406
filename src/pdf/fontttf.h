#pragma once
// The font program embedded for a TrueType subset: a complete small TrueType font with only
// the subset's glyphs (glyph 0, the characters in ascending code-unit order, then the
// component glyphs of composites, renumbered at every nesting level), new "cmap" (one byte
// Macintosh map: subset code -> glyph), "glyf", "loca", "hmtx", adjusted "hhea", "maxp",
// "post", and the other tables copied.
#include <QByteArray>
#include <vector>

#include "pdf/ttface.h"

namespace vix::pdf {

struct TTTFSubsetProgram {
  QByteArray Program;
  // Advance width (font units) of each character, in the order given.
  std::vector<uint16_t> Advances;
  int ComponentCount = 0;
};

// Builds the program for the characters (ascending code units) with their subset codes
// (1..250). Throws "Unsupported indexToLocFormat: " + value, and EPDFError for composite
// glyphs nested deeper than 16 levels.
TTTFSubsetProgram BuildSubsetProgram(const TTrueTypeFace& face, const std::vector<char16_t>& chars,
                                     const std::vector<uint8_t>& codes);

// The standard TrueType table checksum (big-endian 32-bit words, the last padded with zeros).
uint32_t TableChecksum(const QByteArray& data);

}  // namespace vix::pdf
