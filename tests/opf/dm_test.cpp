/*
 * Checks how the data manager hands out, caches, refreshes, saves and deletes objects, and which
 * class registrations it refuses. The tests run against an in-memory database whose counters of
 * loads, queries, saves and deletes show whether a call touched storage. Tests that need class
 * records of their own build a second database, BO manager and data manager. Object states tie the
 * checks together: boNew before the first save, boID while only the identity is known, boData once
 * values are present, boDeleted after a delete.
 */
#include "fixture.h"
#include "opf/errors.h"

namespace vix::opf::test {
namespace {

class DataManagerTest : public OpfTest {};

TEST_F(DataManagerTest, OneObjectPerClassAndIdentityAcrossRequestsAndSweeps) {
  const TBOID id = AddNamed(QStringLiteral("Üks"));
  auto first = Named(id);
  EXPECT_EQ(first->GetState(), boID);
  EXPECT_EQ(Named(id), first);
  EXPECT_EQ(db.loads, 0);  // no query before the first read
  // Objects are told apart by class as well as identity, so a TTestOwner and a TTestNamed with the
  // same number are two objects. The casts to IBaseBO give both sides one type to compare.
  EXPECT_NE(IBaseBO(GetBOOf<TTestOwner>(*dm, id)), IBaseBO(first));

  first->Name();
  dm->RefreshClass(TTestNamed::StaticClass().GUID());  // held here: refreshed, kept
  EXPECT_EQ(Named(id), first);
  EXPECT_EQ(first->GetState(), boID);
  // The refresh put the object back to boID, so this read loads again: one load for the Name()
  // call before the refresh and one for this make the 2 expected below.
  EXPECT_EQ(first->Name(), QStringLiteral("Üks"));
  EXPECT_EQ(db.loads, 2);

  // The weak pointer observes the object without holding it. Releasing `first` lets the next sweep
  // drop the object; while a caller holds it, the sweep has to keep it, or a later lookup would
  // make a second object for the same identity.
  std::weak_ptr<TTestNamed> weak = first;
  first.reset();
  dm->RefreshClass(TTestNamed::StaticClass().GUID());  // held by nobody: dropped
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(CacheOf(TTestNamed::StaticClass()).Count(), 0);
  auto again = Named(id);
  EXPECT_EQ(again->GetState(), boID);
  EXPECT_EQ(Named(id), again);
}

TEST_F(DataManagerTest, NewObjectsEnterTheCacheWhenFirstSaved) {
  IBaseBO none;
  EXPECT_FALSE(dm->GetBO(TTestNamed::StaticClass().GUID(), 0, none));
  EXPECT_EQ(none, nullptr);

  auto bo = NewNamed(QStringLiteral("Uus"));
  EXPECT_EQ(bo->GetID(), 0);
  EXPECT_EQ(bo->GetState(), boNew);
  EXPECT_EQ(CacheOf(TTestNamed::StaticClass()).Count(), 0);
  // Saving gives the object its identity, and with it a place in the cache; until then the
  // identity is 0. The second save below keeps the same entry, so the count stays 1 while db.saves
  // reaches 2.
  bo->Save();
  EXPECT_EQ(Named(bo->GetID()), bo);
  bo->Name.Set(QStringLiteral("Muudetud"));
  bo->Save();
  EXPECT_EQ(CacheOf(TTestNamed::StaticClass()).Count(), 1);
  EXPECT_EQ(db.saves, 2);

  bo->Delete();
  EXPECT_EQ(bo->GetState(), boDeleted);
  EXPECT_EQ(CacheOf(TTestNamed::StaticClass()).Count(), 0);
  // Delete took the object out of the cache, so the lookup builds a fresh one. It is in boID
  // because a lookup by identity does not ask whether a row exists; FindBO is the call that
  // checks.
  auto third = Named(1);
  EXPECT_NE(third, bo);
  EXPECT_EQ(third->GetState(), boID);
}

TEST_F(DataManagerTest, FindAnswersOnlyStoredRows) {
  const TBOID id = AddNamed(QStringLiteral("Olemas"));
  IBaseBO bo;
  dm->FindBO(TTestNamed::StaticClass().GUID(), 99, bo);
  EXPECT_EQ(bo, nullptr);
  EXPECT_EQ(CacheOf(TTestNamed::StaticClass()).Count(), 0);
  EXPECT_EQ(db.queries, 1);

  auto found = FindBOOf<TTestNamed>(*dm, id);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetState(), boData);  // loaded from the filter's row
  EXPECT_EQ(found->Name(), QStringLiteral("Olemas"));
  EXPECT_EQ(db.loads, 0);
  EXPECT_EQ(FindBOOf<TTestNamed>(*dm, id), found);
  EXPECT_EQ(db.queries, 2);  // the cached object costs no query

