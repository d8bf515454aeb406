#pragma once
#include <memory>

#include "model/bofwd.h"
#include "opf/boimport.h"

// The reader of the schedule-item stream that grbinexport.h writes (docs/bo-binary-stream.md,
// "Schedule items"). A TQORBinImportManager lives for one import: Import the stream (at its
// main section), then take ImportedItems. The register objects the items refer to are
// matched to stored ones or made new, unsaved; the schedule items are always new and
// unsaved, their activities attached, so the caller gives them an owner and a date and
// saves them. The bases' checks of the bytes stand (boimport.h); a failed import leaves
// what it made unsaved and unreferenced.
namespace qor {

// Matching a register record: the stored object with the record's identity when every key
// of the class is equal; else the first object the class's Name filter finds (with the
// record's name) whose keys are all equal; else a new object set from the record. Texts
// are compared without regard to case; a reference key matches when both are none or
// both are the same object.
//   pay type: Name, Kood, Yletunnid; a new one takes them all.
//   work type: Name, Kood, Liik, Systeemne, AnnabTooH, VahendabNormH, Tasuliik; a new one
//     takes Name, Kood, Liik, Color, AnnabTooH, VahendabNormH, Tasuliik (Systeemne is the
//     database's own).
//   subunit: Name, Kood, Alates, Kuni, Parent; a new one takes them all.
//   analytics code: Name, Kood, Alates, Kuni, Category; a new one takes them all.
//   analytics class: Name by identity; by the filter the one object when it finds exactly
//     one; a new one takes Name.
template <class T>
class TBaseImporterBinNamedBO : public vix::opf::TBaseImporterBin<T> {
 public:
  using vix::opf::TBaseImporterBin<T>::TBaseImporterBin;

 protected:
  // The stored object of the record's identity when `keysEqual` holds for it, else the first
  // that the Name filter finds for which it holds; nullptr when none.
  std::shared_ptr<T> Match(std::int32_t id, const QString& name,
                           const std::function<bool(const std::shared_ptr<T>&)>& keysEqual);
  std::shared_ptr<T> NewObject();
};

class TImporterBinTasuliikBO : public TBaseImporterBinNamedBO<TBOTasuliik> {
 public:
  using TBaseImporterBinNamedBO::TBaseImporterBinNamedBO;

 protected:
  IBOTasuliik ReadBO(vix::opf::TBinRecordReader& reader, std::int32_t id) override;
};

class TImporterBinAnalyytikaKlassBO : public TBaseImporterBinNamedBO<TBOAnalyytikaKlass> {
 public:
  using TBaseImporterBinNamedBO::TBaseImporterBinNamedBO;

 protected:
  IBOAnalyytikaKlass ReadBO(vix::opf::TBinRecordReader& reader, std::int32_t id) override;
};

class TImporterBinTooliikBO : public TBaseImporterBinNamedBO<TBOTooliik> {
 public:
  using TBaseImporterBinNamedBO::TBaseImporterBinNamedBO;

 protected:
  IBOTooliik ReadBO(vix::opf::TBinRecordReader& reader, std::int32_t id) override;
};

class TImporterBinAllyksusBO : public TBaseImporterBinNamedBO<TBOAllyksus> {
 public:
  using TBaseImporterBinNamedBO::TBaseImporterBinNamedBO;

 protected:
  IBOAllyksus ReadBO(vix::opf::TBinRecordReader& reader, std::int32_t id) override;
};

class TImporterBinAnalyytikaKoodBO : public TBaseImporterBinNamedBO<TBOAnalyytikaKood> {
 public:
  using TBaseImporterBinNamedBO::TBaseImporterBinNamedBO;

 protected:
  IBOAnalyytikaKood ReadBO(vix::opf::TBinRecordReader& reader, std::int32_t id) override;
};

// Schedule items: each record a new item (AlgMinut, Kestus, the references, the analytics
// codes, Kuupaev, Markused, its own colour unless none) with its activities read the same
// way and attached; only the top-level items are kept, in stream order. Activities nested
// deeper than kMaxItemDepth levels refuse the stream ("Binary stream: schedule item nested
// deeper than 32 levels").
class TImporterBinGraafikuItemBO : public vix::opf::TBaseImporterBin<TBOGraafikuItem> {
 public:
  static constexpr int kMaxItemDepth = 32;
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  IBOGraafikuItem ReadBO(vix::opf::TBinRecordReader& reader, std::int32_t id) override;

 private:
  IBOGraafikuItem ReadItem(vix::opf::TBinRecordReader& reader, int depth);
};

// The import manager of the stream: importers of classes 5, 6, 7, 8, 21 and 31.
class TQORBinImportManager : public vix::opf::TRootBOImporter {
 public:
  using TRootBOImporter::TRootBOImporter;

  // The importer of the class id; any other raises EOPFError "Puudub importer klassile
  // $<class id in hex> [<format>]".
  std::shared_ptr<vix::opf::IImporter> GetImporter(int classID, int format) override;
  // The imported top-level schedule items in stream order; empty before Import or when the
  // main section is of another class.
  std::vector<IBOGraafikuItem> ImportedItems() const;

 protected:
  bool KnowsClass(int classID) const override;
};

}  // namespace qor
