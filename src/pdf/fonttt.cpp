/*
 * Turns texts into one-byte codes of embedded font subsets and writes those subsets out. Encode
 * finds a subset with room for all of a text's distinct code units, or opens a new one, and
 * EncodeSubset assigns the codes and returns the hexadecimal string. The characters gathered this
 * way decide what WriteObject puts into the font program, widths and ToUnicode map. Once a subset
 * is written its code table must not grow, so Encode then reuses it only for texts it already
 * covers.
 */
#include "pdf/fonttt.h"

#include <algorithm>

#include "pdf/fontttf.h"

namespace vix::pdf {

namespace {

// Codes run from 1 to at most 250, so they fit a uint8_t and leave 0 free to mean "not in the
// subset".
constexpr int kMaxCodes = 250;

// Pads with zeros but does not shorten: 0x61 with 4 digits gives "0061".
QByteArray hex2(unsigned v, int digits) { return QByteArray::number(v, 16).toUpper().rightJustified(digits, '0'); }

// PDF font metrics are in 1/1000 em: an advance of 1434 in a 2048-unit em becomes 700.
int64_t toThousandths(int64_t value, int unitsPerEm) { return RoundEven(value * 1000.0 / unitsPerEm); }

class TPDFFontFile2Object : public TPDFStreamObject {
 public:
  TPDFFontFile2Object(TPDFBaseDocument* document, QByteArray program) : TPDFStreamObject(document) {
    Data() = std::move(program);
  }

 protected:
  TPDFInternalStr ExtraEntries() override { return "/Length1 " + PDFInteger(Data().size()); }
};

class TPDFFontToUnicodeObject : public TPDFStreamObject {
 public:
  using TPDFStreamObject::TPDFStreamObject;
};

class TPDFFontDescriptorObject : public TPDFBaseObject {
 public:
  TPDFFontDescriptorObject(TPDFBaseDocument* document, QByteArray fontName, const TTTFMetrics& metrics,
                           std::shared_ptr<TPDFFontFile2Object> file)
      : TPDFBaseObject(document), fontName_(std::move(fontName)), m_(metrics), file_(std::move(file)) {}
  // The body refers to the font program, so the program is written along with the descriptor,
  // right after it.
  void WriteObject(TPDFOutput& out) override {
    TPDFBaseObject::WriteObject(out);
    file_->WriteObject(out);
  }

 protected:
  // Values in 1/1000 em from the font's own tables, the italic angle in degrees.
  void WriteBody(TPDFOutput& out) override {
    const int em = m_.UnitsPerEm;
    // PDF descriptor flags: 4 symbolic, 1 fixed pitch, 64 italic; an italic fixed-pitch face gives
    // 69.
    const int flags = 4 + (m_.FixedPitch ? 1 : 0) + (m_.Italic ? 64 : 0);
    const TPDFRect box{int(toThousandths(m_.XMin, em)), int(toThousandths(m_.YMax, em)),
                       int(toThousandths(m_.XMax, em)), int(toThousandths(m_.YMin, em))};
    out << "<</Type/FontDescriptor /FontName/" + fontName_ + " /Flags " + PDFInteger(flags) + " /FontBBox " +
               PDFRectString(box) + " /ItalicAngle " + PDFInteger(RoundEven(m_.ItalicAngle)) + " /FontWeight " +
               PDFInteger(m_.Weight) + " /Ascent " + PDFInteger(toThousandths(m_.Ascent, em)) + " /Descent " +
               PDFInteger(toThousandths(m_.Descent, em)) + " /AvgWidth " + PDFInteger(toThousandths(m_.AvgWidth, em)) +
               " /MaxWidth " + PDFInteger(toThousandths(m_.MaxWidth, em)) + " /FontFile2 " + file_->Reference() +
               ">>\r\n";
  }

