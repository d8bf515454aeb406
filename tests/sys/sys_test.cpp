// The system manager over a real database: settings with the log switch, the system
// commands, month and list deletions, and the generic import save.
#include <gtest/gtest.h>

#include "dm/errors.h"
#include "model/boisik.h"
#include "model/boreport.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/errors.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "support/expect_throw.h"
#include "support/items.h"
#include "support/shorthand.h"
#include "sysfixture.h"

namespace qor::test {
namespace {

using vix::test::Day;
using namespace vix::opf;

// The result is null if the data manager's setup object is of another type, as the cast is a
// dynamic one.
std::shared_ptr<TBOSysSetup> SetupOf(Session& s) {
  return std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
}

// Looks at nine named triggers, so the answer is 9 with the log fully on and 0 with it off; a
// number between means the switch reached just some of them. TRIM removes the blanks that pad
// names in the system table.
int ActiveLogTriggers() {
  return Db().queryInt(QStringLiteral(
      "SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_INACTIVE = 0 AND TRIM(RDB$TRIGGER_NAME) IN "
      "('GRAAFIK_LOG_I','GRAAFIK_LOG_UD','GRANALYYTIKA_LOG','GREXTDATA_LOG_I','GREXTDATA_LOG_UD','LISATASU_LOG_I',"
      "'LISATASU_LOG_UD','GRSNAPSHOT_LOG_I','GRSNAPSHOT_LOG_UD')"));
}

// Results come back in a list separate from the parameters. For the lock date and the plan state
// the first parameter picks the direction: true writes, false reads.
TSysCommandArgs Command(Session& s, TSysCommandKind kind, TSysCommandArgs params,
                        IProgressIndicator* progress = nullptr) {
  TSysCommandArgs results;
  s.dm->ExecuteSysCommand(kind, params, progress, results);
  return results;
}

// The plan name is fetched through the session that will run the command, so the object belongs to
// the same data manager.
IBaseBO Plan(Session& s, int id) { return GetBOOf<TBOSnapshotName>(*s.dm, id); }

// -- Settings ---------------------------------------------------------------------------------

TEST(SysSetup, SettingsAndLogSwitchAreWrittenAndReadBack) {
  {
    // The inner block ends this session before the values are checked, so the second block reads
    // them through a new data manager and not from the object that wrote them.
    Session s;
    auto setup = SetupOf(s);
    EXPECT_EQ(setup->GetIntValue(TBOSysSetup::kStructureVersion), 84);
    EXPECT_FALSE(setup->GetLogGr());
    setup->SetIntValue(6, 1200000);
    setup->SetIntValue(11, 24);
    setup->SetBinValue(16, QByteArray("tugi.example"));
    setup->SetBinValue(17, std::nullopt);
    setup->SetLogGr(true);
    setup->Save();
  }
  EXPECT_EQ(ActiveLogTriggers(), 9);
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 11")), "24");
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT PARBLOB FROM SYS_Params WHERE UID = 17")), "<NULL>");
  {
    Session s;
    auto setup = SetupOf(s);
    EXPECT_EQ(setup->GetIntValue(6), 1200000);
    EXPECT_EQ(setup->GetIntValue(11), 24);
    EXPECT_EQ(setup->GetBinValue(16), QByteArray("tugi.example"));
    EXPECT_EQ(setup->GetBinValue(17), std::nullopt);  // a NULL row is no value
    EXPECT_TRUE(setup->GetLogGr());

    // The log triggers write: a new item leaves a log row.
    const int before = Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_Log_Graafik"));
    auto item = NewItem(*s.dm, kLeping, Day(2024, 5, 6), 480, 60, kToo);
    item->Save();
    // `before` counts log rows of every kind while this counts the 'I' rows, so the sum fits only
    // if the log held nothing but inserts until now.
    EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM SYS_Log_Graafik WHERE Toiming = 'I'")), before + 1);
    item->Delete();

    // Turns the log off again, the state the test expected at its start.
    setup->SetLogGr(false);
    setup->Save();
  }
  EXPECT_EQ(ActiveLogTriggers(), 0);
  Session s;
  EXPECT_FALSE(SetupOf(s)->GetLogGr());
}

TEST(SysSetup, SaveNeverWritesBackTheLockDateOrTheStructureVersion) {
  // Two sessions overlap: `early` holds a setup object loaded before `other` writes the lock date.
  // If Save wrote all its values back, the old empty date would replace the new one.
  Session early;
  auto setup = SetupOf(early);
  setup->SetIntValue(7, 2);  // loads the object while no lock date is set

  Session other;
  Command(other, sckLukusKuu, {true, std::int32_t{Day(2023, 12, 31)}});
  setup->Save();

  // Row 3 holds the lock date and row 2 the structure version; both must survive the Save, while
  // row 7, changed through the object, must be written.
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 3")), Day(2023, 12, 31));
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 2")), 84);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 7")), 2);
  // NoDate takes the lock off, so it does not outlast this test in the database.
  Command(other, sckLukusKuu, {true, std::int32_t{vix::NoDate}});
}

