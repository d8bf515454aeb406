#pragma once
#include <memory>

#include "model/bofwd.h"
#include "opf/boexport.h"

// The binary stream of schedule items (docs/bo-binary-stream.md, "Schedule items"): the
// exporter of schedule items is the root; the register objects the items refer to go to
// the sub-exporters of their classes (5 subunit, 6 pay type, 7 work type, 21 analytics
// code, 31 analytics class), registered at construction, so the root always counts five
// sub-sections even when it writes fewer.
//
// Use: make a TExporterBinGraafikBO, AddBO each top-level item (its activities travel
// inside its record), ExportToStream once. No items: nothing is written. Every referenced
// object is added before any section is written: a work type brings its pay type, a
// subunit its parent chain from the top down, an analytics code its class, each when it is
// added; a schedule item adds its references while its record is written (the root's
// section comes first). Texts of 255 UTF-8 bytes or more raise EOPFError "string pikem kui
// 255 marki"; the stream is then unusable and the caller drops it.
namespace qor {

// The exporters of the product's classes by class GUID; nullptr for another class.
template <class T>
class TBaseQORBinExporter : public vix::opf::TBaseExporterBin<T> {
 public:
  using vix::opf::TBaseExporterBin<T>::TBaseExporterBin;

 protected:
  std::shared_ptr<vix::opf::IExporter> CreateExporterFor(const vix::opf::TGUID& classGUID) override;
};

// Pay type: identity, Name, Kood, Yletunnid.
class TExporterBinTasuliikBO : public TBaseQORBinExporter<TBOTasuliik> {
 public:
  using TBaseQORBinExporter::TBaseQORBinExporter;

 protected:
  void WriteBO(QIODevice& stream, const IBOTasuliik& bo) override;
};

// Analytics class: identity, Name.
class TExporterBinAnalyytikaKlassBO : public TBaseQORBinExporter<TBOAnalyytikaKlass> {
 public:
  using TBaseQORBinExporter::TBaseQORBinExporter;

 protected:
  void WriteBO(QIODevice& stream, const IBOAnalyytikaKlass& bo) override;
};

// Work type: identity, Name, Kood, Liik, Systeemne, AnnabTooH, VahendabNormH, Tasuliik,
// Color. Adding one adds its pay type.
class TExporterBinTooliikBO : public TBaseQORBinExporter<TBOTooliik> {
 public:
  explicit TExporterBinTooliikBO(vix::opf::TBaseExportBO* parent);
  std::int32_t AddBO(const IBOTooliik& bo) override;

 protected:
  void WriteBO(QIODevice& stream, const IBOTooliik& bo) override;
};

// Subunit: identity, Name, Kood, Alates, Kuni, Parent. Adding one adds its ancestors first,
// the top one first, so the section lists every subunit after its ancestors.
class TExporterBinAllyksusBO : public TBaseQORBinExporter<TBOAllyksus> {
 public:
  using TBaseQORBinExporter::TBaseQORBinExporter;
  std::int32_t AddBO(const IBOAllyksus& bo) override;

 protected:
  void WriteBO(QIODevice& stream, const IBOAllyksus& bo) override;
};

// Analytics code: identity, Name, Kood, Alates, Kuni, Category. Adding one adds its class.
class TExporterBinAnalyytikaKoodBO : public TBaseQORBinExporter<TBOAnalyytikaKood> {
 public:
  explicit TExporterBinAnalyytikaKoodBO(vix::opf::TBaseExportBO* parent);
  std::int32_t AddBO(const IBOAnalyytikaKood& bo) override;

 protected:
  void WriteBO(QIODevice& stream, const IBOAnalyytikaKood& bo) override;
};

// Schedule items, the root of the stream: identity, AlgMinut (int16), Kestus (uint16),
// Tooliik, Tasuliik, Allyksus, the count and references of its analytics codes, Kuupaev,
// Markused (long string), its own background colour (clNone when it has none), the count
// of its activities and each activity's record, recursively.
class TExporterBinGraafikBO : public TBaseQORBinExporter<TBOGraafikuItem> {
 public:
  // `parent` nullptr: the root of an export.
  explicit TExporterBinGraafikBO(vix::opf::TBaseExportBO* parent = nullptr);

 protected:
  void WriteBO(QIODevice& stream, const IBOGraafikuItem& bo) override;
  bool CountsRegistered() const override { return true; }

 private:
  void WriteItem(QIODevice& stream, const IBOGraafikuItem& item);
};

}  // namespace qor
