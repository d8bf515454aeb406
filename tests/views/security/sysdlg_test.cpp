// The role and user dialogs without their windows over a database of their own: the rights
// boxes and their rules, fields, reports and the system role's lock; the user's role,
// visibility, subunits and analytics classes and what OK writes.
#include <gtest/gtest.h>

#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "model/tootajatefilter.h"
#include "support/dmsession.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "support/testdb.h"
#include "views/security/sysdlgseed.h"
#include "views/security/sysroledlg.h"
#include "views/security/sysuserdlg.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;
using vix::opf::IAnyBOList;
using vix::opf::IBaseBO;
using vix::opf::NewBOOf;
using Box = TSysRoleDlgRules::TBox;

// Besides the shared rows: role 42 sees extra pay only, 43 enters extra pay; user 30 holds
// role 41 (no database user: nothing here saves users).
constexpr const char* kSeed = R"sql(
INSERT INTO SYS_Role (UID, Name, UR) VALUES (42, 'Lugeja', 1);
INSERT INTO SYS_Role (UID, Name, UR) VALUES (43, 'Lisatasud', 3);
INSERT INTO SYS_User (UID, UserName) VALUES (30, 'MARI');
)sql";

// Built once at the first call: the shared rows go in first, then this file's own. Every session
// here works on this one database.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kSysDlgSeed) + QString::fromUtf8(kSeed)});
  return db;
}
using Session = SessionOn<Db>;

// The rules get the full report list at construction, before any role is known; Fill then ticks
// those the role holds. Each call gives a test its own form state.
TSysRoleDlgRules RulesOf(Session& s) {
  return TSysRoleDlgRules(s.dm->GetAllBOsByName(vix::opf::BOClassGUID(cid::IBOReport)));
}

// Lists the rows as currently sorted, so one comparison checks both content and order.
QStringList Reports(const TSysRoleDlgRules& r, int column) {
  QStringList out;
  for (int i = 0; i < r.ReportCount(); ++i) out << r.ReportText(i, column);
  return out;
}

// Gives the row where a report stands now. The number goes stale after SortReports, so callers
// look it up again; an unknown name gives -1.
int ReportRow(const TSysRoleDlgRules& r, const QString& name) {
  for (int i = 0; i < r.ReportCount(); ++i)
    if (r.ReportText(i, 0) == name) return i;
  return -1;
}

// One character per box in enum order, so "x..x....." means the first and fourth of nine are
// checked. The cast relies on the box values running from 0 without gaps.
QString CheckedBoxes(const TSysRoleDlgRules& r) {
  QString out;
  for (int b = 0; b < TSysRoleDlgRules::BoxCount; ++b) out += r.Checked(static_cast<Box>(b)) ? u'x' : u'.';
  return out;
}

// The role is new and has no stored row, so all that is checked here are the defaults Fill takes
// from a fresh object.
TEST(SysRoleDlg, ANewRoleHasOnlyStaffManagementEveryFieldAndNoReport) {
  Session s;
  TSysRoleDlgRules r = RulesOf(s);
  r.Fill(NewBOOf<TBOSysUserRole>(*s.dm));
  EXPECT_EQ(CheckedBoxes(r), ".....x...");
  EXPECT_FALSE(r.Enabled(Box::LTEdit));  // entry waits for viewing
  EXPECT_FALSE(r.EditDaysEnabled());
  EXPECT_EQ(r.EditDays(), 0);
  // The index streamed after the expectation names the failing field, since the loop would
  // otherwise report the same line for each.
  for (int f = 0; f < TSysRoleDlgRules::FieldCount; ++f) EXPECT_TRUE(r.FieldChecked(f)) << f;
  EXPECT_EQ(TSysRoleDlgRules::FieldCaption(0), "Töötaja");
  EXPECT_EQ(TSysRoleDlgRules::FieldCaption(20), "Piirang");
  for (int i = 0; i < r.ReportCount(); ++i) EXPECT_FALSE(r.ReportChecked(i));
  EXPECT_TRUE(r.OKEnabled());
  EXPECT_TRUE(r.NameEnabled());
}

