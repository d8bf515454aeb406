// Saves that would overwrite what another connection saved in between: two sessions on one
// database, each with caches of its own, as two users on a server are. The first one's save
// holds; the second one's save of its older copy is refused whole, with a message naming the
// object, keeps the user's changes in memory, and the next read shows what is stored. A
// session that does not check (the embedded engine's default) writes as it always has.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/errors.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/testdb.h"

namespace qor {
namespace {

using namespace vix::opf;

constexpr const char* kSeed = R"sql(
INSERT INTO TAB_Allyksus (UID, Name) VALUES (11, 'A');
INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (50, 'Spetsialist', 'S1');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (801, 'Anna', 'Aru', '48001010000', 'TK-801');
INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood, ExtID) VALUES (802, 'Berit', 'Bee', '49002020000', 'TK-802');
INSERT INTO TAB_Tooleping (UID, Isik, Alates, ExtID) VALUES (901, 801, 40000, 'L-901');
INSERT INTO TAB_ToolepLisa (UID, Tooleping, Allyksus, Amet, Alates, Koormus) VALUES (1001, 901, 11, 50, 40000, 1);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik) VALUES (200, 'Töö', 'T', 0);
)sql";

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kSeed)});
  return db;
}

// A session that checks the rows its saves replace, as every session on a server does.
struct Checking : test::SessionOn<Db> {
  Checking() { dm->SetChecksStoredRows(true); }
};

const vix::TIntDate kDay = vix::lib::EncodeDate(2024, 3, 4);

// The refusal of a save over a row another user changed, naming the object.
QString Refusal(const char* named) {
  return QStringLiteral("Salvestamine katkestati: teine kasutaja on vahepeal muutnud või kustutanud objekti ") +
         QString::fromUtf8(named) +
         QStringLiteral(
             ". Midagi ei salvestatud. Värskenda andmeid, et näha andmebaasis olevat, ja tee oma muudatused "
             "uuesti.");
}

// Two users change the same stored object, each one field of its own copy read before
// either saved: the first save holds, the second is refused and stores nothing.
struct TwoUsersCase {
  const char* name;
  // Reads the object in a session (so that its row is read there).
  std::function<IPersistentBO(TDataMngrFireBirdUIB&)> read;
  std::function<void(TBasePersistentBO&)> firstChange, secondChange;
  const char* stored;  // what the database holds after both saves
  std::function<QString()> storedNow;
  const char* named;  // how the refusal names the object
};

TEST(StoredRowCheck, TheSecondUsersSaveOfAnOlderCopyIsRefusedAndStoresNothing) {
  const auto person = [](TDataMngrFireBirdUIB& dm) {
    auto p = GetBOOf<TBOIsik>(dm, 801);
    p->Eesnimi();
    return std::static_pointer_cast<TBasePersistentBO>(p);
  };
  const auto position = [](TDataMngrFireBirdUIB& dm) {
    auto a = GetBOOf<TBOAmet>(dm, 50);
    a->Name();
    return std::static_pointer_cast<TBasePersistentBO>(a);
  };
  const TwoUsersCase cases[] = {
      {"person", person, [](TBasePersistentBO& bo) { static_cast<TBOIsik&>(bo).Kood.Set(QStringLiteral("TK-9")); },
       [](TBasePersistentBO& bo) { static_cast<TBOIsik&>(bo).Eesnimi.Set(QStringLiteral("Anne")); }, "Anna|TK-9",
       [] {
         return Db().queryText(QStringLiteral("SELECT Eesnimi FROM TAB_Isik WHERE UID = 801")) + u'|' +
                Db().queryText(QStringLiteral("SELECT ExtID FROM TAB_Isik WHERE UID = 801"));
       },
       "Töötaja \"Anne Aru 48001010000\""},
      {"position", position, [](TBasePersistentBO& bo) { static_cast<TBOAmet&>(bo).Kood.Set(QStringLiteral("S2")); },
       [](TBasePersistentBO& bo) { static_cast<TBOAmet&>(bo).Name.Set(QStringLiteral("Juht")); }, "Spetsialist|S2",
       [] {
         return Db().queryText(QStringLiteral("SELECT Name FROM TAB_Amet WHERE UID = 50")) + u'|' +
                Db().queryText(QStringLiteral("SELECT ExtID FROM TAB_Amet WHERE UID = 50"));
       },
       "Amet \"Juht\""},
  };
  for (const TwoUsersCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString before = c.storedNow();
    Checking first, second;
    const IPersistentBO mine = c.read(*first.dm), theirs = c.read(*second.dm);
    c.firstChange(*mine);
    mine->Save();
    c.secondChange(*theirs);
    EXPECT_THROW_MSG(theirs->Save(), EOPFRowChangedError, Refusal(c.named));
    EXPECT_EQ(c.storedNow(), QString::fromUtf8(c.stored));
    // the refused copy keeps what the user typed, to be copied or saved again after a reload
    EXPECT_EQ(theirs->GetState(), boChanged);
    // what the other user saved is what the next read shows
    theirs->Refresh();
    c.secondChange(*theirs);
    theirs->Save();
    Db().execute(QStringLiteral("UPDATE TAB_Isik SET Eesnimi = 'Anna', ExtID = 'TK-801' WHERE UID = 801"));
    Db().execute(QStringLiteral("UPDATE TAB_Amet SET Name = 'Spetsialist', ExtID = 'S1' WHERE UID = 50"));
    EXPECT_EQ(c.storedNow(), before);
  }
}

