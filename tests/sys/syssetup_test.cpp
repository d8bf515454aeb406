// The program's system settings: clamps and stored forms saved and read back, the export
// sum lists and the lock date, over a database of their own.
#include <gtest/gtest.h>

#include <functional>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/sysbo.h"
#include "support/dmsession.h"
#include "support/testdb.h"

namespace qor::test {
namespace {

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db;
  return db;
}
using Session = SessionOn<Db>;

std::shared_ptr<TBOSysSetup> SetupOf(DmSession& s) {
  return std::dynamic_pointer_cast<TBOSysSetup>(s.dm->GetSystemSetup());
}

std::vector<int> IDs(const vix::opf::IAnyBOList& list) {
  std::vector<int> ids;
  for (const auto& bo : list->Items()) ids.push_back(std::dynamic_pointer_cast<TBOCalcVar>(bo)->GetID());
  return ids;
}

vix::opf::IAnyBOList Vars(Session& s, std::initializer_list<int> ids) {
  auto list = TBOCalcVar::StaticClass().NewList();
  for (int id : ids) list->AddBO(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id));
  return list;
}

TEST(SysSetupSettings, ClampsAndStoredFormsSurviveASave) {
  struct Case {
    const char* name;
    std::function<void(TBOSysSetup&)> set;
    std::function<QString(TBOSysSetup&)> read;
    QString held, stored;  // read after setting, and after a save and reload
  } cases[] = {
      {"idle 45 minutes", [](TBOSysSetup& o) { o.SetIdleTimeout(45); },
       [](TBOSysSetup& o) { return QString::number(o.GetIdleTimeout()); }, "2700000", "2700000"},
      {"idle 90 ms", [](TBOSysSetup& o) { o.SetIdleTimeout(90); },
       [](TBOSysSetup& o) { return QString::number(o.GetIdleTimeout()); }, "300000", "300000"},
      {"idle too long", [](TBOSysSetup& o) { o.SetIdleTimeout(5000000); },
       [](TBOSysSetup& o) { return QString::number(o.GetIdleTimeout()); }, "3600000", "3600000"},
      {"idle 1 minute", [](TBOSysSetup& o) { o.SetIdleTimeout(1); },
       [](TBOSysSetup& o) { return QString::number(o.GetIdleTimeout()); }, "60000", "60000"},
      {"idle never", [](TBOSysSetup& o) { o.SetIdleTimeout(0); },
       [](TBOSysSetup& o) { return QString::number(o.GetIdleTimeout()); }, "0", "0"},
      {"auto-lock 13", [](TBOSysSetup& o) { o.SetAutoLockMonths(13); },
       [](TBOSysSetup& o) { return QString::number(o.GetAutoLockMonths()); }, "12", "12"},
      {"auto-lock -1", [](TBOSysSetup& o) { o.SetAutoLockMonths(static_cast<std::uint16_t>(-1)); },
       [](TBOSysSetup& o) { return QString::number(o.GetAutoLockMonths()); }, "12", "12"},
      {"keep logs 40", [](TBOSysSetup& o) { o.SetKeepLogsMonths(40); },
       [](TBOSysSetup& o) { return QString::number(o.GetKeepLogsMonths()); }, "36", "36"},
      {"reports version", [](TBOSysSetup& o) { o.SetReportsVersion(13); },
       [](TBOSysSetup& o) { return QString::number(o.GetReportsVersion()); }, "13", "13"},
      {"port", [](TBOSysSetup& o) { o.SetRemotePort(QStringLiteral("5938")); },
       [](TBOSysSetup& o) { return o.GetRemotePort(); }, "5938", "5938"},
      {"port not a number", [](TBOSysSetup& o) { o.SetRemotePort(QStringLiteral("x1")); },
       [](TBOSysSetup& o) { return o.GetRemotePort(); }, "x1", ""},
      {"host", [](TBOSysSetup& o) { o.SetRemoteHost(QStringLiteral("tugi.näide.ee")); },
       [](TBOSysSetup& o) { return o.GetRemoteHost(); }, "tugi.näide.ee", "tugi.näide.ee"},
      {"no host", [](TBOSysSetup& o) { o.SetRemoteHost({}); }, [](TBOSysSetup& o) { return o.GetRemoteHost(); }, "",
       ""},
  };
  for (const Case& c : cases) {
    {
      Session s;
      auto setup = SetupOf(s);
      c.set(*setup);
      EXPECT_EQ(c.read(*setup), c.held) << c.name;
      setup->Save();
    }
    Session s;
    EXPECT_EQ(c.read(*SetupOf(s)), c.stored) << c.name;
  }
  EXPECT_EQ(Db().queryText(QStringLiteral("SELECT PARBLOB FROM SYS_Params WHERE UID = 16")), "<NULL>");
  // A stored idle time-out of 20 counts as minutes.
  Db().execute(QStringLiteral("UPDATE OR INSERT INTO SYS_Params (UID, PARINT) VALUES (6, 20) MATCHING (UID)"));
  Session s;
  EXPECT_EQ(SetupOf(s)->GetIdleTimeout(), 1200000u);
  EXPECT_EQ(SetupOf(s)->GetDBVersion(), 84);
}