 private:
  QByteArray fontName_;
  TTTFMetrics m_;
  std::shared_ptr<TPDFFontFile2Object> file_;
};

}  // namespace

namespace {
// Refills the caller's vector, which lets Encode reuse the capacity of codes_ from call to call.
// Works on UTF-16 units, so a surrogate pair counts as two codes.
void distinctCodes(const QString& text, std::vector<char16_t>& codes) {
  codes.assign(text.utf16(), text.utf16() + text.size());
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
}
}  // namespace

std::vector<char16_t> DistinctCodes(const QString& text) {
  std::vector<char16_t> codes;
  distinctCodes(text, codes);
  return codes;
}

// One entry for each possible char16_t, so lookups need no bounds check.
TPDFTrueTypeFontSubset::TPDFTrueTypeFontSubset(TPDFBaseDocument* document, TPDFTrueTypeFont* font, uint16_t number)
    : IPDFFontSubset(document), font_(font), number_(number), codeOf_(65536, 0) {}

TPDFTrueTypeFontSubset::~TPDFTrueTypeFontSubset() = default;

TPDFInternalStr TPDFTrueTypeFontSubset::ResourceName() const { return font_->Prefix() + PDFInteger(number_); }

QByteArray TPDFTrueTypeFontSubset::BaseFontName() const {
  QByteArray tag = "AAAA";
  tag += char('A' + (number_ - 1) / 26);
  tag += char('A' + (number_ - 1) % 26);
  return tag + '+' + font_->Face().PostScriptName();
}

bool TPDFTrueTypeFontSubset::CanAdd(const std::vector<char16_t>& codes) {
  // The first test avoids the scan when even all-new codes would fit. With 240 codes used and 12
  // asked for, room is 10; if 3 of them are already present, 9 are missing and the text still
  // fits.
  const int room = kMaxCodes - counter_;
  if (room >= int(codes.size())) return true;
  int missing = 0;
  for (char16_t c : codes)
    if (!codeOf_[c]) ++missing;
  return room >= missing;
}

// The codes must cover every unit of the text, because a unit without a code would come out as 00.
// In an empty subset "ba" arrives with codes a, b, which become 1 and 2, and the result is
// "<0201>".
TPDFInternalStr TPDFTrueTypeFontSubset::EncodeSubset(const QString& text, const std::vector<char16_t>& codes) {
  for (char16_t c : codes) {
    if (codeOf_[c]) continue;
    if (counter_ >= kMaxCodes) throw EPDFError(QStringLiteral("Font subset is full"));
    codeOf_[c] = uint8_t(++counter_);
    // Inserting in place keeps chars_ ascending although codes follow the order of arrival.
    chars_.insert(std::upper_bound(chars_.begin(), chars_.end(), c), c);
  }
  static const char kHex[] = "0123456789ABCDEF";
  QByteArray out(text.size() * 2 + 2, Qt::Uninitialized);
  char* p = out.data();
  *p++ = '<';
  for (QChar ch : text) {
    const uint8_t code = codeOf_[ch.unicode()];
    *p++ = kHex[code >> 4];
    *p++ = kHex[code & 15];
  }
  *p = '>';
  return out;
}

void TPDFTrueTypeFontSubset::WriteObject(TPDFOutput& out) {
  // Several pages can share a subset; later calls must not write it again.
  if (Written()) return;
  const TTrueTypeFace& face = font_->Face();
  std::vector<uint8_t> codes;
  for (char16_t c : chars_) codes.push_back(codeOf_[c]);
  TTTFSubsetProgram program = BuildSubsetProgram(face, chars_, codes);
  // Advances follow chars_, but /Widths must follow the codes. If a and b took codes 1 and 2 and A
  // later took 3, chars_ is A, a, b with codes 3, 1, 2, so the first advance goes to index 2.
  widthOfCode_.assign(counter_, 0);
  for (size_t i = 0; i < chars_.size(); ++i) widthOfCode_[codes[i] - 1] = program.Advances[i];

  auto file = std::make_shared<TPDFFontFile2Object>(Document(), std::move(program.Program));
  auto descriptor = std::make_shared<TPDFFontDescriptorObject>(Document(), BaseFontName(), face.Metrics(), file);
  auto toUnicode = std::make_shared<TPDFFontToUnicodeObject>(Document());
  QByteArray& map = toUnicode->Data();
  map =
      "%! \r\n/CIDInit/ProcSet findresource begin\r\n12 dict begin\r\nbegincmap\r\n/CIDSystemInfo<<\r\n"
      "/Registry (Adobe)\r\n/Ordering (UCS)\r\n/Supplement 0\r\n>> def\r\n/CMapName/Adobe-Identity-UCS def\r\n"
      "/CMapType 2 def\r\n1 begincodespacerange\r\n<00> <FF>\r\nendcodespacerange\r\n" +
      PDFInteger(qsizetype(chars_.size())) + " beginbfchar\r\n";
  // Maps each code back to its Unicode unit for text extraction and search; code 1 for "a" gives
  // "<01> <0061>".
  for (char16_t c : chars_) map += '<' + hex2(codeOf_[c], 2) + "> <" + hex2(c, 4) + ">\r\n";
  map += "endbfchar\r\nendcmap\r\nCMapName currentdict /CMap defineresource pop\r\nend\r\nend";
  // WriteBody takes the descriptor from index 0 and the map from index 2, so this order matters
  // and must be set before the font dictionary is written.
  parts_ = {descriptor, file, toUnicode};
  ObjectNumber();
  descriptor->WriteObject(out);
  toUnicode->WriteObject(out);
  TPDFBaseObject::WriteObject(out);
}

void TPDFTrueTypeFontSubset::WriteBody(TPDFOutput& out) {
  const int em = font_->Face().Metrics().UnitsPerEm;
  QByteArray text = "<</Type/Font /Subtype/TrueType /BaseFont/" + BaseFontName() + "/FirstChar 1 /LastChar " +
                    PDFInteger(counter_) + "\r\n/Widths [";
  // One width for each code from FirstChar 1 to LastChar, which equals counter_.
  for (uint16_t advance : widthOfCode_) text += PDFInteger(toThousandths(advance, em)) + ' ';
  text += "]\r\n/FontDescriptor " + parts_[0]->Reference() + " /ToUnicode " + parts_[2]->Reference() + "\r\n>>\r\n";
  out << text;
}

TPDFTrueTypeFont::TPDFTrueTypeFont(TPDFBaseDocument* document, QByteArray prefix, const QString& faceName,
                                   TFontStyles style)
    : TPDFTrueTypeFont(document, std::move(prefix), faceName, style, TTrueTypeFace::Open(faceName, style)) {}

TPDFTrueTypeFont::TPDFTrueTypeFont(TPDFBaseDocument* document, QByteArray prefix, const QString& faceName,
                                   TFontStyles style, std::unique_ptr<TTrueTypeFace> face)
    : document_(document),
      prefix_(std::move(prefix)),
      faceName_(faceName),
      style_(style & (fsBold | fsItalic)),
      face_(std::move(face)) {}

TPDFTrueTypeFont::~TPDFTrueTypeFont() = default;

bool TPDFTrueTypeFont::CanEmbed() const { return (face_->Metrics().EmbeddingFlags & 0x0002) == 0; }

bool TPDFTrueTypeFont::SameFace(const QString& faceName, TFontStyles style) const {
  return faceName == faceName_ && (style & (fsBold | fsItalic)) == style_;
}

std::pair<TPDFInternalStr, IPDFFontSubset*> TPDFTrueTypeFont::Encode(const QString& text) {
  TEncoded* slot = nullptr;
  // The cache holds only while there is one subset; with more, the same text could be placed in
  // another.
  if (subsets_.size() == 1) {
    constexpr std::size_t kSlots = 1024;
    std::uint32_t hash = 2166136261u;  // FNV-1a over the code units
    const ushort* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) hash = (hash ^ units[i]) * 16777619u;
    if (encoded_.empty()) encoded_.resize(kSlots);
    slot = &encoded_[hash % kSlots];
    // Empty Bytes marks an unused slot, as even an empty text encodes to "<>". The hash only picks
    // the slot; comparing the text rules out collisions.
    if (!slot->Bytes.isEmpty() && slot->Text == text) return {slot->Bytes, subsets_.front().get()};
  }
  std::vector<char16_t>& codes = codes_;
  distinctCodes(text, codes);
  // Checked before the search, since not even a new subset could take such a text.
  if (codes.size() > size_t(kMaxCodes))
    throw EPDFError(
        QStringLiteral("A text of more than %1 different characters does not fit into one font subset").arg(kMaxCodes));
  TPDFTrueTypeFontSubset* chosen = nullptr;
  for (size_t i = subsets_.size(); i-- > 0;) {
    // A subset already written takes no new codes.
    if (subsets_[i]->Written()) {
      bool all = true;
      for (char16_t c : codes) all = all && subsets_[i]->CodeOf(c);
      if (!all) continue;
    } else if (!subsets_[i]->CanAdd(codes)) {
      continue;
    }
    // Moves the chosen subset to the back, where the next search starts. Resource names are
    // unaffected because each subset keeps its own number.
    std::swap(subsets_[i], subsets_.back());
    chosen = subsets_.back().get();
    break;
  }
  if (!chosen) {
    subsets_.push_back(std::make_shared<TPDFTrueTypeFontSubset>(document_, this, ++subsetCounter_));
    chosen = subsets_.back().get();
    // Clearing destroys the slots, so the pointer into them must be dropped too.
    encoded_.clear();
    slot = nullptr;
  }
  TPDFInternalStr encoded = chosen->EncodeSubset(text, codes);
  if (slot) *slot = {text, encoded};  // still the only subset (a new one clears the slots)
  return {std::move(encoded), chosen};
}

}  // namespace vix::pdf