// -- Commands ---------------------------------------------------------------------------------

TEST(SysCommand, LockDateRefusesChangesInTheLockedMonth) {
  Session s;
  Command(s, sckLukusKuu, {true, std::int32_t{Day(2024, 1, 31)}});
  EXPECT_EQ(std::get<std::int32_t>(Command(s, sckLukusKuu, {false}).at(0)), Day(2024, 1, 31));

  auto locked = NewItem(*s.dm, kLeping + 1, Day(2024, 1, 15), 480, 60, kToo);
  EXPECT_THROW(locked->Save(), EQOROPFKuuOnLukusError);
  // A refused save leaves the item without an identity, as if it had never been tried.
  EXPECT_EQ(locked->GetID(), 0);
  // 1 February is the first day after the lock date of 31 January, so the two items test both
  // sides of the lock, the locked one from inside the month.
  auto open = NewItem(*s.dm, kLeping + 1, Day(2024, 2, 1), 480, 60, kToo);
  open->Save();
  EXPECT_NE(open->GetID(), 0);
  open->Delete();

  Command(s, sckLukusKuu, {true, std::int32_t{vix::NoDate}});
  EXPECT_EQ(std::get<std::int32_t>(Command(s, sckLukusKuu, {false}).at(0)), vix::NoDate);
}

TEST(SysCommand, PlanStateChangeOfSeveralContractsIsOneTransaction) {
  Session s;
  // Shows a contract's April 2024 state in two characters: K when the first result is true, S when
  // the second is, and a dash for false. "K-" is thus confirmed but not saved.
  const auto state = [&](int leping) {
    const TSysCommandArgs r =
        Command(s, sckGrPlaanOlek, {false, std::int32_t{2024}, std::int32_t{4}, std::int32_t{leping}, Plan(s, 1)});
    return (std::get<bool>(r.at(0)) ? QStringLiteral("K") : QStringLiteral("-")) +
           (std::get<bool>(r.at(1)) ? QStringLiteral("S") : QStringLiteral("-"));
  };
  const auto states = [&] { return QStringList{state(500), state(501), state(502)}.join(u' '); };
  const IAnyBOList three = Contracts(*s.dm, {500, 501, 502});
  ASSERT_EQ(states(), "-- -- --");

  CancelAt cancelThird(3);  // two contracts confirmed, then the user cancels
  // The parameters after the direction are year, month, contracts, plan and action. The contracts
  // may be a list or a single number. Action 2 confirms, 1 takes the confirmation back and 4
  // restores.
  Command(s, sckGrPlaanOlek, {true, std::int32_t{2024}, std::int32_t{4}, three, Plan(s, 1), std::int32_t{2}},
          &cancelThird);
  EXPECT_EQ(states(), "-- -- --");
  // Two steps were reported although nothing was kept: the step count tells how far the work got,
  // not what was committed.
  EXPECT_EQ(cancelThird.Steps(), 2);

  TLogProgress log;
  Command(s, sckGrPlaanOlek, {true, std::int32_t{2024}, std::int32_t{4}, three, Plan(s, 1), std::int32_t{2}}, &log);
  EXPECT_EQ(states(), "K- K- K-");
  EXPECT_EQ(log.Steps(), 3);

  // A single contract number in place of the list: 501 loses its confirmation and its neighbours
  // keep theirs.
  Command(s, sckGrPlaanOlek,
          {true, std::int32_t{2024}, std::int32_t{4}, std::int32_t{501}, Plan(s, 1), std::int32_t{1}});
  EXPECT_EQ(states(), "K- -- K-");

  // Cancelling with the clear flag empties the live month as well.
  NewItem(*s.dm, 502, Day(2024, 4, 10), 480, 60, kToo)->Save();
  // The item saved just above gives the clear flag, the last parameter, something to delete;
  // without it the count of 0 below would say nothing.
  Command(s, sckGrPlaanOlek,
          {true, std::int32_t{2024}, std::int32_t{4}, std::int32_t{502}, Plan(s, 1), std::int32_t{1}, true});
  EXPECT_EQ(states(), "K- -- --");
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 502")), 0);

  // Restoring first confirms the other plan where it is neither confirmed nor saved.
  Command(
      s, sckGrPlaanOlek,
      {true, std::int32_t{2024}, std::int32_t{9}, std::int32_t{500}, Plan(s, 1), std::int32_t{4}, Plan(s, 1), true});
  // This test has not confirmed September itself, so a true first result here comes from the
  // restore.
  const TSysCommandArgs september =
      Command(s, sckGrPlaanOlek, {false, std::int32_t{2024}, std::int32_t{9}, std::int32_t{500}, Plan(s, 1)});
  EXPECT_TRUE(std::get<bool>(september.at(0)));
  // 3 lies between the known actions 1, 2 and 4, and has to be refused by name rather than
  // ignored.
  EXPECT_THROW_MSG(Command(s, sckGrPlaanOlek,
                           {true, std::int32_t{2024}, std::int32_t{4}, std::int32_t{501}, Plan(s, 1), std::int32_t{3}}),
                   EOPFError, "Tundmatu planeeringu oleku muutmine: 3");
}

