#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/boexportxml.h"
#include "schedule/normtunnid.h"
#include "schedule/tootunnid.h"

// The program's XML exporters: the register sections every XML export of the program may
// refer to (positions, subunits, pay types, work types, norm-hour and work-hour methods,
// analytics codes and classes, hour kinds, extra-pay kinds) and the element kinds they
// share. A reference is written as the identity the class's register exporter answers
// when the object is added there; an object that refers to others adds them when it is
// added itself, so that no register section gets objects after it was written.
namespace qor {

// The element kinds beside those of the section writer (opf/boexportxml.h).
class TQORXMLWriter {
 public:
  // "true" or "false"; always written.
  static void WriteBoolElement(QIODevice& stream, const QString& tag, bool value);
  // An amount with two decimals after "." (half away from zero); always written.
  static void WriteAmountElement(QIODevice& stream, const QString& tag, vix::Currency value);
  // The value's decimal digits, 0 included.
  static void WriteDigitsElement(QIODevice& stream, const QString& tag, std::int32_t value);
  // Worked hours: the element `tag` holding, for every hour kind with minutes other than 0
  // in the sum's order, an element named by the kind's Kood with the minutes; nothing for
  // no sum or a total of 0.
  static void SaveTooHValue(QIODevice& stream, const QString& tag, const ITootunnid& hours);
  // A norm: the element `tag` holding the integer elements normH (resulting norm), algNorm
  // (base norm), lyh (norm-reducing work), pyhLyh (public-holiday reduction), puhkus
  // (vacation) and haige (sickness), in minutes; nothing without a norm.
  static void WriteNormtunnid(QIODevice& stream, const QString& tag, const INormtunnid& norm);
  // "<tag ID="id">".
  static void WriteOpenIDTag(QIODevice& stream, const QString& tag, std::int32_t id);
  // An element name written from data (an hour kind's or a calculated variable's code):
  // raises vix::Exception "<what> \"<name>\": kood \"<code>\" ei sobi XML elemendi nimeks"
  // unless `code` is a name by XML 1.0 (fifth edition: NameStartChar, then NameChar) without
  // a colon, which a reader of namespaces would take for an unbound prefix.
  static QString ElementName(const QString& code, const QString& what, const QString& name);
};

// The register exporter of `classGUID` (classes 4, 5, 6, 7, 16, 18, 21, 23, 28 and 31)
// under `parent`; nullptr for another class.
std::shared_ptr<vix::opf::IExporter> CreateQORRegisterXMLExporter(const vix::opf::TGUID& classGUID,
                                                                  vix::opf::TBaseExportBO* parent);

// The base of the program's XML exporters of class T: the register exporters as the
// factory, and the references.
template <class T>
class TBaseQORXMLExporter : public vix::opf::TBaseExporterXML<T>, protected TQORXMLWriter {
 public:
  using vix::opf::TBaseExporterXML<T>::TBaseExporterXML;

 protected:
  std::shared_ptr<vix::opf::IExporter> CreateExporterFor(const vix::opf::TGUID& classGUID) override {
    return CreateQORRegisterXMLExporter(classGUID, this);
  }
  // Adds `bo` to its class's register exporter and answers the identity; 0 for nullptr.
  template <class C>
  std::int32_t Ref(const std::shared_ptr<C>& bo) {
    return bo ? this->template GetExporter<C>()->AddBO(bo) : 0;
  }
  // The element `tag` holding the reference; nothing for nullptr.
  template <class C>
  void WriteRefElement(QIODevice& stream, const QString& tag, const std::shared_ptr<C>& bo) {
    if (!bo) return;
    const std::int32_t id = Ref(bo);
    vix::opf::TXMLSectionWriter::WriteText(stream,
                                           u'<' + tag + u'>' + QString::number(id) + QStringLiteral("</") + tag + u'>');
  }
};

}  // namespace qor