TEST(SysRoleDlg, TheBoxesKeepEntryWithViewingAndTheDaysWithScheduleEntry) {
  Session s;
  TSysRoleDlgRules r = RulesOf(s);
  // Role 41 is stored with UR 9, that is 1 | 8, hence two checked boxes, and with GED 10, hence
  // the ten days.
  r.Fill(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  EXPECT_EQ(CheckedBoxes(r), "x..x.....");
  EXPECT_EQ(r.EditDays(), 10);
  EXPECT_TRUE(r.EditDaysEnabled());

  r.SetChecked(Box::LTEdit, true);  // entry checks viewing and locks it
  EXPECT_TRUE(r.Checked(Box::LTNaeb));
  EXPECT_FALSE(r.Enabled(Box::LTNaeb));
  r.SetChecked(Box::LTNaeb, false);  // locked: no change
  EXPECT_TRUE(r.Checked(Box::LTNaeb));
  r.SetChecked(Box::LTEdit, false);
  EXPECT_TRUE(r.Enabled(Box::LTNaeb));
  r.SetChecked(Box::LTEdit, true);
  r.SetChecked(Box::LTEdit, false);
  // LTEdit is already off at this point, after being switched on and off once more; what changes
  // is that it gets locked, so the attempt to check it below has no effect.
  r.SetChecked(Box::LTNaeb, false);  // unchecking viewing unchecks and locks entry
  EXPECT_FALSE(r.Checked(Box::LTEdit));
  EXPECT_FALSE(r.Enabled(Box::LTEdit));
  r.SetChecked(Box::LTEdit, true);
  EXPECT_FALSE(r.Checked(Box::LTEdit));

  // Too large a number is cut to the upper limit of 99 rather than refused.
  r.SetEditDays(150);
  EXPECT_EQ(r.EditDays(), 99);
  // Taking away schedule entry both disables the days and sets them to 0; the earlier 99 is not
  // kept for later.
  r.SetChecked(Box::GrSisest, false);
  EXPECT_FALSE(r.EditDaysEnabled());
  EXPECT_EQ(r.EditDays(), 0);
  r.SetEditDays(7);  // disabled: ignored
  // Write copies the form into the role object. The result must be 0 days: neither the stored 10
  // nor the ignored 7 may come through.
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, 41);
  r.Write(*role);
  EXPECT_FALSE(role->GraafikuSisestamine());
  EXPECT_EQ(role->GrEditDays(), 0);
}

TEST(SysRoleDlg, TheFirstThreeFieldsKeepTheirStateAndTheSetShowsTheRolesFields) {
  Session s;
  TSysRoleDlgRules r = RulesOf(s);
  r.Fill(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  QString shown;
  for (int f = 0; f < TSysRoleDlgRules::FieldCount; ++f) shown += r.FieldChecked(f) ? u'x' : u'.';
  // The role's stored list names three fields, found at positions 0, 1 and 11 of the 21.
  EXPECT_EQ(shown, "xx.........x.........");  // Töötaja, Eesnimi, Amet
  // Tries to flip each locked field. Fields 0 and 1 are checked and field 2 is not, so the lock is
  // tested against clearing as well as setting.
  for (int f = 0; f < TSysRoleDlgRules::FirstFreeField; ++f) {
    const bool before = r.FieldChecked(f);
    EXPECT_FALSE(r.FieldEnabled(f));
    r.SetFieldChecked(f, !before);
    EXPECT_EQ(r.FieldChecked(f), before) << f;
  }
  // Position 3 adds coltIsikukood and position 11 drops coltAmet, while the two locked names stay
  // at the head of the written list.
  r.SetFieldChecked(3, true);
  r.SetFieldChecked(11, false);
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, 41);
  r.Write(*role);
  EXPECT_EQ(QString::fromUtf8(role->opf_Valjad()), "coltNimi,coltEesnimi,coltIsikukood");
}

TEST(SysRoleDlg, ReportsSortByEachColumnBothWaysWithoutRegardToCase) {
  Session s;
  TSysRoleDlgRules r = RulesOf(s);
  r.Fill(GetBOOf<TBOSysUserRole>(*s.dm, 41));
  EXPECT_EQ(Reports(r, 0), (QStringList{"Bilanss", "Kuu", "aasta"}));  // by name as read
  EXPECT_TRUE(r.ReportChecked(ReportRow(r, "Kuu")));
  struct Case {
    int column;
    QStringList names;
  };
  // The steps run in turn on one form and each depends on the click before it: a repeated column
  // reverses, a changed one starts ascending. Reordering them changes the expected names.
  const Case cases[] = {
      {0, {"aasta", "Bilanss", "Kuu"}}, {0, {"Kuu", "Bilanss", "aasta"}},
      {1, {"Bilanss", "aasta", "Kuu"}},                                    // "", "aruanded", "Registrid"
      {1, {"Kuu", "aasta", "Bilanss"}}, {0, {"aasta", "Bilanss", "Kuu"}},  // another column starts ascending
  };
  for (const Case& c : cases) {
    r.SortReports(c.column);
    // Names are compared even when sorting by category, because they identify the rows; the
    // category order shows in which name comes first.
    EXPECT_EQ(Reports(r, 0), c.names) << c.column;
    EXPECT_TRUE(r.ReportChecked(ReportRow(r, "Kuu")));  // the check moves with its row
  }
}