TEST(SysCommand, MaterialiseAndDropAStandAlonePlanRow) {
  Session s;
  // Counts the rows of every month and plan for contract 502, so the expected 1 and 0 also need
  // that no other test leaves such a row behind.
  const QString rows = QStringLiteral("SELECT COUNT(*) FROM TAB_GrSnapshot WHERE Olek = 2 AND Tooleping = 502");
  Command(s, sckMaterialiseeriGr, {true, std::int32_t{2024}, std::int32_t{6}, std::int32_t{502}, Plan(s, 1)});
  EXPECT_EQ(Db().queryInt(rows), 1);
  Command(s, sckMaterialiseeriGr, {false, std::int32_t{2024}, std::int32_t{6}, std::int32_t{502}, Plan(s, 1)});
  EXPECT_EQ(Db().queryInt(rows), 0);
}

TEST(SysCommand, RoleReportsFollowTheRolesReportList) {
  Session s;
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, kRoll);
  role->GetReports()->Clear();  // loads the role with its stored reports first
  // A row the role's list does not hold (another program wrote it meanwhile) goes too.
  Db().execute(QStringLiteral("INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (901, 21)"));
  // The list now holds 900 alone while the table still has the row for 901, so the command must
  // both add and remove rows to reach "900".
  role->GetReports()->AddBO(GetBOOf<TBONOXReport>(*s.dm, 900));
  IAnyBOList roles = TBOSysUserRole::StaticClass().NewList();
  roles->AddBO(role);
  // LIST joins the report numbers with commas and gives NULL when there are no rows, which
  // queryText shows as "<NULL>".
  const QString rows = QStringLiteral("SELECT LIST(Report) FROM SYS_REP_Roles WHERE Roll = 21");

  Command(s, sckSetRoleReports, {roles});
  EXPECT_EQ(Db().queryText(rows), "900");
  role->GetReports()->Clear();
  Command(s, sckSetRoleReports, {roles});  // no reports: every row of the role goes
  EXPECT_EQ(Db().queryText(rows), "<NULL>");
}

