#pragma once
// The standard PDF fonts (Courier, Helvetica, Times, Symbol, ZapfDingbats), used without
// embedding; text is written in code page 1252 as a literal string. A standard font is its
// own subset. Widths are measured with the metric-compatible Liberation fonts (Mono, Sans,
// Serif); Symbol and ZapfDingbats are measured with Liberation Sans.
#include <memory>

#include "pdf/font.h"
#include "pdf/ttface.h"

namespace vix::pdf {

enum TPDFStandardFamily : uint8_t { sfCourier = 0, sfHelvetica = 1, sfTimes = 2, sfSymbol = 3, sfZapfDingbats = 4 };

class TPDFStandard14Font : public IPDFFontSubset, public IPDFFont {
 public:
  // EPDFError "Unknown font family" for a family outside 0..4.
  TPDFStandard14Font(TPDFBaseDocument* document, uint8_t family, TFontStyles style, QByteArray resourceName);
  ~TPDFStandard14Font() override;
  bool CanEmbed() const override { return true; }
  QString Name() const override { return FamilyName(); }
  TFontStyles Style() const override { return style_; }
  bool Equals(const IPDFFont& other) const override;
  bool SameFace(const QString&, TFontStyles) const override { return false; }
  TPDFSize TextExtent(const QString& text, int size) override;
  TPDFBaseDocument* Document() const override { return IPDFFontSubset::Document(); }
  std::pair<TPDFInternalStr, IPDFFontSubset*> Encode(const QString& text) override;

  TPDFInternalStr ResourceName() const override { return resourceName_; }
  bool CanAdd(const std::vector<char16_t>& codes) override { return codes.empty() || codes.back() <= 255; }
  // Never used for a standard font: EPDFError "This method shold be never called".
  TPDFInternalStr EncodeSubset(const QString& text, const std::vector<char16_t>& codes) override;

  uint8_t Family() const { return family_; }
  QString FamilyName() const;
  // "Courier-BoldOblique", "Times-Roman", "Helvetica", ...
  QByteArray BaseFontName() const;
  bool Matches(uint8_t family, TFontStyles style) const {
    return family == family_ && (style & (fsBold | fsItalic)) == style_;
  }

 protected:
  void WriteBody(TPDFOutput& out) override;

 private:
  uint8_t family_;
  TFontStyles style_;
  QByteArray resourceName_;
  std::unique_ptr<TTrueTypeFace> measure_;
};

}  // namespace vix::pdf