// Locks are checked twice over: what the form reports as enabled, and that the setters themselves
// refuse a change made past the disabled controls.
TEST(SysRoleDlg, ASystemRoleLocksEveryControlAndIsNeverWritten) {
  Session s;
  TSysRoleDlgRules r = RulesOf(s);
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, 5);
  r.Fill(role);
  EXPECT_TRUE(r.IsSystemRole());
  EXPECT_FALSE(r.OKEnabled());
  EXPECT_FALSE(r.NameEnabled());
  EXPECT_FALSE(r.EditDaysEnabled());
  EXPECT_FALSE(r.ReportsEnabled());
  for (int b = 0; b < TSysRoleDlgRules::BoxCount; ++b) EXPECT_FALSE(r.Enabled(static_cast<Box>(b))) << b;
  for (int f = 0; f < TSysRoleDlgRules::FieldCount; ++f) EXPECT_FALSE(r.FieldEnabled(f)) << f;
  // Both attempts go against the loaded state: role 5 has UR 8, so GrSisest is checked, and it
  // holds no report, so row 0 is unchecked.
  r.SetChecked(Box::GrSisest, false);
  r.SetReportChecked(0, true);
  EXPECT_TRUE(r.Checked(Box::GrSisest));
  EXPECT_FALSE(r.ReportChecked(0));
  // Write refuses by throwing before it touches the role, so the state stays boData, as for a role
  // just read.
  EXPECT_THROW_MSG(r.Write(*role), vix::Exception, "Süsteemset rolli ei saa muuta");
  EXPECT_EQ(role->GetState(), vix::opf::boData);
}

// What OK writes into the role (the save and its grants are the server test's).
TEST(SysRoleDlg, OKWritesFlagsDaysFieldsAndReportsInTreeOrder) {
  Session s;
  TSysRoleDlgRules r = RulesOf(s);
  auto role = GetBOOf<TBOSysUserRole>(*s.dm, 41);
  r.Fill(role);
  r.Write(*role);
  EXPECT_EQ(role->GetState(), vix::opf::boData);  // an unchanged form changes nothing

  // The stored flags 1 | 8 stay and these four boxes add 2, 16, 32 and 64, giving 123. Bit 4 is
  // not set.
  for (Box b : {Box::GrLukku, Box::LTEdit, Box::TyypGO, Box::TLepHaldus}) r.SetChecked(b, true);
  // Accepted because GrSisest is still checked for this role; without it the number would be
  // ignored.
  r.SetEditDays(5);
  r.SetFieldChecked(11, false);
  r.SetFieldChecked(20, true);
  // Two clicks on the same column give descending order. Reports are written in the order shown,
  // so Kuu precedes aasta; ascending order would have put aasta first.
  r.SortReports(0);
  r.SortReports(0);  // Kuu, Bilanss, aasta
  r.SetReportChecked(ReportRow(r, "aasta"), true);
  r.Write(*role);
  EXPECT_EQ(role->opf_URFlags(), 1 | 2 | 8 | 16 | 32 | 64);
  EXPECT_EQ(role->GrEditDays(), 5);
  EXPECT_EQ(QString::fromUtf8(role->opf_Valjad()), "coltNimi,coltEesnimi,coltPiirang");
  QStringList reports;
  role->GetReports()->AddCaptionsTo(reports);
  EXPECT_EQ(reports, (QStringList{"Kuu", "aasta"}));
}

// -- The user dialog