// The role's named flags write their own bit and nothing else; equal writes and the same
// reports in another order leave the role unchanged; schedule entry off drops the days back.
TEST(RoleObject, FlagWritesAndTheReportList) {
  // Empties the role's rows first, so the stored list is exactly 900 and 901 whatever ran before.
  Db().execute(QStringLiteral("DELETE FROM SYS_REP_Roles WHERE Roll = 21"));
  Db().execute(QStringLiteral("INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (900, 21)"));
  Db().execute(QStringLiteral("INSERT INTO SYS_REP_Roles (Report, Roll) VALUES (901, 21)"));
  Session s;
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, kRoll);
  const auto reports = [&](std::initializer_list<int> ids) {
    IAnyBOList list = TBONOXReport::StaticClass().NewList();
    for (int id : ids) list->AddBO(GetBOOf<TBONOXReport>(*s.dm, id));
    return list;
  };
  // The same two reports in reverse order: a comparison by position would mark the role changed.
  // Dropping 901 below is a real difference and must do so.
  role->SetReports(reports({901, 900}));
  EXPECT_EQ(role->GetState(), boData);
  role->SetReports(reports({900}));
  EXPECT_EQ(role->GetState(), boChanged);
  ASSERT_EQ(role->GetReports()->GetCount(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<TBasePersistentBO>(role->GetReports()->GetItem(0))->GetID(), 900);
  // Throws the unsaved change away, so the flag checks start from the stored role.
  role->Unload();

  using Get = bool (TBOSysUserRole::*)();
  using Set = void (TBOSysUserRole::*)(bool);
  // Each row pairs a getter and a setter with their bit. For bit 3 the loop expects the flags to
  // be 1 << 3 = 8 after setting and 0 after clearing.
  const struct {
    Get get;
    Set set;
    int bit;
  } flags[] = {
      {&TBOSysUserRole::LisatasudeNagemine, &TBOSysUserRole::SetLisatasudeNagemine, 0},
      {&TBOSysUserRole::LisatasudeSisestamine, &TBOSysUserRole::SetLisatasudeSisestamine, 1},
      {&TBOSysUserRole::PlaaniKinnitamine, &TBOSysUserRole::SetPlaaniKinnitamine, 2},
      {&TBOSysUserRole::GraafikuSisestamine, &TBOSysUserRole::SetGraafikuSisestamine, 3},
      {&TBOSysUserRole::Lukustamine, &TBOSysUserRole::SetLukustamine, 4},
      {&TBOSysUserRole::TyypGraafikuteHaldus, &TBOSysUserRole::SetTyypGraafikuteHaldus, 5},
      {&TBOSysUserRole::TootajateHaldus, &TBOSysUserRole::SetTootajateHaldus, 6},
  };
  for (const auto& f : flags) {
    SCOPED_TRACE(f.bit);
    // Reloading makes the state boData again; writing back the value just read must leave it
    // there.
    role->Unload();
    ((*role).*f.set)(((*role).*f.get)());
    EXPECT_EQ(role->GetState(), boData);
    // Starting from 0 shows a setter that touches a foreign bit, as the whole flag value is
    // compared and not just its own bit.
    role->opf_URFlags.Set(0);
    ((*role).*f.set)(true);
    EXPECT_EQ(role->opf_URFlags(), 1 << f.bit);
    EXPECT_TRUE(((*role).*f.get)());
    ((*role).*f.set)(false);
    EXPECT_EQ(role->opf_URFlags(), 0);
  }

  // The days back survive a write to another flag, but turning schedule entry off resets them to
  // 0, and turning it on again does not bring the 7 back.
  role->SetGraafikuSisestamine(true);
  role->GrEditDays.Set(7);
  role->SetLukustamine(true);
  EXPECT_EQ(role->GrEditDays(), 7);
  role->SetGraafikuSisestamine(false);
  role->SetGraafikuSisestamine(true);
  EXPECT_EQ(role->GrEditDays(), 0);
  // Nothing was saved since the load, so unloading leaves the stored role as it was.
  role->Unload();
}

