#pragma once
// TrueType fonts of the platform, embedded as subsets of at most 250 character codes. Each
// text goes whole into one subset (the most recently used one that can take its new
// characters, else a new one); the subset's codes are handed out in order of first use.
// A subset is written (font descriptor, font program, ToUnicode map, font dictionary) when
// the first page that uses it is written.
#include <memory>
#include <vector>

#include "pdf/font.h"
#include "pdf/ttface.h"

namespace vix::pdf {

class TPDFTrueTypeFont;

class TPDFTrueTypeFontSubset : public IPDFFontSubset {
 public:
  TPDFTrueTypeFontSubset(TPDFBaseDocument* document, TPDFTrueTypeFont* font, uint16_t number);
  ~TPDFTrueTypeFontSubset() override;
  TPDFInternalStr ResourceName() const override;
  bool CanAdd(const std::vector<char16_t>& codes) override;
  TPDFInternalStr EncodeSubset(const QString& text, const std::vector<char16_t>& codes) override;
  // "AAAAAA+PostScriptName" for subset 1, "AAAAAB+..." for 2, "AAAABA+..." for 27.
  QByteArray BaseFontName() const;
  uint16_t Number() const { return number_; }
  // Code units of the subset in ascending order.
  const std::vector<char16_t>& Chars() const { return chars_; }
  uint8_t CodeOf(char16_t unit) const { return codeOf_[unit]; }
  void WriteObject(TPDFOutput& out) override;

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  TPDFTrueTypeFont* font_;
  uint16_t number_;
  uint16_t counter_ = 0;
  std::vector<uint8_t> codeOf_;                         // by code unit; 0 = not in the subset
  std::vector<char16_t> chars_;                         // ascending
  std::vector<uint16_t> widthOfCode_;                   // advance (font units) by code - 1, set while writing
  std::vector<std::shared_ptr<TPDFBaseObject>> parts_;  // descriptor, program, ToUnicode
};

class TPDFTrueTypeFont : public IPDFFont {
 public:
  // Opens the platform font; EPDFError as TTrueTypeFace::Open.
  TPDFTrueTypeFont(TPDFBaseDocument* document, QByteArray prefix, const QString& faceName, TFontStyles style);
  // A font over an already opened face (tests).
  TPDFTrueTypeFont(TPDFBaseDocument* document, QByteArray prefix, const QString& faceName, TFontStyles style,
                   std::unique_ptr<TTrueTypeFace> face);
  ~TPDFTrueTypeFont() override;
  // Whether the font's licence allows embedding (OS/2 restricted-licence bit clear).
  bool CanEmbed() const override;
  QString Name() const override { return faceName_; }
  TFontStyles Style() const override { return style_; }
  bool Equals(const IPDFFont& other) const override { return other.SameFace(faceName_, style_); }
  bool SameFace(const QString& faceName, TFontStyles style) const override;
  TPDFSize TextExtent(const QString& text, int size) override { return face_->TextExtent(text, size); }
  TPDFBaseDocument* Document() const override { return document_; }
  std::pair<TPDFInternalStr, IPDFFontSubset*> Encode(const QString& text) override;
  const QByteArray& Prefix() const { return prefix_; }
  TTrueTypeFace& Face() const { return *face_; }
  int SubsetCount() const { return int(subsets_.size()); }

 private:
  TPDFBaseDocument* document_;
  QByteArray prefix_;
  QString faceName_;
  TFontStyles style_;
  std::unique_ptr<TTrueTypeFace> face_;
  uint16_t subsetCounter_ = 0;
  std::vector<std::shared_ptr<TPDFTrueTypeFontSubset>> subsets_;  // most recently used last
  std::vector<char16_t> codes_;                                   // scratch of Encode
  // Texts encoded while the font has a single subset (reports print the same texts on every
  // page) with the bytes Encode answered, in slots picked by a hash of the text: with one
  // subset every later choice for them falls on it again and gives the same bytes.
  struct TEncoded {
    QString Text;
    TPDFInternalStr Bytes;
  };
  std::vector<TEncoded> encoded_;
};

}  // namespace vix::pdf