struct UserForm {
  // Members are initialised in the order declared, and the rules and the user need the session,
  // while the picker uses picks and offered. Keep these above them.
  Session s;
  ScriptedQuestions questions;
  std::deque<IBaseBO> picks;  // the picker's answers in turn; none: cancelled
  QStringList offered;        // what the picker was offered, one caption list each time
  // Stands in for the picker window. It notes the captions offered even when no answer is left,
  // then returns null for a cancelled pick. It captures this, so a UserForm must not be copied or
  // moved.
  TSysUserDlgRules rules{*s.dm, questions, [this](const IAnyBOList& list) {
                           QStringList names;
                           list->AddCaptionsTo(names);
                           offered << names.join(u',');
                           if (picks.empty()) return IBaseBO();
                           IBaseBO next = picks.front();
                           picks.pop_front();
                           return next;
                         }};
  std::shared_ptr<TBOSysUser> user = GetBOOf<TBOSysUser>(*s.dm, 30);
  // Returns the base pointer so that objects of different classes fit into picks.
  template <class T>
  IBaseBO Get(vix::TBOID id) {
    return GetBOOf<T>(*s.dm, id);
  }
};

// Walks one new user through no role and then roles 42, 43 and 41, each opening more than the
// last: nothing, then subunits, then analytics too.
TEST(SysUserDlg, TheRoleListLeavesOutTheAdministratorsRoleAndOpensWhatTheRoleAllows) {
  UserForm f;
  f.rules.Fill(NewBOOf<TBOSysUser>(*f.s.dm));
  EXPECT_TRUE(f.rules.UserNameEnabled());
  QStringList roles;
  f.rules.RoleList()->AddCaptionsTo(roles);
  // The program's own role 5 is still offered; of the roles, the administrator's alone is left
  // out. The captions come sorted by name, not by UID.
  EXPECT_EQ(roles, (QStringList{"Lisatasud", "Lugeja", "Planeerija", "Süsteemne"}));
  EXPECT_EQ(f.rules.VisibilityText(), "kõik töötajad");
  EXPECT_FALSE(f.rules.AddSubunitEnabled());  // no role
  EXPECT_FALSE(f.rules.AnalEnabled());

  f.rules.SetRole(GetBOOf<TBOSysUserRole>(*f.s.dm, 42));  // sees extra pay only
  EXPECT_FALSE(f.rules.AddSubunitEnabled());
  EXPECT_FALSE(f.rules.AnalEnabled());
  f.rules.SetRole(GetBOOf<TBOSysUserRole>(*f.s.dm, 43));  // enters extra pay
  EXPECT_TRUE(f.rules.AddSubunitEnabled());
  EXPECT_FALSE(f.rules.AnalEnabled());
  f.rules.SetRole(GetBOOf<TBOSysUserRole>(*f.s.dm, 41));  // enters schedules
  EXPECT_TRUE(f.rules.AnalEnabled());
  // The role has opened the analytics choice, but the choice still stands at forbidden, so the
  // class list stays closed until AnalLoetletud is set.
  EXPECT_FALSE(f.rules.AnalListEnabled());  // "keelatud"
  f.rules.SetAnal(TSysUserDlgRules::AnalLoetletud);
  EXPECT_TRUE(f.rules.AnalListEnabled());
  EXPECT_TRUE(f.rules.AddAnalEnabled());
}

TEST(SysUserDlg, TheAdministratorsControlsAreLockedAndItsSubunitListHasNoCommands) {
  UserForm f;
  // An ordinary user is filled first, so the commands are seen to disappear for the administrator
  // and not merely to be missing from the start.
  f.rules.Fill(f.user);
  EXPECT_TRUE(f.rules.SubunitCommandsShown());
  f.rules.Fill(GetBOOf<TBOSysUser>(*f.s.dm, 1));
  ASSERT_TRUE(f.rules.IsAdmin());
  EXPECT_FALSE(f.rules.RoleEnabled());
  EXPECT_FALSE(f.rules.VisibilityEnabled());
  EXPECT_FALSE(f.rules.SubunitsEnabled());
  EXPECT_FALSE(f.rules.AddSubunitEnabled());
  EXPECT_FALSE(f.rules.SubunitCommandsShown());
  // The next user filled in the same form gets them back.
  f.rules.Fill(f.user);
  EXPECT_TRUE(f.rules.SubunitCommandsShown());
}