TEST(SysSetupSettings, ExportSumListsKeepTheirOrder) {
  {
    Session s;
    auto setup = SetupOf(s);
    setup->SetTLGr(Vars(s, {4, 1}));
    setup->SetLLLT(Vars(s, {8}));
    setup->SetLLGr(Vars(s, {}));
    EXPECT_EQ(setup->GetLLGr(), nullptr);
    setup->Save();
  }
  {
    Session s;
    auto setup = SetupOf(s);
    EXPECT_EQ(IDs(setup->GetTLGr()), (std::vector<int>{4, 1}));
    EXPECT_EQ(IDs(setup->GetLLLT()), std::vector<int>{8});
    ASSERT_NE(setup->GetLLGr(), nullptr);  // a stored stream gives every list, empty or not
    EXPECT_TRUE(IDs(setup->GetLLGr()).empty());
    setup->SetTLGr(nullptr);
    setup->SetLLLT(nullptr);
    setup->Save();
  }
  Session s;
  auto setup = SetupOf(s);
  for (const auto& list : {setup->GetTLGr(), setup->GetLLGr(), setup->GetTLLT(), setup->GetLLLT()}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
  }
}

// A save writes every setting of the program, with its default where none is held, and a
// stored value as read through its rule.
TEST(SysSetupSettings, ASaveWritesEverySettingWithItsDefault) {
  vix::test::TestDatabase fresh;
  fresh.execute(QStringLiteral("INSERT INTO SYS_Params (UID, PARINT) VALUES (11, 40)"));
  {
    DmSession s(fresh.params().database);
    EXPECT_EQ(SetupOf(s)->GetTLGr(), nullptr);  // nothing stored: no lists
    SetupOf(s)->Save();
  }
  EXPECT_EQ(fresh.queryText(QStringLiteral("SELECT LIST(UID || '=' || COALESCE(PARINT, '-'), ' ') FROM (SELECT "
                                           "UID, PARINT FROM SYS_Params WHERE PARBLOB IS NULL ORDER BY UID)")),
            "2=84 6=1200000 7=1 11=36 14=0 15=0 16=-");
  DmSession s(fresh.params().database);
  auto setup = SetupOf(s);
  for (const auto& list : {setup->GetTLGr(), setup->GetLLGr(), setup->GetTLLT(), setup->GetLLLT()}) {
    ASSERT_NE(list, nullptr);  // setting 9 holds a store without values
    EXPECT_EQ(list->GetCount(), 0);
  }
}

TEST(SysSetupSettings, LockDateRunsTheLockCommand) {
  Session s;
  auto setup = SetupOf(s);
  EXPECT_EQ(setup->GetLockDate(), vix::NoDate);
  const std::int32_t day = vix::lib::EncodeDate(2024, 1, 31);
  setup->SetLockDate(day);
  EXPECT_EQ(setup->GetLockDate(), day);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT PARINT FROM SYS_Params WHERE UID = 3")), day);
  Session other;
  EXPECT_EQ(SetupOf(other)->GetLockDate(), day);
}

}  // namespace
}  // namespace qor::test
