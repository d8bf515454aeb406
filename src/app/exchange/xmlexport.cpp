/*
 * Writes register objects as XML elements. The TQORXMLWriter methods format single values, one
 * exporter class per register writes the fields of its objects, and CreateQORRegisterXMLExporter
 * picks that class by the GUID of the business class. Objects enter through AddBO, which first
 * lets Refer pass on the objects they point to; WriteBO then writes the fields and names those
 * objects by reference. A register with references therefore needs both methods to agree: what
 * WriteBO refers to, Refer should have passed on.
 */
#include "exchange/xmlexport.h"

#include <QIODevice>
#include <unordered_set>

#include "lib/exception.h"
#include "lib/format.h"
#include "model/bokalender.h"
#include "model/botnhmeetod.h"
#include "model/enums.h"
#include "model/registers.h"

namespace qor {

using vix::opf::TXMLSectionWriter;

// -- Element kinds ----------------------------------------------------------------------------

void TQORXMLWriter::WriteBoolElement(QIODevice& stream, const QString& tag, bool value) {
  TXMLSectionWriter::WriteTextElement(stream, tag, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TQORXMLWriter::WriteAmountElement(QIODevice& stream, const QString& tag, vix::Currency value) {
  // Hundredths from the four decimals, a half away from zero.
  const std::int64_t raw = value.raw;
  // raw counts ten-thousandths, so adding 50 before dividing by 100 rounds to hundredths: 12350
  // (1.2350) gives 124, 12349 gives 123. A negative value is negated first because integer
  // division cuts towards zero; -12350 thus gives -124, the mirror of the positive case.
  const std::int64_t cents = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
  const std::int64_t whole = cents / 100;
  const std::int64_t part = cents < 0 ? -cents % 100 : cents % 100;
  // A whole part of 0 carries no sign, so the minus is added by hand: raw -50 gives cents -1 and
  // the text "-0.01", while raw -49 rounds to 0 and gives "0.00". From -1.00 down, QString::number
  // writes the sign itself. Padding keeps 5 hundredths as "05".
  const QString text = (cents < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + u'.' +
                       QString::number(part).rightJustified(2, u'0');
  TXMLSectionWriter::WriteTextElement(stream, tag, text);
}

void TQORXMLWriter::WriteDigitsElement(QIODevice& stream, const QString& tag, std::int32_t value) {
  TXMLSectionWriter::WriteTextElement(stream, tag, QString::number(value));
}

namespace {

// The characters XML 1.0 (fifth edition) lets a name begin with, the colon left out: a name
// with a colon is a prefixed name to a reader of namespaces, whose prefix the file never binds.
bool IsNameStartChar(char32_t c) {
  // The gaps matter as much as the ranges: 0xD7 and 0xF7, for example, are the multiplication and
  // division signs, which are no letters.
  return (c >= U'A' && c <= U'Z') || c == U'_' || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0xD6) ||
         (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
         (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
         (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// The characters XML 1.0 lets a name go on with (the colon left out).
bool IsNameChar(char32_t c) {
  // Digits, hyphen, full stop and the combining marks are allowed only after the first character:
  // "A1" is a name, "1A" is not.
  return IsNameStartChar(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Checks whole code points, not UTF-16 units, since a character above 0xFFFF takes two units and
// its halves lie in none of the allowed ranges.
bool IsElementName(QStringView code) {
  if (code.isEmpty()) return false;
  for (qsizetype i = 0; i < code.size(); ++i) {
    // Taken before i moves past the second half of a pair, so a name that begins with a pair is
    // still tested by the rule for first characters.
    const bool first = i == 0;
    char32_t c = code[i].unicode();
    if (code[i].isHighSurrogate() && i + 1 < code.size() && code[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(code[i], code[i + 1]);
      ++i;
    } else if (code[i].isSurrogate()) {
      // Half a pair without its partner is no character and cannot be written as well-formed XML.
      return false;
    }
    if (!(first ? IsNameStartChar(c) : IsNameChar(c))) return false;
  }
  return true;
}

}  // namespace

// Returns the code unchanged or raises; it is never altered to fit, so an element name in the file
// is exactly the register's code. `what` and `name` serve only the message, to tell the user which
// record to correct.
QString TQORXMLWriter::ElementName(const QString& code, const QString& what, const QString& name) {
  if (!IsElementName(code))
    throw vix::Exception(what + QStringLiteral(" \"") + name + QStringLiteral("\": kood \"") + code +
                         QStringLiteral("\" ei sobi XML elemendi nimeks"));
  return code;
}

void TQORXMLWriter::SaveTooHValue(QIODevice& stream, const QString& tag, const ITootunnid& hours) {
  // No hours and a total of zero leave the element out altogether, so a reader must take a missing
  // tag as zero.
  if (!hours || hours->GetKokku() == 0) return;
  TXMLSectionWriter::WriteOpenTag(stream, tag);
  for (const TTootundideSumma::TTooHRec& rec : hours->Kirjed()) {
    // The kind supplies the element's name, so a record without one cannot be written. The value
    // is in minutes, not hours.
    if (rec.Minutid == 0 || !rec.Liik) continue;
    const QString code = rec.Liik->Kood();
    TXMLSectionWriter::WriteTextElement(stream, ElementName(code, QStringLiteral("Töötundide liik"), rec.Liik->Name()),
                                        QString::number(rec.Minutid));
  }
  TXMLSectionWriter::WriteCloseTag(stream, tag);
}

void TQORXMLWriter::WriteNormtunnid(QIODevice& stream, const QString& tag, const INormtunnid& norm) {
  // A missing norm writes no element, unlike a norm of zeros, which still opens and closes its
  // tag.
  if (!norm) return;
  TXMLSectionWriter::WriteOpenTag(stream, tag);
  TXMLSectionWriter::WriteIntElement(stream, QStringLiteral("normH"), norm->GetNormtunnid());
  TXMLSectionWriter::WriteIntElement(stream, QStringLiteral("algNorm"), norm->GetBaasNorm());
  TXMLSectionWriter::WriteIntElement(stream, QStringLiteral("lyh"), norm->GetNormiVahendavadMinutid());
  TXMLSectionWriter::WriteIntElement(stream, QStringLiteral("pyhLyh"), norm->GetPyhadeVahendus());
  TXMLSectionWriter::WriteIntElement(stream, QStringLiteral("puhkus"), norm->GetPuhkuseMinutid());
  TXMLSectionWriter::WriteIntElement(stream, QStringLiteral("haige"), norm->GetHaiguseMinutid());
  TXMLSectionWriter::WriteCloseTag(stream, tag);
}

// Only opens the element: the caller must close it with WriteCloseTag and the same tag. The tag
// goes into the text as given, so pass a fixed name or one checked by ElementName.
void TQORXMLWriter::WriteOpenIDTag(QIODevice& stream, const QString& tag, std::int32_t id) {
  TXMLSectionWriter::WriteText(stream,
                               u'<' + tag + QStringLiteral(" ID=\"") + QString::number(id) + QStringLiteral("\">"));
}

// -- The register records ---------------------------------------------------------------------

namespace {

// A register section whose objects may refer to others: Refer adds them (once per object,
// before the object itself, so a parent chain is listed from the top).
template <class T>
class TRegisterXML : public TBaseQORXMLExporter<T> {
 public:
  using TBaseQORXMLExporter<T>::TBaseQORXMLExporter;

  std::int32_t AddBO(const std::shared_ptr<T>& bo) override {
    // The object is entered in the set before Refer runs, so references that lead back to it do
    // not start Refer again and a circle of parents ends. A null object goes straight to the base
    // class, whose result is returned in every case.
    if (bo && referred_.insert(bo.get()).second) Refer(bo);
    return TBaseQORXMLExporter<T>::AddBO(bo);
  }

 protected:
  // Does nothing by default, for registers whose objects point to no others.
  virtual void Refer(const std::shared_ptr<T>&) {}
  void WriteNamed(QIODevice& s, vix::opf::TBaseNamedExBO& bo) {
    vix::opf::TXMLSectionWriter::WriteTextElement(s, QStringLiteral("nimi"), bo.Name());
    vix::opf::TXMLSectionWriter::WriteTextElement(s, QStringLiteral("kood"), bo.Kood());
  }

 private:
  // The addresses serve only to recognise an object and do not keep it alive. The objects must
  // outlive the exporter's use of them, or a new object at a reused address would pass for one
  // already referred.
  std::unordered_set<const T*> referred_;
};

using W = vix::opf::TXMLSectionWriter;

class TExporterXMLAmetBO final : public TRegisterXML<TBOAmet> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  // The parent is a position of the same register, so the chain climbs by itself: for C under B
  // under A, the order is A, B, C.
  void Refer(const IBOAmet& bo) override { Ref(bo->Parent()); }
  void WriteBO(QIODevice& s, const IBOAmet& bo) override {
    W::WriteTextElement(s, QStringLiteral("nimi"), bo->Name());
    W::WriteTextElement(s, QStringLiteral("kood"), bo->Kood());
    WriteRefElement(s, QStringLiteral("struktuur"), bo->Parent());
  }
};

class TExporterXMLAllyksusBO final : public TRegisterXML<TBOAllyksus> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  void Refer(const IBOAllyksus& bo) override { Ref(bo->Parent()); }
  void WriteBO(QIODevice& s, const IBOAllyksus& bo) override {
    W::WriteTextElement(s, QStringLiteral("nimi"), bo->Name());
    W::WriteTextElement(s, QStringLiteral("kood"), bo->Kood());
    W::WriteDateElement(s, QStringLiteral("alates"), bo->Alates());
    W::WriteDateElement(s, QStringLiteral("kuni"), bo->Kuni());
    WriteRefElement(s, QStringLiteral("struktuur"), bo->Parent());
  }
};

class TExporterXMLTasuliikBO final : public TRegisterXML<TBOTasuliik> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  void WriteBO(QIODevice& s, const IBOTasuliik& bo) override {
    WriteNamed(s, *bo);
    WriteBoolElement(s, QStringLiteral("yletunnid"), bo->Yletunnid());
  }
};

class TExporterXMLTooliikBO final : public TRegisterXML<TBOTooliik> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  // The pay type belongs to another register, so referring to a work type brings its pay type into
  // the export as well.
  void Refer(const IBOTooliik& bo) override { Ref(bo->Tasuliik()); }
  void WriteBO(QIODevice& s, const IBOTooliik& bo) override {
    WriteNamed(s, *bo);
    W::WriteTextElement(s, QStringLiteral("liik"), enumName(bo->Liik()).toString());
    // Start minute and length are written for tlVahetus alone; for the other kinds both elements
    // are absent rather than zero.
    if (bo->Liik() == tlVahetus) {
      W::WriteTextElement(s, QStringLiteral("algMinut"), QString::number(bo->AlgMinut()));
      W::WriteIntElement(s, QStringLiteral("kestus"), bo->Kestus());
    }
    WriteBoolElement(s, QStringLiteral("sys"), bo->Systeemne());
    WriteBoolElement(s, QStringLiteral("annabTooH"), bo->AnnabTooH());
    WriteBoolElement(s, QStringLiteral("vahendabNormH"), bo->VahendabNormH());
    WriteRefElement(s, QStringLiteral("tasuliik"), bo->Tasuliik());
  }
};

class TExporterXMLNormtundideMeetodBO final : public TRegisterXML<TBONormtundideMeetod> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  void WriteBO(QIODevice& s, const IBONormtundideMeetod& bo) override {
    W::WriteTextElement(s, QStringLiteral("nimi"), bo->Name());
    W::WriteTextElement(s, QStringLiteral("THkuulub"), enumName(bo->Meetod()).toString());
    // The calendar is given by its name, not by a reference, so no Refer is needed for it. Without
    // a calendar the element is left out.
    if (const IBOKalender kalender = bo->Kalender())
      W::WriteTextElement(s, QStringLiteral("kalender"), kalender->Name());
  }
};

class TExporterXMLTootundideMeetodBO final : public TRegisterXML<TBOTootundideMeetod> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  void Refer(const IBOTootundideMeetod& bo) override {
    const auto osad = bo->GetPaevaOsad();
    // A method is tied to hour kinds only through its day parts, so each part's kind is passed on.
    // A null list counts as one without parts.
    for (int i = 0; osad && i < osad->GetCount(); ++i) Ref(osad->GetItem(i)->Liik());
  }
  void WriteBO(QIODevice& s, const IBOTootundideMeetod& bo) override {
    W::WriteTextElement(s, QStringLiteral("nimi"), bo->Name());
    W::WriteTextElement(s, QStringLiteral("THkuulub"), enumName(bo->TooajaKuuluvus()).toString());
    WriteBoolElement(s, QStringLiteral("tapsedPyhadeH"), bo->TapsedPyhaTunnid());
    // Written even when there are no parts, so the element is present for every method.
    W::WriteOpenTag(s, QStringLiteral("paevaOsad"));
    const auto osad = bo->GetPaevaOsad();
    for (int i = 0; osad && i < osad->GetCount(); ++i) {
      const auto osa = osad->GetItem(i);
      // The ID is that of the hour kind, not of the day part: two parts of one kind carry the same
      // ID and differ only in start minute and length. Refer has passed the kind on before, and
      // Ref is used here for the number it returns.
      WriteOpenIDTag(s, QStringLiteral("liik"), Ref(osa->Liik()));
      WriteDigitsElement(s, QStringLiteral("algMinut"), osa->AlgMinut());
      WriteDigitsElement(s, QStringLiteral("kestus"), osa->Kestus());
      W::WriteCloseTag(s, QStringLiteral("liik"));
    }
    W::WriteCloseTag(s, QStringLiteral("paevaOsad"));
  }
};

class TExporterXMLAnalyytikaKoodBO final : public TRegisterXML<TBOAnalyytikaKood> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  // An analytics code belongs to a class, which is passed on first; WriteBO names it in "klass".
  void Refer(const IBOAnalyytikaKood& bo) override { Ref(bo->Category()); }
  void WriteBO(QIODevice& s, const IBOAnalyytikaKood& bo) override {
    WriteNamed(s, *bo);
    W::WriteDateElement(s, QStringLiteral("alates"), bo->Alates());
    W::WriteDateElement(s, QStringLiteral("kuni"), bo->Kuni());
    WriteRefElement(s, QStringLiteral("klass"), bo->Category());
  }
};

// Hour kinds and extra-pay kinds: the name and the code.
template <class T>
class TExporterXMLNamedExBO final : public TRegisterXML<T> {
 public:
  using TRegisterXML<T>::TRegisterXML;

 protected:
  // The base class depends on T, so WriteNamed is found only through this->.
  void WriteBO(QIODevice& s, const std::shared_ptr<T>& bo) override { this->WriteNamed(s, *bo); }
};

class TExporterXMLAnalyytikaKlassBO final : public TRegisterXML<TBOAnalyytikaKlass> {
 public:
  using TRegisterXML::TRegisterXML;

 protected:
  void WriteBO(QIODevice& s, const IBOAnalyytikaKlass& bo) override {
    W::WriteTextElement(s, QStringLiteral("nimi"), bo->Name());
  }
};

}  // namespace

// Compares the GUID with each supported class in turn; a new register needs its own branch here
// besides its exporter class. `parent` is handed to the exporter's constructor unchanged.
std::shared_ptr<vix::opf::IExporter> CreateQORRegisterXMLExporter(const vix::opf::TGUID& classGUID,
                                                                  vix::opf::TBaseExportBO* parent) {
  if (classGUID == TBOAmet::StaticClass().GUID()) return std::make_shared<TExporterXMLAmetBO>(parent);
  if (classGUID == TBOAllyksus::StaticClass().GUID()) return std::make_shared<TExporterXMLAllyksusBO>(parent);
  if (classGUID == TBOTasuliik::StaticClass().GUID()) return std::make_shared<TExporterXMLTasuliikBO>(parent);
  if (classGUID == TBOTooliik::StaticClass().GUID()) return std::make_shared<TExporterXMLTooliikBO>(parent);
  if (classGUID == TBONormtundideMeetod::StaticClass().GUID())
    return std::make_shared<TExporterXMLNormtundideMeetodBO>(parent);
  if (classGUID == TBOTootundideMeetod::StaticClass().GUID())
    return std::make_shared<TExporterXMLTootundideMeetodBO>(parent);
  if (classGUID == TBOAnalyytikaKood::StaticClass().GUID())
    return std::make_shared<TExporterXMLAnalyytikaKoodBO>(parent);
  if (classGUID == TBOTootundideLiik::StaticClass().GUID())
    return std::make_shared<TExporterXMLNamedExBO<TBOTootundideLiik>>(parent);
  if (classGUID == TBOLisatasuLiik::StaticClass().GUID())
    return std::make_shared<TExporterXMLNamedExBO<TBOLisatasuLiik>>(parent);
  if (classGUID == TBOAnalyytikaKlass::StaticClass().GUID())
    return std::make_shared<TExporterXMLAnalyytikaKlassBO>(parent);
  // A class without an exporter gives null, not an exception, so the caller must test the result.
  return nullptr;
}

}  // namespace qor
