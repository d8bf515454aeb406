#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "opf/bolist.h"
#include "opf/errors.h"
#include "opf/guid.h"
#include "opf/persistentbo.h"

class QIODevice;

// Exporters of business objects to the sectioned binary stream (docs/bo-binary-stream.md):
// one section per class, the main class's first, then the number of the sections that
// follow and the sections of the classes the main objects refer to.
//
// An export is a tree: the caller holds the root exporter of the main class; every exporter
// finds the sub-exporter of another class through the root's registry (GetExporter), so
// all sub-sections lie at one level after the main section. Concrete exporters (one per
// class, with its record) register the objects an added object refers to in their AddBO.
namespace vix::opf {

class IExporter {
 public:
  virtual ~IExporter() = default;
  // Writes the export into a new file (an existing one is replaced only when the whole
  // export succeeded; on failure the old file stays as it was and the error passes on).
  // The file is written through vix::lib::TSaveFile: a device is written to, a database
  // file refused.
  virtual void ExportToFile(const QString& fileName) = 0;
  // Writes at the stream's position; the stream must be seekable (headers are patched).
  // An exporter without objects writes nothing.
  virtual void ExportToStream(QIODevice& stream) = 0;
  // The number of objects held.
  virtual int GetCount() const = 0;
};

// The exporter of class T (a business-object class with StaticClass()).
template <class T>
class IExporterOf : public virtual IExporter {
 public:
  // Adds the object once (the same object again is not added twice) and answers its ID;
  // nullptr answers 0 and adds nothing. An object that is not persistent raises EOPFError
  // "Ainult IPersistentBO jarglasi saab exportida" and is not added.
  virtual std::int32_t AddBO(const std::shared_ptr<T>& bo) = 0;
  // AddBO for each element in order; nullptr adds nothing.
  virtual void AddList(const IBOList<T>& list) = 0;
};

// The tree of exporters: a parent (nullptr for the root, non-owning: the caller keeps the
// root alive while the tree is used) and the root's registry of sub-exporters by class
// GUID, in registration order (which is the order of the sub-sections).
class TBaseExportBO : public virtual IExporter {
 public:
  explicit TBaseExportBO(TBaseExportBO* parent) : parent_(parent) {}
  TBaseExportBO(const TBaseExportBO&) = delete;
  TBaseExportBO& operator=(const TBaseExportBO&) = delete;

  void ExportToFile(const QString& fileName) override;

  // The sub-exporter of class T, made by the root's CreateExporterFor on first request and
  // kept in the root's registry. EOPFError when the factory gives none or one of another class.
  template <class T>
  std::shared_ptr<IExporterOf<T>> GetExporter() {
    auto exporter = std::dynamic_pointer_cast<IExporterOf<T>>(ExporterFor(T::StaticClass().GUID()));
    if (!exporter) throw EOPFError(QStringLiteral("No exporter for ") + GUIDToString(T::StaticClass().GUID()));
    return exporter;
  }

 protected:
  // The concrete root's factory: the exporter of a class, made with the root as its parent.
  virtual std::shared_ptr<IExporter> CreateExporterFor(const TGUID& classGUID) = 0;
  bool IsRoot() const { return parent_ == nullptr; }
  // The root writes, after its own section, the number of sub-sections and each registered
  // sub-exporter that holds objects (also those registered while the sections are written).
  // The count is that of the sections written, or with CountsRegistered that of the
  // registered sub-exporters, with or without objects. EOPFError when a sub-exporter whose
  // section is written already is given more objects.
  void WriteSubSections(QIODevice& stream);
  // Whether the root counts every registered sub-exporter (a stream format whose readers
  // expect it); false: only the sections written.
  virtual bool CountsRegistered() const { return false; }
  // The XML form's referenced sections: "<registrid>", each registered sub-exporter's
  // section (as above), "</registrid>"; nothing when no sub-exporter was ever registered.
  void WriteRegistryXML(QIODevice& stream);

 private:
  // Writes the section of every registered sub-exporter that holds objects, in
  // registration order, until no more are added; answers how many were written.
  int WriteRegistered(QIODevice& stream);
  std::shared_ptr<IExporter> ExporterFor(const TGUID& classGUID);
  TBaseExportBO* Root();

  TBaseExportBO* parent_;
  std::vector<std::pair<TGUID, std::shared_ptr<IExporter>>> registry_;
};

// The objects of class T and the skeleton of a section: header, one record per object,
// footer.
template <class T>
class TBaseExportBOOf : public TBaseExportBO, public IExporterOf<T> {
 public:
  using TBaseExportBO::TBaseExportBO;