TEST(StoredRowCheck, ASaveOfARowAnotherUserDeletedIsRefused) {
  Db().execute(QStringLiteral(
      "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, Isikukood) VALUES (850, 'Kaja', 'Kadakas', '48505050000')"));
  Checking first;
  auto kaja = GetBOOf<TBOIsik>(*first.dm, 850);
  kaja->Eesnimi();
  Db().execute(QStringLiteral("DELETE FROM TAB_Isik WHERE UID = 850"));
  kaja->Perenimi.Set(QStringLiteral("Kask"));
  // the refusal says the row is gone, in the words a window shows, and names the object
  try {
    kaja->Save();
    ADD_FAILURE() << "saved";
  } catch (const EOPFRowChangedError& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Teine kasutaja on vahepeal kustutanud objekti Töötaja \"Kaja Kask "
                                          "48505050000\". Midagi ei salvestatud. Värskenda andmeid, et näha "
                                          "andmebaasis olevat."));
    EXPECT_TRUE(e.Gone());
    EXPECT_EQ(e.Object(), kaja);
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Isik WHERE UID = 850")), 0);
}

TEST(StoredRowCheck, OnesOwnSavesFollowEachOtherAndAnUnchangedRowSavesAgain) {
  Checking s;
  auto anna = GetBOOf<TBOIsik>(*s.dm, 802);
  anna->Perenimi.Set(QStringLiteral("Bee-1"));
  anna->Save();
  anna->Perenimi.Set(QStringLiteral("Bee-2"));
  anna->Save();
  // another user's save that stores the same values changes nothing this copy read
  Db().execute(QStringLiteral("UPDATE TAB_Isik SET Perenimi = 'Bee-2' WHERE UID = 802"));
  anna->Perenimi.Set(QStringLiteral("Bee"));
  anna->Save();
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Perenimi FROM TAB_Isik WHERE UID = 802")), QStringLiteral("Bee"));
}

TEST(StoredRowCheck, WithoutTheCheckTheLaterSaveWritesItsWholeCopyAsBefore) {
  test::SessionOn<Db> first, second;  // the embedded engine's sessions: no check
  ASSERT_FALSE(first.dm->ChecksStoredRows());
  auto mine = GetBOOf<TBOAmet>(*first.dm, 50), theirs = GetBOOf<TBOAmet>(*second.dm, 50);
  mine->Name();
  theirs->Name();
  mine->Kood.Set(QStringLiteral("S3"));
  mine->Save();
  theirs->Name.Set(QStringLiteral("Juhataja"));
  theirs->Save();
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT Name || '|' || ExtID FROM TAB_Amet WHERE UID = 50")),
            QStringLiteral("Juhataja|S1"));
  Db().execute(QStringLiteral("UPDATE TAB_Amet SET Name = 'Spetsialist', ExtID = 'S1' WHERE UID = 50"));
}

// The items of one month: a shift a day on the 4th to the 8th, stored by the session and read
// back, as the month window holds them.
std::vector<IBOGraafikuItem> StoredWeek(TDataMngrFireBirdUIB& dm) {
  auto list = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  std::vector<IBOGraafikuItem> items;
  for (int d = 0; d < 5; ++d) {
    items.push_back(test::NewItem(dm, 901, kDay + d, 8 * 60, 480, 200));
    list->Add(items.back());
  }
  dm.SaveMonthSchedule(list, nullptr);
  for (const IBOGraafikuItem& item : items) item->Kestus();
  return items;
}

TEST(StoredRowCheck, AMonthSaveOverAnItemAnotherUserChangedIsRefusedWhole) {
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik"));
  Checking first, second;
  const std::vector<IBOGraafikuItem> week = StoredWeek(*first.dm);
  // the second user reads the same items and moves the shift of the 6th an hour later
  auto theirs = GetBOOf<TBOGraafikuItem>(*second.dm, week[2]->GetID());
  theirs->AlgMinut.Set(9 * 60);
  theirs->Save();
  // the first user shortens every shift of his older copies and saves the month
  auto list = std::make_shared<TBaseBOList<TBOGraafikuItem>>();
  for (const IBOGraafikuItem& item : week) {
    item->Kestus.Set(420);
    list->Add(item);
  }
  EXPECT_THROW_MSG(first.dm->SaveMonthSchedule(list, nullptr), EOPFRowChangedError,
                   Refusal("Tegevus \"Töö 08:00 .. 15:00\" (Anna Aru, 06.03.2024)"));
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT LIST(AlgMinut || '+' || Kestus, ' ') FROM (SELECT AlgMinut, "
                                          "Kestus FROM TAB_Graafik ORDER BY Kuupaev)")),
            QStringLiteral("480+480 480+480 540+480 480+480 480+480"));
  for (const IBOGraafikuItem& item : week) EXPECT_EQ(item->GetState(), boChanged);
  // saved again by the other user's reload of that item, the month goes through
  week[2]->Refresh();
  week[2]->Kestus.Set(420);
  first.dm->SaveMonthSchedule(list, nullptr);
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT LIST(AlgMinut || '+' || Kestus, ' ') FROM (SELECT AlgMinut, "
                                          "Kestus FROM TAB_Graafik ORDER BY Kuupaev)")),
            QStringLiteral("480+420 480+420 540+420 480+420 480+420"));
  // the month's items stay loaded after the save and save again without a read in between
  for (const IBOGraafikuItem& item : week) item->Kestus.Set(400);
  first.dm->SaveMonthSchedule(list, nullptr);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT SUM(Kestus) FROM TAB_Graafik")), 5 * 400);
}

}  // namespace
}  // namespace qor