// The program users' open connections: the administrator's sessions count, the
// database-only SYSDBA of the test harness does not; a user's own count is what the users
// register shows as "Aktiivne".
TEST(SysCommand, ConnectionCountMaintenanceAndUnknownKinds) {
  Session s;
  const auto connections = [&] { return std::get<std::int32_t>(Command(s, cskConnectionCount, {}).at(0)); };
  // The session opened here is itself counted, so the answer is one more than the sessions open
  // around it: 2 with `s` alone, 3 while `other` is open too.
  const auto administratorsCount = [] {
    Session fresh;
    return GetBOOf<TBOSysUser>(*fresh.dm, 1)->ConnectionCount();
  };
  EXPECT_EQ(connections(), 1);
  {
    Session other;
    EXPECT_EQ(connections(), 2);
    EXPECT_EQ(administratorsCount(), 3);  // s, other and the fresh session that reads it
  }
  EXPECT_EQ(connections(), 1);
  EXPECT_EQ(administratorsCount(), 2);

  // The maintenance command has no result to compare; the check is that it runs without throwing.
  Command(s, sckDBMaintenance, {});
  // 9 is cast into the enum to reach the branch for unknown kinds. The next check passes a number
  // where parameter 0 must be a bool, and the error names the command and the position.
  EXPECT_THROW_MSG(Command(s, static_cast<TSysCommandKind>(9), {}), EOPFError, "Unknown command: 9");
  EXPECT_THROW_MSG(Command(s, sckLukusKuu, {std::int32_t{1}}), EOPFError,
                   "sckLukusKuu: parameeter 0 puudub või on vale tüüpi");
}

// -- Deletions --------------------------------------------------------------------------------

QString ItemDays(int leping) {
  return Db().queryText(
      QStringLiteral("SELECT LIST(Kuupaev) FROM (SELECT Kuupaev FROM TAB_Graafik WHERE Tooleping = %1 ORDER BY "
                     "Kuupaev)")
          .arg(leping));
}

TEST(SysDelete, DeleteSchedulesEmptiesTheMonthOrNothingWhenCancelled) {
  Session s;
  // The days are the last one before March and the first and last of March, so a month range wrong
  // by one day at either end shows.
  for (vix::TIntDate day : {Day(2024, 2, 29), Day(2024, 3, 1), Day(2024, 3, 31)})
    NewItem(*s.dm, 501, day, 480, 60, kToo)->Save();
  const QString all = QStringLiteral("%1,%2,%3").arg(Day(2024, 2, 29)).arg(Day(2024, 3, 1)).arg(Day(2024, 3, 31));
  const IAnyBOList list = Contracts(*s.dm, {500, 501});

  // Cancels at the first step, and the call returns normally instead of throwing; all three items
  // must still be there.
  CancelAt cancelFirst(1);
  s.dm->DeleteSchedules(2024, 3, list, true, false, false, false, nullptr, &cancelFirst);
  EXPECT_EQ(ItemDays(501), all);

  s.dm->DeleteSchedules(2024, 3, list, true, false, false, false, nullptr, nullptr);
  EXPECT_EQ(ItemDays(501), QString::number(Day(2024, 2, 29)));
  // Removes the February item that the deletion rightly left, so contract 501 is empty again for
  // other tests.
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = 501"));
}

TEST(SysDelete, DeleteSchedulesWithAPlanNameDropsOnlyThatPlansRows) {
  Session s;
  // Contract 502 gets two rows for July, one under plan 1 and one under plan 120. LIST(Name) then
  // shows by plan identity which of them remain.
  Command(s, sckMaterialiseeriGr, {true, std::int32_t{2024}, std::int32_t{7}, std::int32_t{502}, Plan(s, 1)});
  Db().execute(QStringLiteral("INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (120, 'Eelarve')"));
  Command(s, sckMaterialiseeriGr, {true, std::int32_t{2024}, std::int32_t{7}, std::int32_t{502}, Plan(s, 120)});
  const QString plans = QStringLiteral("SELECT LIST(Name) FROM TAB_GrSnapshot WHERE Tooleping = 502 AND Kuu = 7");

  // The third flag is set here in place of the first, so plan rows are deleted instead of live
  // items. With plan 120 given, plan 1 keeps its row; with no plan, in the second call, every
  // plan's row goes.
  s.dm->DeleteSchedules(2024, 7, Contracts(*s.dm, {502}), false, false, true, false,
                        GetBOOf<TBOSnapshotName>(*s.dm, 120), nullptr);
  EXPECT_EQ(Db().queryText(plans), "1");
  s.dm->DeleteSchedules(2024, 7, Contracts(*s.dm, {502}), false, false, true, false, nullptr, nullptr);
  EXPECT_EQ(Db().queryText(plans), "<NULL>");
}

