/*
 * Implements fonts that are named in the PDF but not embedded. Encode returns the text as a
 * literal string with the font itself as the subset to select, so no per-character state is kept.
 * Only measuring needs a real font file, opened on the first TextExtent call.
 */
#include "pdf/fontstd.h"

namespace vix::pdf {

namespace {
const char* const kFamilies[] = {"Courier", "Helvetica", "Times", "Symbol", "ZapfDingbats"};
// Indexed by family in step with kFamilies.
const char* const kMeasuringFaces[] = {"Liberation Mono", "Liberation Sans", "Liberation Serif", "Liberation Sans",
                                       "Liberation Sans"};
}  // namespace

TPDFStandard14Font::TPDFStandard14Font(TPDFBaseDocument* document, uint8_t family, TFontStyles style,
                                       QByteArray resourceName)
    : IPDFFontSubset(document),
      family_(family),
      style_(style & (fsBold | fsItalic)),
      resourceName_(std::move(resourceName)) {
  // Later code indexes both name tables with family_ unchecked and relies on this test.
  if (family > sfZapfDingbats) throw EPDFError(QStringLiteral("Unknown font family"));
}

TPDFStandard14Font::~TPDFStandard14Font() = default;

QString TPDFStandard14Font::FamilyName() const { return QString::fromLatin1(kFamilies[family_]); }

bool TPDFStandard14Font::Equals(const IPDFFont& other) const {
  auto* std = dynamic_cast<const TPDFStandard14Font*>(&other);
  return std && std->Matches(family_, style_);
}

TPDFSize TPDFStandard14Font::TextExtent(const QString& text, int size) {
  if (!measure_) measure_ = TTrueTypeFace::Open(QString::fromLatin1(kMeasuringFaces[family_]), style_);
  return measure_->TextExtent(text, size);
}

std::pair<TPDFInternalStr, IPDFFontSubset*> TPDFStandard14Font::Encode(const QString& text) {
  // Escaping comes before the outer parentheses are added, since those must stay bare as
  // delimiters.
  return {'(' + PDFEscape(ToCp1252(text)) + ')', this};
}

TPDFInternalStr TPDFStandard14Font::EncodeSubset(const QString&, const std::vector<char16_t>&) {
  throw EPDFError(QStringLiteral("This method shold be never called"));
}

// Bold italic Helvetica gives "Helvetica-BoldOblique" and plain Times gives "Times-Roman", while
// Symbol and ZapfDingbats keep the bare name whatever the style.
QByteArray TPDFStandard14Font::BaseFontName() const {
  QByteArray name = kFamilies[family_];
  const bool bold = style_ & fsBold, italic = style_ & fsItalic;
  if (family_ == sfCourier || family_ == sfHelvetica) {
    if (bold || italic) name += QByteArray("-") + (bold ? "Bold" : "") + (italic ? "Oblique" : "");
  } else if (family_ == sfTimes) {
    name += QByteArray("-") + (bold ? "Bold" : "") + (italic ? "Italic" : "") + (!bold && !italic ? "Roman" : "");
  }
  return name;
}

void TPDFStandard14Font::WriteBody(TPDFOutput& out) {
  out << "<</Type/Font /Subtype/Type1 /BaseFont/" + BaseFontName() + " /Encoding/WinAnsiEncoding >>\r\n";
}

}  // namespace vix::pdf