  // FindBO answers null both for identity 0 and for an unregistered class, whereas GetBO throws
  // for the latter.
  dm->FindBO(TTestNamed::StaticClass().GUID(), 0, bo);
  EXPECT_EQ(bo, nullptr);
  dm->FindBO(BOClassGUID(20), 1, bo);
  EXPECT_EQ(bo, nullptr);
}

TEST_F(DataManagerTest, UncachedClassAnswersANewObjectEachTime) {
  TMemDatabase db2;
  auto bom2 = std::make_shared<TMemBOManager>(db2);
  bom2->Declare(TTestNamed::StaticClass(), QStringLiteral("Saldo"), QStringLiteral("Name=Name"), QStringLiteral("T"),
                /*cached=*/false);
  auto dm2 = MakeDataManager<TMemDataManager>(db2, std::vector<std::shared_ptr<IOPFBOManager>>{bom2});
  auto a = GetBOOf<TTestNamed>(*dm2, 3);
  auto b = GetBOOf<TTestNamed>(*dm2, 3);
  // With caching off, two lookups of identity 3 share nothing, and IsSameBO does not treat the
  // results as equal either, although class and identity match.
  EXPECT_NE(a, b);
  EXPECT_FALSE(a->IsSameBO(b));
}

TEST_F(DataManagerTest, UnregisteredClassesAreReported) {
  const TGUID unknown = BOClassGUID(20);
  IBaseBO bo;
  const QString noInfo = QStringLiteral("Puudub BO OPF info! ({B0B0B0B0-0014-FFFF-FFFF-FFFFFFFFFFFF})");
  EXPECT_THROW_MSG(dm->NewBO(unknown, bo), EOPFError, noInfo);
  EXPECT_THROW_MSG(dm->GetBO(unknown, 1, bo), EOPFError, noInfo);
  EXPECT_THROW_MSG(dm->RefreshClass(unknown), EOPFError, noInfo);
  EXPECT_THROW_MSG(dm->GetClassCaption(unknown), EOPFError, noInfo);
  // The qualified name skips virtual dispatch, so the base class's own CreateListFor answers even
  // if a derived data manager overrides it.
  EXPECT_THROW_MSG(dm->TOPFBaseDataManager::CreateListFor(unknown), vix::Exception,
                   QStringLiteral("CreateListFor {B0B0B0B0-0014-FFFF-FFFF-FFFFFFFFFFFF} is not implemented"));

  TMemDatabase db2;
  auto bom2 = std::make_shared<TMemBOManager>(db2);
  auto dm2 = MakeDataManager<TMemDataManager>(db2, std::vector<std::shared_ptr<IOPFBOManager>>{bom2});
  // Creating the object straight from its class bypasses GetBO, which would throw first. The
  // result is attached to dm2 although dm2 has no record of its class.
  auto stranger = TTestNamed::StaticClass().Create(dm2, 4);
  const QString noObjectInfo = QStringLiteral("Puudub BOOPFInfo antud objektile TTestNamed!");
  EXPECT_THROW_MSG(stranger->Delete(), EOPFError, noObjectInfo);
  EXPECT_EQ(stranger->GetState(), boID);
  EXPECT_THROW_MSG(dm2->SaveBO(stranger), EOPFError, noObjectInfo);
  EXPECT_THROW_MSG(dm2->LoadBO(stranger), EOPFError, noObjectInfo);
}

TEST_F(DataManagerTest, RegistrationRefusesIncompleteRecords) {
  TMemDatabase db2;
  auto dm2 = MakeDataManager<TMemDataManager>(db2, std::vector<std::shared_ptr<IOPFBOManager>>{});
  auto bom2 = std::make_shared<TMemBOManager>(db2);
  const TGUID guid = BOClassGUID(9);
  const QString prefix = QStringLiteral("{B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFFFF} OPF info on vigane!\r\n");
  // Each call builds a fresh valid record, because RegisterBOClass takes ownership through the
  // moved pointer and each case spoils at most one thing in it. The error text then shows which
  // check refused.
  auto record = [&] {
    return NewBOInfo(bom2, TTestNamed::StaticClass(), QStringLiteral("Nimi"), QStringLiteral("Name=Name"),
                     QStringLiteral("TAB_Named"));
  };
  struct Case {
    std::function<void(std::unique_ptr<TOPFBOInfoRec>&)> spoil;
    TGUID guid;
    QString error;
  };
  // Equal to class GUID 9 except for the last byte, 00 instead of FF. The record in that case
  // stays intact, so only the form of the GUID can cause the refusal.
  const TGUID odd{0xB0B0B0B0, 9, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  const Case cases[] = {
      {[](auto& r) { r.reset(); }, guid, prefix + QStringLiteral("BO OPF info peab olema määratud!")},
      {[](auto& r) { r->BOClass = nullptr; }, guid, prefix + QStringLiteral("BO class peab olema määratud!")},
      {[](auto& r) { r->BOClass = &TTestPlain::StaticClass(); }, guid,
       prefix + QStringLiteral("BO class peab olema TBasePersistentBO jarglane!")},
      {[](auto& r) { r->Manager.reset(); }, guid,
       prefix + QStringLiteral("BO manager peab olema määratud! (TTestNamed)")},
      {[](auto& r) { r->Table.clear(); }, guid, prefix + QStringLiteral("TTestNamed andmetabel on määramata!")},
      {[](auto& r) { r->LoadMethod = nullptr; }, guid, prefix + QStringLiteral("Puudub Load method! (TTestNamed)")},
      {[](auto&) {}, odd,
       QStringLiteral("{B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFF00} OPF info on vigane!\r\n"
                      "Ebastandardne GUID! (TTestNamed: {B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFF00})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error.toStdString());
    auto r = record();
    c.spoil(r);
    EXPECT_THROW_MSG(dm2->RegisterBOClass(c.guid, std::move(r)), EOPFError, c.error);
  }
  // Refused records must leave the GUID free, or the valid registration below would fail as a
  // duplicate.
  EXPECT_EQ(dm2->GetInfo(guid), nullptr);

  dm2->RegisterBOClass(guid, record());
  EXPECT_EQ(dm2->GetInfo(guid)->ClassGUID, guid);
  EXPECT_THROW_MSG(dm2->RegisterBOClass(guid, record()), EOPFError,
                   QStringLiteral("GUID {B0B0B0B0-0009-FFFF-FFFF-FFFFFFFFFFFF} is already maped to TAB_Named"));
}

TEST_F(DataManagerTest, NamedMethodsReplaceTheGenericOnes) {
  TMemDatabase db2;
  auto bom2 = std::make_shared<TMemBOManager>(db2);
  bom2->Declare(TTestNamed::StaticClass(), QStringLiteral("Nimi"), QStringLiteral("Name=Name"), QStringLiteral("T"));
  bom2->Declare(TTestNamedEx::StaticClass(), QStringLiteral("Kood"), QStringLiteral("Name=Name,ExtID=Kood"),
                QStringLiteral("TX"));
  QStringList calls;
  bom2->Methods().Publish(QStringLiteral("LoadTTestNamed"), [&](const IPersistentBO& bo, TOPFBOInfoRec& info) {
    calls << QStringLiteral("load %1 %2").arg(info.Table).arg(bo->GetID());
    EXPECT_EQ(bo->GetState(), boLoading);
    std::static_pointer_cast<TTestNamed>(bo)->Name.Set(QStringLiteral("Laetud"));
  });
  bom2->Methods().Publish(QStringLiteral("SaveTTestNamed"), [&](const IPersistentBO& bo, TOPFBOInfoRec&) {
    calls << QStringLiteral("save");
    // A replacing save method has to assign the identity itself. The object is then cached under
    // 77, so the later lookup of 77 returns `fresh` without a load entry in `calls`.
    if (bo->GetID() == 0) bo->SetID(77);
  });
  // The lower-case name is still found: method names are matched without regard to case.
  bom2->Methods().Publish(QStringLiteral("deletettestnamed"),
                          [&](const IPersistentBO&, TOPFBOInfoRec&) { calls << QStringLiteral("delete"); });
  auto dm2 = MakeDataManager<TMemDataManager>(db2, std::vector<std::shared_ptr<IOPFBOManager>>{bom2});
  EXPECT_FALSE(dm2->GetInfo(BOClassGUID(9))->LoadIsGeneric);
  EXPECT_TRUE(dm2->GetInfo(BOClassGUID(10))->LoadIsGeneric);

  auto bo = GetBOOf<TTestNamed>(*dm2, 5);
  EXPECT_EQ(bo->Name(), QStringLiteral("Laetud"));
  EXPECT_EQ(bo->GetState(), boData);  // values set by the load do not mark the object
  auto fresh = NewBOOf<TTestNamed>(*dm2);
  fresh->Name.Set(QStringLiteral("Uus"));
  fresh->Save();
  EXPECT_EQ(GetBOOf<TTestNamed>(*dm2, 77), fresh);
  fresh->Delete();
  EXPECT_EQ(calls, QStringList({QStringLiteral("load T 5"), QStringLiteral("save"), QStringLiteral("delete")}));
  EXPECT_EQ(db2.saves + db2.loads + db2.deletes, 0);

  // A class with its own load method is found by identity only, also when full rows are asked for.
  db2.Insert(QStringLiteral("T"), {{QStringLiteral("Name"), TVariant(QStringLiteral("Rida"))}});
  auto row = FindBOOf<TTestNamed>(*dm2, 1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetState(), boID);
}

TEST_F(DataManagerTest, AllObjectsOfAClassInOrder) {
  // Stored in this order, the names get ascending identities, so order by identity (Cc, Aa, Bb)
  // and order by name (Aa, Bb, Cc) can be told apart.
  for (const char* name : {"Cc", "Aa", "Bb"}) AddNamed(QLatin1String(name));
  EXPECT_EQ(dm->GetAllBOs(BOClassGUID(9))->GetCaptions(QStringLiteral(",")), QStringLiteral("Cc,Aa,Bb"));
  EXPECT_EQ(dm->GetAllBOsByName(BOClassGUID(9))->GetCaptions(QStringLiteral(",")), QStringLiteral("Aa,Bb,Cc"));
  EXPECT_EQ(dm->GetAllBOsOrdered(BOClassGUID(9), {QStringLiteral("ID")})->GetCaptions(QStringLiteral(",")),
            QStringLiteral("Cc,Aa,Bb"));
  auto all = BOListCast<TTestNamed>(dm->GetAllBOs(BOClassGUID(9)));
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetItem(0)->GetState(), boData);  // read by GetCaptions
}

TEST_F(DataManagerTest, ObjectsOutlivingTheirDataManagerAreRefreshedAndDetached) {
  auto bo = Named(AddNamed(QStringLiteral("Nimi")));
  // This read puts the object in boData, so boID after the reset shows that the closing manager
  // refreshed it. The next read then needs a load and throws instead of returning an old value.
  bo->Name();
  dm.reset();
  EXPECT_EQ(bo->GetState(), boID);
  EXPECT_THROW_MSG(bo->Name(), EOPFError, QStringLiteral("BO has no data manager (TTestNamed)"));
}

}  // namespace
}  // namespace vix::opf::test
