// Several users on one server change the same rows: the administrator and a staff user who
// sees subunit B (and writes persons through his views), each in a session of his own. A save
// of an older copy over what the other saved in between is refused whole with a message that
// names the object, nothing of it is stored, and the object read again shows the other's save;
// a row another user holds changed in a transaction not yet committed refuses the same way.
#include <gtest/gtest.h>

#include "fb/connection.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/errors.h"
#include "schedule/bogritem.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "sys/serverfixture.h"

namespace qor::test {
namespace {

using namespace vix::opf;
using vix::test::Contains;
using vix::test::StartsWith;

class ConcurrentSaves : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db = new ProgramServer(QStringLiteral("concurrent.fdb"));
    if (!db->why.isEmpty()) return;
    SeedTwoSubunits(*db);
    db->Run(QStringLiteral("INSERT INTO TAB_Amet (UID, Name, ExtID) VALUES (50, 'Spetsialist', 'S1')"));
    auto admin = db->Admin();
    // enters schedules and manages staff
    auto role = NewRole(*admin->dm, QStringLiteral("Personal B"), (1 << 3) | (1 << 6));
    NewProgramUser(*admin->dm, kUser, kPassword, role, OnlySubunit(*admin->dm, 12));
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  void SetUp() override { VIX_REQUIRE_SERVER(db->why); }

  static std::unique_ptr<Login> Staff() {
    auto login = std::make_unique<Login>(db->database, kUser, kPassword);
    EXPECT_TRUE(login->dm) << login->error.toStdString();
    return login;
  }

  static inline const QString kUser = QStringLiteral("Kati");
  static inline const QString kPassword = QStringLiteral("kat'i");
  static ProgramServer* db;
};
ProgramServer* ConcurrentSaves::db = nullptr;

const vix::test::MessagePart kRefused =
    StartsWith(QStringLiteral("Salvestamine katkestati: teine kasutaja on vahepeal muutnud või kustutanud objekti "));

TEST_F(ConcurrentSaves, ServerSessionsCheckTheRowsTheirSavesReplace) {
  auto admin = db->Admin();
  EXPECT_TRUE(admin->dm->ChecksStoredRows());
}

TEST_F(ConcurrentSaves, AStaffUsersSaveOfAnOlderPersonKeepsTheAdministratorsCode) {
  auto admin = db->Admin();
  auto staff = Staff();
  ASSERT_TRUE(staff->dm);
  auto mine = GetBOOf<TBOIsik>(*admin->dm, 802), theirs = GetBOOf<TBOIsik>(*staff->dm, 802);
  mine->Eesnimi();
  theirs->Eesnimi();
  mine->Kood.Set(QStringLiteral("TK-8"));
  mine->Save();
  theirs->Eesnimi.Set(QStringLiteral("Birgit"));
  EXPECT_THROW_MSG(theirs->Save(), EOPFRowChangedError, kRefused,
                   Contains(QStringLiteral("Töötaja \"Birgit Bee 49002020000\"")));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Eesnimi || '|' || ExtID FROM TAB_Isik WHERE UID = 802")),
            QStringLiteral("Berit|TK-8"));
  // his copy keeps the new name; read again it shows the administrator's code, and his
  // change then goes through
  EXPECT_EQ(theirs->Eesnimi(), QStringLiteral("Birgit"));
  theirs->Refresh();
  EXPECT_EQ(theirs->Kood(), QStringLiteral("TK-8"));
  theirs->Eesnimi.Set(QStringLiteral("Birgit"));
  theirs->Save();
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Eesnimi || '|' || ExtID FROM TAB_Isik WHERE UID = 802")),
            QStringLiteral("Birgit|TK-8"));
  db->Run(QStringLiteral("UPDATE TAB_Isik SET Eesnimi = 'Berit', ExtID = 'TK-802' WHERE UID = 802"));
}

TEST_F(ConcurrentSaves, TwoAdministratorSessionsOverOnePosition) {
  auto first = db->Admin(), second = db->Admin();
  auto mine = GetBOOf<TBOAmet>(*first->dm, 50), theirs = GetBOOf<TBOAmet>(*second->dm, 50);
  mine->Name();
  theirs->Name();
  mine->Kood.Set(QStringLiteral("S2"));
  mine->Save();
  theirs->Name.Set(QStringLiteral("Juht"));
  EXPECT_THROW_MSG(theirs->Save(), EOPFRowChangedError, kRefused, Contains(QStringLiteral("Amet \"Juht\"")));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Name || '|' || ExtID FROM TAB_Amet WHERE UID = 50")),
            QStringLiteral("Spetsialist|S2"));
}

TEST_F(ConcurrentSaves, AShiftsStartDoesNotTakeBackTheDurationAnotherUserSaved) {
  const vix::TIntDate day = vix::lib::EncodeDate(2024, 3, 5);
  db->Run(QStringLiteral("INSERT INTO TAB_Graafik (UID, Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (7001, "
                         "902, %1, 480, 480, 200)")
              .arg(day));
  auto admin = db->Admin();
  auto staff = Staff();
  ASSERT_TRUE(staff->dm);
  auto mine = GetBOOf<TBOGraafikuItem>(*admin->dm, 7001), theirs = GetBOOf<TBOGraafikuItem>(*staff->dm, 7001);
  mine->Kestus();
  theirs->Kestus();
  mine->Kestus.Set(420);
  mine->Save();
  theirs->AlgMinut.Set(540);
  EXPECT_THROW_MSG(theirs->Save(), EOPFRowChangedError, kRefused,
                   Contains(QStringLiteral("Tegevus \"Töö 09:00 .. 17:00\" (Berit Bee, 05.03.2024)")));
  EXPECT_EQ(db->Text(QStringLiteral("SELECT AlgMinut || '+' || Kestus FROM TAB_Graafik WHERE UID = 7001")),
            QStringLiteral("480+420"));
}

TEST_F(ConcurrentSaves, ARowAnotherUserIsChangingRefusesTheSaveAtOnce) {
  auto admin = db->Admin();
  auto mine = GetBOOf<TBOIsik>(*admin->dm, 801);
  mine->Eesnimi();
  // another connection has changed the row and not committed yet
  auto other = vix::fb::Attachment::attach(db->Sysdba());
  vix::fb::Transaction open(*other);
  vix::fb::executeImmediate(open, QStringLiteral("UPDATE TAB_Isik SET Perenimi = 'Ahi' WHERE UID = 801"));
  mine->Eesnimi.Set(QStringLiteral("Anne"));
  EXPECT_THROW_MSG(mine->Save(), EOPFRowChangedError, kRefused, Contains(QStringLiteral("Töötaja \"Anne Aru")));
  open.rollback();
  mine->Save();  // once the other let it go, the same save goes through
  EXPECT_EQ(db->Text(QStringLiteral("SELECT Eesnimi || '|' || Perenimi FROM TAB_Isik WHERE UID = 801")),
            QStringLiteral("Anne|Aru"));
}

}  // namespace
}  // namespace qor::test
