// The register "Sisestusrutiinid" over a database of its own: a routine saved is the saving
// user's, shows in his register and among his month window's routines at once, and never in
// another user's; routines stored without an owner show for the administrator, whose save
// makes them his.
#include <gtest/gtest.h>

#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/borutiin.h"
#include "schedule/userrights.h"
#include "support/dmsession.h"
#include "support/testdb.h"
#include "views/base/registertables.h"

namespace qor {
namespace {

using vix::opf::GetBOOf;
using vix::opf::IAnyBOList;
using vix::opf::NewBOOf;

// Work type 200; user MARI (17) beside the administrator (1), with the rights of a user who
// enters schedules on the tables the test reads and writes; routines 880 "Vana" stored with
// the owner 0 (with one activity) and 881 "Omanikuta" with none.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');
INSERT INTO SYS_User (UID, UserName) VALUES (17, 'MARI');
INSERT INTO TAB_SisestusRutiin (UID, Hotkey, Owner, Name) VALUES (880, 0, 0, 'Vana');
INSERT INTO TAB_SisestusRutiiniItem (UID, Rutiin, Tegevus, AlgMin, Kestus, Flags, zOrd, AnalCnt) VALUES (890, 880, 200, -1, 0, 0, 1, 0);
INSERT INTO TAB_SisestusRutiin (UID, Hotkey, Owner, Name) VALUES (881, 0, NULL, 'Omanikuta');
GRANT SELECT ON VIEW_User_Self TO MARI;
GRANT SELECT ON SYS_Role TO MARI;
GRANT SELECT ON SYS_UserAY TO MARI;
GRANT SELECT ON TAB_Tooliik TO MARI;
GRANT SELECT ON TAB_TooliigiAnalyytika TO MARI;
GRANT ALL ON TAB_SisestusRutiin TO MARI;
GRANT ALL ON TAB_SisestusRutiiniItem TO MARI;
)sql")});
  return db;
}
using Session = test::SessionOn<Db>;

constexpr int kAdmin = 1, kMari = 17;

// A new routine with one activity saved as the session's user, as the routine dialog's OK
// saves it.
void SaveRoutine(Session& s, const QString& name) {
  auto routine = NewBOOf<TBOSisestusRutiin>(*s.dm);
  routine->Name.Set(name);
  auto activity = routine->NewActivity();
  activity->Tooliik.Set(GetBOOf<TBOTooliik>(*s.dm, 200));
  routine->GetActivities()->AddChild(activity);
  routine->Save();
}

QStringList Names(const IAnyBOList& list) {
  QStringList names;
  for (const auto& routine : list->Items()) names << std::static_pointer_cast<TBOSisestusRutiin>(routine)->Name();
  return names;
}

TEST(RoutineRegister, ASavedRoutineIsTheSavingUsersAndShowsOnlyInHisLists) {
  {
    Session mari(QStringLiteral("MARI"));
    SaveRoutine(mari, QStringLiteral("Päevavahetus"));
    // at once, in the register and among the month window's routines
    EXPECT_EQ(Names(RegisterListOfClass(*mari.dm, cid::IBOSisestusRutiin, kMari)), QStringList{"Päevavahetus"});
    EXPECT_EQ(Names(TUserRights::OwnRoutines(*mari.dm, kMari)), QStringList{"Päevavahetus"});
  }
  {
    Session admin;
    SaveRoutine(admin, QStringLiteral("Hommik"));
  }
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT Owner FROM TAB_SisestusRutiin WHERE Name = 'Päevavahetus'")), kMari);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT Owner FROM TAB_SisestusRutiin WHERE Name = 'Hommik'")), kAdmin);

  // Read again in new sessions: each user's own; the administrator's register also holds the
  // routines without an owner, his month window only his own.
  Session mari(QStringLiteral("MARI"));
  EXPECT_EQ(Names(RegisterListOfClass(*mari.dm, cid::IBOSisestusRutiin, kMari)), QStringList{"Päevavahetus"});
  Session admin;
  EXPECT_EQ(Names(RegisterListOfClass(*admin.dm, cid::IBOSisestusRutiin, kAdmin)),
            (QStringList{"Hommik", "Omanikuta", "Vana"}));
  EXPECT_EQ(Names(TUserRights::OwnRoutines(*admin.dm, kAdmin)), QStringList{"Hommik"});

  // The administrator mends a routine without an owner: saved, it is his.
  auto vana = GetBOOf<TBOSisestusRutiin>(*admin.dm, 880);
  vana->HotKey.Set(0x4074);
  vana->Save();
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT Owner FROM TAB_SisestusRutiin WHERE UID = 880")), kAdmin);
  EXPECT_EQ(Names(TUserRights::OwnRoutines(*admin.dm, kAdmin)), (QStringList{"Hommik", "Vana"}));
  EXPECT_EQ(Names(RegisterListOfClass(*mari.dm, cid::IBOSisestusRutiin, kMari)), QStringList{"Päevavahetus"});
}

}  // namespace
}  // namespace qor