TEST(SysDelete, DeleteItemsTogetherOrNotAtAll) {
  Session s;
  auto a = NewItem(*s.dm, 502, Day(2024, 8, 1), 480, 60, kToo);
  auto b = NewItem(*s.dm, 502, Day(2024, 8, 2), 480, 60, kToo);
  a->Save();
  b->Save();
  IAnyBOList items = TBOGraafikuItem::StaticClass().NewList();
  items->AddBO(a);
  items->AddBO(b);

  // The list is used twice: the cancelled call must leave both items stored and still fit to be
  // deleted by the next one.
  CancelAt cancelFirst(1);
  s.dm->DeleteItemsAndAbsences(items, nullptr, &cancelFirst);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 502")), 2);
  s.dm->DeleteItemsAndAbsences(items, nullptr, nullptr);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 502")), 0);
}

// -- Import -----------------------------------------------------------------------------------

class ListImporter : public IDataImporter {
 public:
  // Serves lists that the test has built in memory. `guid` names the class of the main list, and
  // `refs` are further lists the import saves along with it.
  ListImporter(TGUID guid, IAnyBOList main, std::vector<IAnyBOList> refs = {})
      : guid_(guid), main_(std::move(main)), refs_(std::move(refs)) {}
  TGUID GetClassGUID() const override { return guid_; }
  IAnyBOList GetMainList() const override { return main_; }
  int GetReferencedListCount() const override { return static_cast<int>(refs_.size()); }
  // at() throws on an index outside the list count instead of reading past the end.
  IAnyBOList GetReferencedList(int i) const override { return refs_.at(i); }

 private:
  TGUID guid_;
  IAnyBOList main_;
  std::vector<IAnyBOList> refs_;
};

TEST(SysImport, CancelledImportKeepsNothingAndSaysHowFarItGot) {
  Session s;
  IAnyBOList persons = TBOIsik::StaticClass().NewList();
  IAnyBOList positions = TBOAmet::StaticClass().NewList();
  for (int i = 1; i <= 2; ++i) {
    auto isik = NewBOOf<TBOIsik>(*s.dm);
    isik->Perenimi.Set(QStringLiteral("Imporditud %1").arg(i));
    persons->AddBO(isik);
  }
  auto amet = NewBOOf<TBOAmet>(*s.dm);
  amet->Name.Set(QStringLiteral("Imporditud amet"));
  positions->AddBO(amet);
  auto importer = std::make_shared<ListImporter>(TBOIsik::StaticClass().GUID(), persons, std::vector{positions});
  // Adds up the matching rows of both tables, so one number covers the whole import. RDB$DATABASE
  // has exactly one row, which makes the sum come back once.
  const QString count = QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM TAB_Isik WHERE Perenimi STARTING WITH 'Imporditud') + (SELECT COUNT(*) FROM "
      "TAB_Amet WHERE Name STARTING WITH 'Imporditud') FROM RDB$DATABASE");

  CancelAt cancelThird(3);
  // Unlike the cancelled deletions and plan changes above, a cancelled import throws. Two persons
  // and one position make three objects, so cancelling at the third gives "2 of 3". The explicit
  // cast passes the importer as the interface type.
  EXPECT_THROW_MSG(Command(s, sckImport, {std::shared_ptr<IDataImporter>(importer)}, &cancelThird), EOPFError,
                   "cancelled after 2 of 3");
  EXPECT_EQ(Db().queryInt(count), 0);
  // The identities must go back to 0 along with the rows; otherwise the second import would take
  // these objects for stored ones.
  EXPECT_EQ(amet->GetID(), 0);
  EXPECT_EQ(std::dynamic_pointer_cast<TBOIsik>(persons->GetItem(0))->GetID(), 0);
  EXPECT_EQ(cancelThird.StepCount(), 3);

  TLogProgress log;
  // Runs the same importer with the same objects again, which works only if the cancelled run left
  // them as new.
  Command(s, sckImport, {std::shared_ptr<IDataImporter>(importer)}, &log);
  EXPECT_EQ(Db().queryInt(count), 3);
  EXPECT_EQ(log.Steps(), 3);
  // The progress text names the position class, so the referenced list is reported as well as the
  // main one.
  EXPECT_TRUE(log.Lines().contains(QStringLiteral("Salvestan: Amet")));
}

}  // namespace
}  // namespace qor::test
