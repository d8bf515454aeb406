#pragma once
#include "support/memopf.h"
#include "testbos.h"

namespace vix::opf::test {

// Declares the four test classes in `bom` and answers a data manager over `db` with them:
//   9 TTestNamed in TAB_Named (Name: 10 characters, required), 10 TTestNamedEx in
//   TAB_NamedEx, 11 TTestItem in TAB_Item, 12 TTestOwner in TAB_Owner.
// Used by the framework tests' fixture and by the fuzz targets.
inline std::shared_ptr<TMemDataManager> MakeTestDataManager(TMemDatabase& db,
                                                            const std::shared_ptr<TMemBOManager>& bom) {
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
  return MakeDataManager<TMemDataManager>(db, std::vector<std::shared_ptr<IOPFBOManager>>{bom});
}

}  // namespace vix::opf::test
