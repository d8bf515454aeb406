#pragma once
#include <gtest/gtest.h>

#include "support/expect_throw.h"
#include "support/memopf.h"
#include "testbos.h"

namespace vix::opf::test {

// A data manager over memory with the four test classes:
//   9 TTestNamed in TAB_Named (Name: 10 characters, required), 10 TTestNamedEx in
//   TAB_NamedEx, 11 TTestItem in TAB_Item, 12 TTestOwner in TAB_Owner.
class OpfTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  }

  TBOID AddNamed(const QString& name) {
    return db.Insert(QStringLiteral("TAB_Named"), {{QStringLiteral("Name"), TVariant(name)}});
  }
  TBOID AddOwner(const QString& name) {
    return db.Insert(QStringLiteral("TAB_Owner"), {{QStringLiteral("Name"), TVariant(name)}});
  }
  TBOID AddItem(TBOID owner, std::int32_t arv) {
    return db.Insert(QStringLiteral("TAB_Item"),
                     {{QStringLiteral("Omanik"), TVariant(owner)}, {QStringLiteral("Arv"), TVariant(arv)}});
  }
  std::shared_ptr<TTestNamed> Named(TBOID id) { return GetBOOf<TTestNamed>(*dm, id); }
  std::shared_ptr<TTestNamed> NewNamed(const QString& name) {
    auto bo = NewBOOf<TTestNamed>(*dm);
    bo->Name.Set(name);
    return bo;
  }
  TBaseBOCache& CacheOf(const TBOClass& cls) { return *dm->GetInfo(cls.GUID())->Cache; }

  TMemDatabase db;
  std::shared_ptr<TMemBOManager> bom = std::make_shared<TMemBOManager>(db);
  std::shared_ptr<TMemDataManager> dm;
};

}  // namespace vix::opf::test
