#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "opf/bolist.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "opf/guid.h"

// Importers of the sectioned binary stream (docs/bo-binary-stream.md). The root importer
// reads and checks the section directory, hands the main section to its importer and
// imports a referenced section on its first use; concrete importers (one per class, with
// its record) read one section each.
//
// Nothing from the stream is trusted: every section header must have format 1, a class
// id the root can import, the data offset right after the header and a length inside the
// stream; the record count and the inflated size are capped, and bound by the stream's
// bytes (all sections together claim at most one record per byte of the stream, and a
// section inflates to at most kMaxInflateRatio times its compressed bytes), so what a
// reader holds grows with the bytes it was given; records are read from the inflated
// bytes with bounds. A stream that fails a check is refused with EOPFError
// "Binary stream: ..." naming the byte where the section starts; nothing of it is kept
// by the caller, who saves imported objects only after the import succeeded.
namespace vix::opf {

class IImporter {
 public:
  virtual ~IImporter() = default;
  // The object this importer produced for the ID its section carried; nullptr when none.
  virtual IBaseBO GetImportedBO(std::int32_t id) = 0;
  // Reads one section from the stream's current position (its header on).
  virtual void Import(QIODevice& stream) = 0;
};

// One directory entry: the section's header and where it starts.
struct TBODataHeader {
  std::int32_t Format = 0;
  std::int32_t ClassID = 0;
  std::int32_t Count = 0;
  std::int32_t DataOffset = 0;
  std::int32_t Length = 0;
  qint64 Position = 0;
};

// Limits of what a section may claim. The record count also bounds a whole stream, whose
// sections together may claim no more records than it has bytes. Deflate packs the
// records of a real export into two or more bytes each and inflates them at most some
// 25-fold; kMaxInflateRatio leaves room above that.
inline constexpr std::int32_t kMaxSectionRecords = 1000000;
inline constexpr qint64 kMaxSectionInflated = 64 * 1024 * 1024;
inline constexpr qint64 kMaxInflateRatio = 256;

// Reads and checks the header of the section at the stream's position (see above);
// `knownClass` answers whether a class id can be imported. Leaves the stream after the
// section. EOPFError for a header cut short or failing a check.
TBODataHeader ReadSectionHeader(QIODevice& stream, const std::function<bool(int)>& knownClass);

// The records of one checked section, inflated (at most kMaxSectionInflated bytes and at
// most kMaxInflateRatio times the compressed length; the compressed bytes must form
// exactly one complete zlib stream). EOPFError otherwise.
QByteArray InflateSection(QIODevice& stream, const TBODataHeader& header);

// Reads record fields from inflated section bytes; reading past their end raises EOPFError
// "Binary stream: record of class <id> cut short at byte <offset>".
class TBinRecordReader {
 public:
  TBinRecordReader(const QByteArray& data, int classID) : data_(data), classID_(classID) {}
  std::int32_t ReadInt32();
  std::int16_t ReadInt16();
  std::uint16_t ReadUInt16();
  std::uint8_t ReadByte();
  QString ReadShortStr();
  // An int32 length, then that many bytes of UTF-8; a negative length is refused as cut
  // short.
  QString ReadLongStr();
  bool AtEnd() const { return pos_ >= data_.size(); }
  qsizetype Pos() const { return pos_; }

 private:
  void need(qsizetype n) const;
  const QByteArray& data_;
  int classID_;
  qsizetype pos_ = 0;
};

// The root of an import. Used as a plain object: made for one import and kept while its
// imported objects are taken from it.
class TRootBOImporter {
 public:
  explicit TRootBOImporter(std::shared_ptr<IOPF> dataManager) : dataManager_(std::move(dataManager)) {}
  virtual ~TRootBOImporter() = default;
  TRootBOImporter(const TRootBOImporter&) = delete;
  TRootBOImporter& operator=(const TRootBOImporter&) = delete;

  // Reads the directory (the main section's header, the count of sections after it and
  // each complete section header; the count is never trusted beyond the bytes there are,
  // and a last header cut short ends the directory), checks every header and that the
  // sections together claim no more records than the stream (from its position on) has
  // bytes, nor more than kMaxSectionRecords, then imports the main section. EOPFError for
  // a stream that fails a check, before anything is read: "Binary stream: its sections
  // claim <n> records; its <bytes> bytes hold at most <m>" for the count.
  void Import(QIODevice& stream);