TEST(SysUserDlg, SubunitsAndClassesAreAppendedOnceAndDeletedByRow) {
  UserForm f;
  f.rules.Fill(f.user);
  f.rules.SetRole(GetBOOf<TBOSysUserRole>(*f.s.dm, 41));
  // The third answer repeats subunit 52 and must not add a second row; the fourth call finds no
  // answer left and counts as cancelled. The list keeps the order of picking: Saal, then Köök.
  f.picks = {f.Get<TBOAllyksus>(52), f.Get<TBOAllyksus>(51), f.Get<TBOAllyksus>(52)};
  for (int i = 0; i < 4; ++i) f.rules.AddSubunit();  // the last pick is cancelled
  EXPECT_EQ(f.rules.SubunitNames(), (QStringList{"Saal", "Köök"}));
  EXPECT_EQ(f.offered.front(), "Köök,Saal");
  // Row 0 is Saal and goes. Row 5 does not exist, and the call must leave the list as it is.
  f.rules.DeleteSubunit(0);
  f.rules.DeleteSubunit(5);
  EXPECT_EQ(f.rules.SubunitNames(), (QStringList{"Köök"}));
  // No Write has run, yet the user's list is already down to one: subunits are edited directly on
  // the object.
  EXPECT_EQ(f.user->GetAllyksused()->GetCount(), 1);  // the user's own list, edited in place

  // Classes can be added once the choice is the listed one, so it is set before the picks are
  // used.
  f.rules.SetAnal(TSysUserDlgRules::AnalLoetletud);
  f.picks = {f.Get<TBOAnalyytikaKlass>(62), f.Get<TBOAnalyytikaKlass>(61), f.Get<TBOAnalyytikaKlass>(62)};
  for (int i = 0; i < 3; ++i) f.rules.AddAnalClass();
  EXPECT_EQ(f.rules.AnalClassNames(), (QStringList{"Objekt", "Projekt"}));
  f.rules.DeleteAnalClass(1);
  EXPECT_EQ(f.rules.AnalClassNames(), (QStringList{"Objekt"}));
}

// What each analytics choice stores under "grAK" (none: no key, every class).
TEST(SysUserDlg, TheAnalyticsChoiceStoresItsOption) {
  // One row per choice: what is set on the form, what Write must store, and what Fill must show
  // afterwards. The last two can differ from the choice made.
  struct Case {
    const char* name;
    vix::TBOID role;
    TSysUserDlgRules::TAnal anal;
    bool listed;  // Objekt put on the list first
    std::optional<std::vector<vix::TBOID>> stored;
    TSysUserDlgRules::TAnal shown;  // when the form is filled again
  };
  // An array holding just 0 stands for no class at all. It is stored for an empty list and for a
  // role without schedule entry, even when every class was chosen, so those cases read back as
  // AnalKeelatud.
  const Case cases[] = {
      {"every class", 41, TSysUserDlgRules::AnalKoik, false, std::nullopt, TSysUserDlgRules::AnalKoik},
      {"none", 41, TSysUserDlgRules::AnalKeelatud, true, std::vector<vix::TBOID>{0}, TSysUserDlgRules::AnalKeelatud},
      {"listed", 41, TSysUserDlgRules::AnalLoetletud, true, std::vector<vix::TBOID>{62},
       TSysUserDlgRules::AnalLoetletud},
      {"an empty list", 41, TSysUserDlgRules::AnalLoetletud, false, std::vector<vix::TBOID>{0},
       TSysUserDlgRules::AnalKeelatud},
      {"no schedule entry", 42, TSysUserDlgRules::AnalKoik, false, std::vector<vix::TBOID>{0},
       TSysUserDlgRules::AnalKeelatud},
      {"no role", 0, TSysUserDlgRules::AnalKoik, false, std::vector<vix::TBOID>{0}, TSysUserDlgRules::AnalKeelatud},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form and session for each case keeps the classes and options of one case out of the
    // next.
    UserForm f;
    f.rules.Fill(f.user);
    // Identity 0 in the table means no role and becomes a null pointer instead of a lookup.
    f.rules.SetRole(c.role ? GetBOOf<TBOSysUserRole>(*f.s.dm, c.role) : nullptr);
    // The class is added under the listed choice before the case's own choice is applied; the
    // "none" case thus shows that a filled list is not stored once forbidden is chosen.
    if (c.listed) {
      f.rules.SetAnal(TSysUserDlgRules::AnalLoetletud);
      f.picks = {f.Get<TBOAnalyytikaKlass>(62)};
      f.rules.AddAnalClass();
    }
    f.rules.SetAnal(c.anal);
    f.rules.Write(*f.user, QStringLiteral("MARI"), QString());
    EXPECT_EQ(f.user->Options().IdentityArray("grAK"), c.stored);
    f.rules.Fill(f.user);
    EXPECT_EQ(f.rules.Anal(), c.shown);
  }
}