  std::int32_t AddBO(const std::shared_ptr<T>& bo) override {
    if (!bo) return 0;
    auto* persistent = dynamic_cast<TBasePersistentBO*>(bo.get());
    if (!persistent) throw EOPFError(QStringLiteral("Ainult IPersistentBO jarglasi saab exportida"));
    if (index_.insert(bo.get()).second) objects_.push_back(bo);
    return persistent->GetID();
  }
  void AddList(const IBOList<T>& list) override {
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) AddBO(list->GetItem(i));
  }
  void ExportToStream(QIODevice& stream) override {
    if (objects_.empty()) return;
    WriteHeader(stream);
    for (const std::shared_ptr<T>& bo : objects_) WriteBO(stream, bo);
    WriteFooter(stream);
  }
  int GetCount() const override { return static_cast<int>(objects_.size()); }

 protected:
  virtual void WriteBO(QIODevice& stream, const std::shared_ptr<T>& bo) = 0;
  virtual void WriteHeader(QIODevice& stream) = 0;
  virtual void WriteFooter(QIODevice& stream) = 0;
  const std::vector<std::shared_ptr<T>>& Objects() const { return objects_; }

 private:
  std::vector<std::shared_ptr<T>> objects_;
  std::unordered_set<const T*> index_;
};

// One binary section being written: the header (format 1, class id, record count, data
// offset, compressed length) and one zlib stream (default level) of the records.
class TBinSectionWriter {
 public:
  TBinSectionWriter();
  ~TBinSectionWriter();
  TBinSectionWriter(const TBinSectionWriter&) = delete;
  TBinSectionWriter& operator=(const TBinSectionWriter&) = delete;

  // Writes the header with placeholders and starts the compressor.
  void Begin(QIODevice& stream, int classID, int count);
  // Record bytes into the compressor (EOPFError outside Begin..End).
  void Write(const QByteArray& bytes);
  // Completes the zlib stream, patches the data offset and the length and appends the
  // compressed bytes; the stream is left after them.
  void End(QIODevice& stream);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The binary section of class T with the field encodings of the records: integers
// little-endian, short strings (a length byte and at most 254 bytes of UTF-8), references
// (the referenced object's ID, 0 for none).
template <class T>
class TBaseExporterBin : public TBaseExportBOOf<T> {
 public:
  using TBaseExportBOOf<T>::TBaseExportBOOf;

 protected:
  void WriteHeader(QIODevice& stream) override {
    section_.Begin(stream, BOClassIDOfGUID(T::StaticClass().GUID()), this->GetCount());
  }
  // The record's ID; concrete exporters call it first and then write their fields.
  void WriteBO(QIODevice&, const std::shared_ptr<T>& bo) override {
    auto* persistent = dynamic_cast<TBasePersistentBO*>(bo.get());
    if (!persistent) throw EOPFError(QStringLiteral("Ainult IPersistentBO jarglasi saab exportida"));
    WriteInt32(persistent->GetID());
  }
  void WriteFooter(QIODevice& stream) override {
    section_.End(stream);
    if (this->IsRoot()) this->WriteSubSections(stream);
  }

  void WriteInt32(std::int32_t value);
  // EOPFError "string pikem kui 255 marki" for 255 or more UTF-8 bytes; nothing is written.
  void WriteShortStr(const QString& text);
  void WriteBORef(const IBaseBO& bo);
  // Bytes of a field the concrete record encodes itself.
  void WriteBytes(const QByteArray& bytes) { section_.Write(bytes); }

 private:
  TBinSectionWriter section_;
};

// Encodings shared by the binary sections.
QByteArray Int32Bytes(std::int32_t value);
QByteArray ShortStrBytes(const QString& text);

template <class T>
void TBaseExporterBin<T>::WriteInt32(std::int32_t value) {
  section_.Write(Int32Bytes(value));
}
template <class T>
void TBaseExporterBin<T>::WriteShortStr(const QString& text) {
  section_.Write(ShortStrBytes(text));
}
template <class T>
void TBaseExporterBin<T>::WriteBORef(const IBaseBO& bo) {
  auto persistent = std::dynamic_pointer_cast<TBasePersistentBO>(bo);
  WriteInt32(persistent ? persistent->GetID() : 0);
}

}  // namespace vix::opf
