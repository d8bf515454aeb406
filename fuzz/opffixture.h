#pragma once
#include <QBuffer>

#include "opf/filter.h"
#include "support/memopf.h"
#include "testbos.h"

// The in-memory data manager of the framework's test classes, with a few rows, shared by
// the targets that read filter and object streams (built once per process).
namespace vix::fuzz {

using namespace vix::opf;
using namespace vix::opf::test;

struct OpfWorld {
  TMemDatabase db;
  std::shared_ptr<TMemBOManager> bom = std::make_shared<TMemBOManager>(db);
  std::shared_ptr<TMemDataManager> dm;

  OpfWorld() {
    bom->Declare(TTestNamed::StaticClass(), QStringLiteral("Test nimi"), QStringLiteral("Name=Name"),
                 QStringLiteral("TAB_Named"));
    bom->Declare(TTestNamedEx::StaticClass(), QStringLiteral("Test kood"), QStringLiteral("Name=Name,ExtID=Kood"),
                 QStringLiteral("TAB_NamedEx"));
    bom->Declare(TTestItem::StaticClass(), QStringLiteral("Test rida"),
                 QStringLiteral("Arv=Arv,Suur=Suur,Murd=Murd,Summa=Summa,Tekst=Tekst,Kuupaev=Kuupaev,Aeg=Aeg,"
                                "Lipp=Lipp,Liik=Liik,Viide=Viide,Omanik=Omanik,Blob=Blob"),
                 QStringLiteral("TAB_Item"));
    bom->Declare(TTestOwner::StaticClass(), QStringLiteral("Test omanik"), QStringLiteral("Name=Name"),
                 QStringLiteral("TAB_Owner"));
    db.Table(QStringLiteral("TAB_Named")).columns[QStringLiteral("Name")] = {10, false, true};
    db.Table(QStringLiteral("TAB_NamedEx")).columns[QStringLiteral("Name")] = {10, false, true};
    db.Table(QStringLiteral("TAB_NamedEx")).columns[QStringLiteral("ExtID")] = {4, false, false};
    dm = MakeDataManager<TMemDataManager>(db, std::vector<std::shared_ptr<IOPFBOManager>>{bom});
    const TBOID owner =
        db.Insert(QStringLiteral("TAB_Owner"), {{QStringLiteral("Name"), TVariant(QStringLiteral("O"))}});
    db.Insert(QStringLiteral("TAB_Named"), {{QStringLiteral("Name"), TVariant(QStringLiteral("ab"))}});
    for (int arv = 1; arv <= 3; ++arv)
      db.Insert(QStringLiteral("TAB_Item"),
                {{QStringLiteral("Omanik"), TVariant(owner)},
                 {QStringLiteral("Arv"), TVariant(arv)},
                 {QStringLiteral("Tekst"), TVariant(QStringLiteral("t") + QString::number(arv))}});
  }

  static OpfWorld& Get() {
    static OpfWorld world;
    return world;
  }
  std::shared_ptr<IFilterInternal> NewFilter(const TGUID& classGUID) {
    return std::dynamic_pointer_cast<IFilterInternal>(dm->CreateFilterFor(classGUID));
  }
  // A filter over TTestItem: (Arv > 1) AND (Tekst CONTAINING "t") OR Omanik IN (1), the
  // term Arv with parameter "P".
  std::shared_ptr<IFilterInternal> SampleFilter() {
    auto filter = NewFilter(TTestItem::StaticClass().GUID());
    const TGUID item = TTestItem::StaticClass().GUID();
    auto arv = filter->GetRoot()->AddTermAND(item, QStringLiteral("Arv"), ftoGT, TVariant(1));
    std::dynamic_pointer_cast<IFilterTerm>(arv)->SetParamName(QStringLiteral("P"));
    filter->GetRoot()->AddTermAND(item, QStringLiteral("Tekst"), ftoContaining, TVariant(QStringLiteral("t")));
    filter->GetRoot()->AddTermOR(item, QStringLiteral("Arv"), ftoIN,
                                 TVariant::OfArray(varInteger, {TVariant(1), TVariant(3)}));
    return filter;
  }
};

inline QByteArray SaveFilter(IFilterInternal& filter) {
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  filter.SaveToStream(out);
  return bytes;
}
inline void LoadFilter(IFilterInternal& filter, QByteArray bytes, IOPF& opf) {
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  filter.LoadFromStream(in, opf);
}

}  // namespace vix::fuzz