TEST(SysUserDlg, VisibilityIsEveryoneAListOrAFilterAndBackspaceClearsBoth) {
  UserForm f;
  f.rules.Fill(f.user);
  // No shared static list: the information, and nothing changes.
  f.rules.ChooseList();
  // The seeded rows contain no such list, so the user gets a message and the picker is not opened
  // at all, as the empty offered shows.
  EXPECT_EQ(f.questions.messages, QStringList{"Ühtegi sobivat nimekirja ei ole."});
  EXPECT_TRUE(f.offered.isEmpty());
  EXPECT_EQ(f.rules.VisibilityText(), "kõik töötajad");

  // The user filter dialog waits on its window; its stand-in builds "last name starts with O'".
  EXPECT_THROW_MSG(f.rules.BuildFilter(), vix::Exception, "Koosta ad hoc filter: waits on the user filter dialog");
  // The callback gets the current filter root by reference, null here because none is set yet. It
  // puts its own root there and returns true to have it taken over.
  f.rules.BuildUserFilter = [&](vix::opf::IFilterNodePtr& node) {
    EXPECT_FALSE(node);
    auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(f.s.dm->CreateFilterFor(vix::opf::BOClassGUID(3)));
    filter->GetTootajaRoot()->AddTerm(fmoIsik, fopNimi_2, vix::opf::TVariant(QStringLiteral("O'")),
                                      vix::opf::ftoStarting);
    node = filter->GetRoot();
    return true;
  };
  f.rules.BuildFilter();
  // Kept for comparison after the round trip through Write and Fill. The apostrophe in O' makes it
  // a harder value to carry through unchanged.
  const QString text = f.rules.VisibilityText();
  EXPECT_NE(text, "kõik töötajad");
  EXPECT_TRUE(text.contains(QStringLiteral("O'"))) << text.toStdString();
  f.rules.Write(*f.user, QStringLiteral("MARI"), QString());
  EXPECT_FALSE(f.user->opf_Filter().isEmpty());
  f.rules.Fill(f.user);
  EXPECT_EQ(f.rules.VisibilityText(), text);  // read back from the stream

  // Choosing a list drops the filter built before, since the two exclude each other. The list is
  // new and unsaved; its name is enough for the text.
  auto list = NewBOOf<TBOFilter>(*f.s.dm);
  list->Name.Set(QStringLiteral("Köögi pere"));
  f.rules.SetNimekiri(list);
  EXPECT_EQ(f.rules.VisibilityText(), "Nimekiri: Köögi pere");
  EXPECT_FALSE(f.rules.Filter());

  f.rules.ClearVisibility();  // Backspace or Delete
  EXPECT_EQ(f.rules.VisibilityText(), "kõik töötajad");
  // Clearing acts on the form first; Write then carries it to the user, emptying the stored filter
  // and setting the list identity to 0.
  f.rules.Write(*f.user, QStringLiteral("MARI"), QString());
  EXPECT_TRUE(f.user->opf_Filter().isEmpty());
  EXPECT_EQ(f.user->StaticFilterID(), 0);
  EXPECT_TRUE(f.user->QuotedIdentifiers());
}

// The two texts are treated differently: the name loses its outer spaces, while the password is
// kept character for character so that the user's check can object to the leading space.
TEST(SysUserDlg, OKWritesTheNameAndThePasswordAsTyped) {
  UserForm f;
  auto user = NewBOOf<TBOSysUser>(*f.s.dm);
  f.rules.Fill(user);
  f.rules.SetRole(GetBOOf<TBOSysUserRole>(*f.s.dm, 41));
  f.rules.Write(*user, QStringLiteral(" O'Neil "), QStringLiteral(" a'b\"c"));
  EXPECT_EQ(user->UserName(), "O'Neil");
  EXPECT_EQ(user->Password(), " a'b\"c");  // refused by the user's own check, not trimmed
  EXPECT_EQ(user->Role()->GetID(), 41);
  // Filtered to the password because the check may report other findings for this user; exactly
  // one must concern the password.
  EXPECT_EQ(Findings(*user).filter(QStringLiteral("Password")),
            QStringList{"1|Password|Parool ei tohi alata ega lõppeda tühikuga"});
}

}  // namespace
}  // namespace qor::test
