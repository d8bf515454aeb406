#pragma once
#include <QBuffer>
#include <memory>

#include "opf/boexport.h"
#include "opf/boimport.h"
#include "opffixture.h"

// Binary sections of the framework's test classes: an item's record is its ID, Arv, Tekst
// (a short string) and Viide (a reference to a named object, written in its own section).
namespace vix::fuzz {

class NamedSection : public TBaseExporterBin<TTestNamed> {
 public:
  using TBaseExporterBin::TBaseExporterBin;

 protected:
  void WriteBO(QIODevice& s, const std::shared_ptr<TTestNamed>& bo) override {
    TBaseExporterBin::WriteBO(s, bo);
    WriteShortStr(bo->Name());
  }
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID&) override { return nullptr; }
};

class ItemSection : public TBaseExporterBin<TTestItem> {
 public:
  ItemSection() : TBaseExporterBin(nullptr) {}
  std::int32_t AddBO(const std::shared_ptr<TTestItem>& bo) override {
    const std::int32_t id = TBaseExporterBin::AddBO(bo);
    if (bo && bo->Viide()) GetExporter<TTestNamed>()->AddBO(bo->Viide());
    return id;
  }

 protected:
  void WriteBO(QIODevice& s, const std::shared_ptr<TTestItem>& bo) override {
    TBaseExporterBin::WriteBO(s, bo);
    WriteInt32(bo->Arv());
    WriteShortStr(bo->Tekst());
    WriteBORef(bo->Viide());
  }
  std::shared_ptr<IExporter> CreateExporterFor(const TGUID& guid) override {
    return guid == TTestNamed::StaticClass().GUID() ? std::make_shared<NamedSection>(this) : nullptr;
  }
};

class NamedReader : public TBaseImporterBin<TTestNamed> {
 public:
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  std::shared_ptr<TTestNamed> ReadBO(TBinRecordReader& r, std::int32_t) override {
    auto named = NewBOOf<TTestNamed>(Root().DataManager());
    named->Name.Set(r.ReadShortStr());
    return named;
  }
};

class ItemReader : public TBaseImporterBin<TTestItem> {
 public:
  using TBaseImporterBin::TBaseImporterBin;

 protected:
  std::shared_ptr<TTestItem> ReadBO(TBinRecordReader& r, std::int32_t) override {
    auto item = NewBOOf<TTestItem>(Root().DataManager());
    item->Arv.Set(r.ReadInt32());
    item->Tekst.Set(r.ReadShortStr());
    if (const std::int32_t viide = r.ReadInt32(); viide != 0)
      item->Viide.Set(Root().GetReferencedBO<TTestNamed>(viide));
    return item;
  }
};

class ItemRoot : public TRootBOImporter {
 public:
  using TRootBOImporter::TRootBOImporter;

 protected:
  std::shared_ptr<IImporter> GetImporter(int classID, int) override {
    if (classID == ItemID()) return std::make_shared<ItemReader>(*this);
    if (classID == NamedID()) return std::make_shared<NamedReader>(*this);
    throw EOPFError(QStringLiteral("No importer for class %1").arg(classID));
  }
  bool KnowsClass(int classID) const override { return classID == ItemID() || classID == NamedID(); }

 private:
  static int ItemID() { return BOClassIDOfGUID(TTestItem::StaticClass().GUID()); }
  static int NamedID() { return BOClassIDOfGUID(TTestNamed::StaticClass().GUID()); }
};

inline QByteArray ItemStream(const std::vector<std::shared_ptr<TTestItem>>& items) {
  auto root = std::make_shared<ItemSection>();
  for (const auto& item : items) root->AddBO(item);
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::ReadWrite);
  root->ExportToStream(out);
  return bytes;
}

}  // namespace vix::fuzz