  // The object of class T that the stream carried under `id`: its section is imported on
  // first use, later references of the class are answered by the same importer. Raises
  // EOPFError "No importer for <GUID>" when the stream has no section of the class and
  // "Missing BO <GUID>-><id>" when the section did not carry the ID.
  template <class T>
  std::shared_ptr<T> GetReferencedBO(std::int32_t id) {
    const TGUID guid = T::StaticClass().GUID();
    auto bo = std::dynamic_pointer_cast<T>(ReferencedBO(guid, id));
    if (!bo) throw EOPFError(QStringLiteral("Missing BO %1->%2").arg(GUIDToString(guid)).arg(id));
    return bo;
  }

  std::shared_ptr<IImporter> MainImporter() const { return main_; }
  const std::vector<TBODataHeader>& Directory() const { return directory_; }
  // The importers of the referenced sections in the order their imports completed (a
  // section completes after the sections it refers to).
  const std::vector<std::shared_ptr<IImporter>>& ReferencedImporters() const { return completed_; }
  IOPF& DataManager() const { return *dataManager_; }

 protected:
  // The concrete root's factory: the importer of a class id (never nullptr: it raises when
  // it has none).
  virtual std::shared_ptr<IImporter> GetImporter(int classID, int format) = 0;
  // Whether GetImporter makes an importer of the class id.
  virtual bool KnowsClass(int classID) const = 0;

 private:
  IBaseBO ReferencedBO(const TGUID& guid, std::int32_t id);

  std::shared_ptr<IOPF> dataManager_;
  QIODevice* stream_ = nullptr;
  std::vector<TBODataHeader> directory_;
  std::map<TGUID, std::shared_ptr<IImporter>> registry_;
  std::vector<std::shared_ptr<IImporter>> completed_;
  std::shared_ptr<IImporter> main_;
};

// The importer of one binary section of class T: checks and inflates the section, reads
// its record count of records (each begins with the object's ID, ReadBO reads the rest)
// and keeps the objects by ID and in order. Extra bytes after the last record refuse the
// section.
template <class T>
class TBaseImporterBin : public IImporter {
 public:
  explicit TBaseImporterBin(TRootBOImporter& root) : root_(root) {}

  void Import(QIODevice& stream) override;
  IBaseBO GetImportedBO(std::int32_t id) override {
    const auto it = byID_.find(id);
    return it == byID_.end() ? nullptr : IBaseBO(it->second);
  }
  const std::vector<std::shared_ptr<T>>& Objects() const { return objects_; }

 protected:
  // Reads the fields after the ID and answers the object (a new one, or one it finds).
  virtual std::shared_ptr<T> ReadBO(TBinRecordReader& reader, std::int32_t id) = 0;
  TRootBOImporter& Root() { return root_; }

 private:
  TRootBOImporter& root_;
  std::map<std::int32_t, std::shared_ptr<T>> byID_;
  std::vector<std::shared_ptr<T>> objects_;
};

template <class T>
void TBaseImporterBin<T>::Import(QIODevice& stream) {
  const int classID = BOClassIDOfGUID(T::StaticClass().GUID());
  const qint64 at = stream.pos();
  const TBODataHeader header = ReadSectionHeader(stream, [classID](int id) { return id == classID; });
  const QByteArray records = InflateSection(stream, header);
  TBinRecordReader reader(records, classID);
  for (std::int32_t i = 0; i < header.Count; ++i) {
    const std::int32_t id = reader.ReadInt32();
    std::shared_ptr<T> bo = ReadBO(reader, id);
    if (bo && byID_.emplace(id, bo).second) objects_.push_back(bo);
  }
  if (!reader.AtEnd())
    throw EOPFError(QStringLiteral("Binary stream: section at byte %1 holds %2 bytes after its last record")
                        .arg(at)
                        .arg(records.size() - reader.Pos()));
  stream.seek(header.DataOffset + static_cast<qint64>(header.Length));
}

}  // namespace vix::opf
