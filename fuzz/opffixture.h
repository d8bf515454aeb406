#pragma once
#include <QBuffer>

#include "opf/filter.h"
#include "testworld.h"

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
    dm = MakeTestDataManager(db, bom);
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
  // A filter over TTestItem: ((Arv > 1) AND (Tekst CONTAINING "t")) OR Arv IN (1, 3), the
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
