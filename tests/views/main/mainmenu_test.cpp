// The main window's decisions without a window: the menu items each role keeps, the month
// stepping and the idle exit.
#include "views/main/mainmenu.h"

#include <gtest/gtest.h>

#include "schedule/userrights.h"

namespace qor {
namespace {

TUserRights RoleWith(std::initializer_list<TRoleFlag> flags, bool admin = false) {
  std::uint32_t bits = 0;
  for (TRoleFlag f : flags) bits |= 1U << f;
  return TUserRights(admin, bits, 0, {});
}

struct MenuCase {
  const char* what;
  TUserRights rights;
  QStringList kept, removed;
};

// Items a role keeps and loses, by the role's flags.
TEST(MainMenu, ItemsKeptByRoleFlags) {
  const QString ls = QStringLiteral("miregLisatasu"), wiz = QStringLiteral("mmiWizLisatasu"),
                del = QStringLiteral("mmiDelGr"), lock = QStringLiteral("misLukusKuu"),
                users = QStringLiteral("miregSysUsers"), td = QStringLiteral("miregTyyppaevad"),
                plan = QStringLiteral("mmiGrPlaan"), synt = QStringLiteral("mmiSynteesiGr"),
                persons = QStringLiteral("miregTootajad");
  const MenuCase cases[] = {
      {"only seeing extra pay", RoleWith({rfLisatasudeNagemine}), {ls, persons, synt}, {wiz, del, lock, users, td}},
      {"no flags", RoleWith({}), {persons, synt}, {ls, wiz, del, lock, users, td, plan}},
      {"entering extra pay", RoleWith({rfLisatasudeSisestamine}), {wiz, del}, {ls, td}},
      {"confirming plans", RoleWith({rfPlaaniKinnitamine}), {plan, del}, {wiz, td}},
      {"entering schedules",
       RoleWith({rfGraafikuSisestamine}),
       {td, del, QStringLiteral("miSetupDefGrI")},
       {wiz, plan}},
      {"locking", RoleWith({rfLukustamine}), {lock}, {del, users}},
      {"administrator",
       RoleWith({}, true),
       {users, QStringLiteral("misUsrRoles"), QStringLiteral("misExecSQL")},
       {lock, del}},
  };
  for (const MenuCase& c : cases) {
    const QStringList kept = KeptMenuItems(c.rights, {}, {});
    for (const QString& name : c.kept) EXPECT_TRUE(kept.contains(name)) << c.what << ": " << name.toStdString();
    for (const QString& name : c.removed) EXPECT_FALSE(kept.contains(name)) << c.what << ": " << name.toStdString();
  }
}

// Remote support needs both host and port; every register item with a class id carries it.
TEST(MainMenu, RemoteSupportAndRegisterTags) {
  const TUserRights none = RoleWith({});
  EXPECT_FALSE(KeptMenuItems(none, QStringLiteral("tugi.example"), {}).contains(QStringLiteral("mmiKaughooldus")));
  EXPECT_FALSE(KeptMenuItems(none, {}, QStringLiteral("5500")).contains(QStringLiteral("mmiKaughooldus")));
  EXPECT_TRUE(KeptMenuItems(none, QStringLiteral("tugi.example"), QStringLiteral("5500"))
                  .contains(QStringLiteral("mmiKaughooldus")));
  for (const TMainMenuItem& item : MainMenuItems()) {
    if (item.Command == TMenuCommand::Register || item.Command == TMenuCommand::Categorised) {
      EXPECT_GT(item.Tag, 0) << item.Name;
    }
  }
  EXPECT_EQ(FindMainMenuItem(QStringLiteral("miregEripaev"))->Tag, 54);
  EXPECT_EQ(FindMainMenuItem(QStringLiteral("miregAnalKood"))->Command, TMenuCommand::Categorised);
  EXPECT_EQ(FindMainMenuItem(QStringLiteral("nope")), nullptr);
}

TEST(MainMenu, MonthSteppingCrossesYears) {
  EXPECT_EQ(PrevMonth({2024, 1}), (TYearMonth{2023, 12}));
  EXPECT_EQ(PrevMonth({2024, 5}), (TYearMonth{2024, 4}));
  EXPECT_EQ(NextMonth({2023, 12}), (TYearMonth{2024, 1}));
  EXPECT_EQ(NextMonth({2024, 5}), (TYearMonth{2024, 6}));
  EXPECT_EQ(CellCountCaption(gvTootaja), QStringLiteral("Töölisi"));
  EXPECT_EQ(CellCountCaption(gvNone), QStringLiteral("<none>"));
}

// The idle exit asks once the time-out has passed since the last input, closes when the
// question is still open at the next tick, and never acts with a time-out of 0.
TEST(MainMenu, IdleExitDecision) {
  std::int64_t now = 1000;
  TIdleExit idle([&] { return now; });
  EXPECT_EQ(idle.Tick(60000, false), TIdleExit::Nothing);
  now += 59999;
  EXPECT_EQ(idle.Tick(60000, false), TIdleExit::Nothing);
  now += 1;
  EXPECT_EQ(idle.Tick(60000, false), TIdleExit::Ask);
  EXPECT_EQ(idle.Tick(0, false), TIdleExit::Nothing);
  EXPECT_EQ(idle.Tick(60000, true), TIdleExit::Close);
  idle.Activity();  // the answer No is input itself
  EXPECT_EQ(idle.Tick(60000, false), TIdleExit::Nothing);
  EXPECT_EQ(IdleQuestionText(300000), QStringLiteral("Plenno programmi ei ole viimase 5 minuti jooksul kasutatud.\r\n"
                                                     "Kas soovid programmi kasutamise lõpetada?"));
}

}  // namespace
}  // namespace qor
