#pragma once
#include <QString>
#include <cstdint>

#include "lib/types.h"
#include "opf/boexport.h"

// The XML form of an export (docs/bo-binary-stream.md, "XML form"): one `register` element
// per class and one `BO` element per object, in UTF-8 without a byte-order mark, line breaks
// or indentation. Concrete exporters write each object's fields with the element helpers.
namespace vix::opf {

// The helpers of XML sections, writing UTF-8 at the stream's position.
class TXMLSectionWriter {
 public:
  static void WriteText(QIODevice& stream, const QString& text);
  // "<" + tag + ">" and "</" + tag + ">".
  static void WriteOpenTag(QIODevice& stream, const QString& tag);
  static void WriteCloseTag(QIODevice& stream, const QString& tag);
  // The element with the entity-encoded text (" & ' < > as &quot; &amp; &apos; &lt; &gt;;
  // characters XML 1.0 does not allow left out); nothing for the empty text.
  static void WriteTextElement(QIODevice& stream, const QString& tag, const QString& text);
  // The element with the value in decimal; nothing for 0.
  static void WriteIntElement(QIODevice& stream, const QString& tag, std::int32_t value);
  // Always written: fixed notation, two decimals, "." as the separator (0 gives "0.00").
  static void WriteFloatElement(QIODevice& stream, const QString& tag, double value);
  // The day as yyyy-mm-dd; nothing for the empty date (NoDate).
  static void WriteDateElement(QIODevice& stream, const QString& tag, TIntDate date);
  // The text entity-encoded as WriteTextElement writes it.
  static QString Escape(const QString& text);
};

template <class T>
class TBaseExporterXML : public TBaseExportBOOf<T>, protected TXMLSectionWriter {
 public:
  using TBaseExportBOOf<T>::TBaseExportBOOf;

  // Nothing for no objects; else the opening register text, for each persistent object
  // "<BO ID="id">", its fields (WriteBO) and "</BO>", and the closing register text.
  void ExportToStream(QIODevice& stream) override {
    if (this->Objects().empty()) return;
    WriteHeader(stream);
    for (const std::shared_ptr<T>& bo : this->Objects()) {
      auto* persistent = dynamic_cast<TBasePersistentBO*>(bo.get());
      if (!persistent) continue;
      WriteText(stream, QStringLiteral("<BO ID=\"%1\">").arg(persistent->GetID()));
      this->WriteBO(stream, bo);
      WriteText(stream, QStringLiteral("</BO>"));
    }
    WriteFooter(stream);
  }

  // "<registrid>", the section of each registered sub-exporter that holds objects (those
  // registered meanwhile included) and "</registrid>"; nothing when none holds objects.
  // Called on the root where the concrete export wants the referenced sections.
  void WriteRegisters(QIODevice& stream) { this->WriteRegistryXML(stream); }

 protected:
  void WriteHeader(QIODevice& stream) override {
    WriteText(stream, QStringLiteral("<register klass=\"%1\">").arg(BOClassIDOfGUID(T::StaticClass().GUID())));
  }
  void WriteFooter(QIODevice& stream) override { WriteText(stream, QStringLiteral("</register>")); }
};

}  // namespace vix::opf
