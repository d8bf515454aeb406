// The month window's plan and month commands over a real database: confirming and
// cancelling the month's plan, the lock and rights rules, deleting a month's schedule by
// kinds (absences reaching outside the month asked about), restoring and cancelling saved
// plans from the versions view.
#include <gtest/gtest.h>

#include "lib/intdate.h"
#include "model/registers.h"
#include "model/sysbo.h"
#include "opf/dm.h"
#include "opf/persistentbo.h"
#include "schedule/grplaan.h"
#include "support/expect_throw.h"
#include "support/scriptedquestions.h"
#include "views/month/kuugraafikplancmds.h"
#include "views/month/kuugraafikwndmodel.h"
#include "views/month/planfixture.h"

namespace qor::test {
namespace {

using vix::lib::EncodeDate;

// Runs the commands on a window model for March 2024, with the user's part scripted: yes/no
// questions take their answer from `questions`, the delete dialog is a lambda. That lambda
// captures `this`, so an object must stay where it was built; a copy would still call back into
// the first one.
struct Commands {
  Commands(PlanSession& s, int filter, TGraafikuVaade view = gvVahetus)
      : setup(s.dm->SystemManager()->GetSystemSetup()), wnd(*s.dm, setup), cmds(wnd, *s.dm, questions) {
    wnd.SetMonth(2024, 3);
    wnd.ApplyView(gvVahetus, gdiATooH);
    wnd.SetFilter(FilterOf(s, filter));
    if (view != gvVahetus) wnd.ApplyView(view, gdiATooH);
    // A fixed day keeps the results independent of the clock.
    cmds.Today = [] { return EncodeDate(2024, 3, 15); };
    // Records what the command offers, then returns `choice` as it stands at that moment, so a
    // test can change it between two DelKG calls. The empty optional it starts with means the
    // dialog was cancelled.
    cmds.AskDeleteMonthSchedule = [this](const IBOTooleping&, vix::TIntDate first, const TDeleteMonthChoice& preset) {
      presets.push_back(preset);
      firstDays.push_back(first);
      return choice;
    };
    Focus(0);
  }
  // Focuses the n-th record row (group rows skipped).
  void Focus(int n) {
    // The && leaves n alone on group rows, so only record rows count it down: Focus(1) passes the
    // first record and stops at the second. With too few records the focus stays where it was, so
    // tests check the focused plan themselves.
    for (int row = 0; row < wnd.Grid().rowCount(); ++row)
      if (wnd.Grid().RecordOf(row) >= 0 && n-- == 0) {
        // Day 5 matters to CopySchedule, whose expected date of 5 March comes from this column.
        wnd.SetFocusedCell(row, wnd.Grid().ColumnOf(gbDays, 5));
        return;
      }
  }
  // Members are built in the order declared here, so `setup` must stay above `wnd`, and
  // `questions` and `wnd` above `cmds`, which take them in their constructors.
  std::shared_ptr<TBOSysSetup> setup;
  ScriptedQuestions questions;
  TKuuGraafikWndModel wnd;
  TKuuGraafikPlanCommands cmds;
  std::optional<TDeleteMonthChoice> choice;
  std::vector<TDeleteMonthChoice> presets;
  std::vector<vix::TIntDate> firstDays;
};

// Tiit's live items of March by work type, as "type:count" in type order.
QString ItemsByType(int contract) {
  QStringList out;
  // Types without items are left out, so a kind deleted completely vanishes from the text instead
  // of showing 0. The query has no date limit and relies on the seed giving Tiit items in March
  // only.
  for (int type : {kTooP, kPuhkusPH, kHaigusHL, kLahetusLH, kLuusTL, kPeatatudPT, kPuuduminePU})
    if (const int n = PlanDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = :C AND "
                                                       "Tooliik = :T AND Parent IS NULL"),
                                        {{u"C", contract}, {u"T", type}}))
      out << QStringLiteral("%1:%2").arg(type).arg(n);
  return out.join(u' ');
}

TEST(PlanCommands, ConfirmThenCancelTheMonthsPlan) {
  PlanSession s;
  Commands c(s, PlanFilters().tonuAnnexes);
  TCommandItem item = c.cmds.PlanItem();
  EXPECT_TRUE(item.Visible);
  EXPECT_TRUE(item.Enabled);
  EXPECT_EQ(item.Caption, "Kinnita graafiku planeering");
  c.cmds.SetPlaan();
  EXPECT_TRUE(c.questions.confirms.isEmpty());
  item = c.cmds.PlanItem();
  EXPECT_EQ(item.Caption, "Tühista graafiku planeering");
  EXPECT_EQ(item.Tag, kpoKinnitatud);
  c.questions.answer = false;
  c.cmds.SetPlaan();
  // The list keeps each question asked so far, so a single entry also shows that confirming the
  // plan asked nothing.
  EXPECT_EQ(c.questions.confirms, QStringList{"Kas soovid Tõnu Tali 2024 märts graafiku planeeringu tühistada?"});
  EXPECT_EQ(c.cmds.PlanItem().Tag, kpoKinnitatud);
  c.questions.answer = true;
  c.cmds.SetPlaan();
  EXPECT_EQ(c.cmds.PlanItem().Caption, "Kinnita graafiku planeering");
  // The other views do not offer it.
  c.wnd.ApplyView(gvSnapshots, gdiATooH);
  // Focus a record again in the new view, so that the hidden item is down to the view and not to a
  // missing focus.
  c.Focus(0);
  EXPECT_FALSE(c.cmds.PlanItem().Visible);
}

TEST(PlanCommands, ALockedMonthDisablesThePlanAndTheWrites) {
  PlanSession s;
  Commands c(s, PlanFilters().urveAnnexes, gvSnapshots);
  c.Focus(1);  // a saved plan's row (the live row comes first)
  ASSERT_NE(c.wnd.GetFocusedSnapshot(), nullptr);
  EXPECT_TRUE(c.cmds.RestoreItem().Enabled);
  EXPECT_TRUE(c.cmds.DeleteItem().Enabled);
  EXPECT_EQ(c.cmds.DeleteItem().Caption, "Kustuta planeering");
  // The window was built with this same setup object, so the lock reaches the commands without
  // reloading anything.
  c.setup->SetLockDate(EncodeDate(2024, 3, 1));
  EXPECT_FALSE(c.cmds.RestoreItem().Enabled);
  EXPECT_FALSE(c.cmds.DeleteItem().Enabled);
  // With Yes scripted, a command that got as far as asking would go through; the empty question
  // list below shows that both stop before that.
  c.questions.answer = true;
  c.cmds.RestoreSS();
  c.cmds.DelKG();
  EXPECT_TRUE(c.questions.confirms.isEmpty());
  c.wnd.ApplyView(gvVahetus, gdiATooH);
  c.Focus(0);
  const TCommandItem plan = c.cmds.PlanItem();
  EXPECT_TRUE(plan.Visible);
  EXPECT_FALSE(plan.Enabled);
  EXPECT_EQ(c.cmds.DeleteItem().Caption, "Kustuta kuu graafik");
  EXPECT_FALSE(c.cmds.DeleteItem().Enabled);
  // The only ASSERT stands before the lock is set, so a failed EXPECT in between still reaches
  // this reset.
  c.setup->SetLockDate(vix::NoDate);
}

// Depends on Tõnu having no items in March; an item seeded for him would open the dialog.
TEST(PlanCommands, DeletingAMonthWithoutItemsAsksNothing) {
  PlanSession s;
  Commands c(s, PlanFilters().tonuAnnexes);
  c.cmds.DelKG();
  EXPECT_TRUE(c.presets.empty());
  c.cmds.AskDeleteMonthSchedule = nullptr;
  c.cmds.DelKG();  // no items: the missing dialog is not reached
}

TEST(PlanCommands, DeleteMonthByKinds) {
  PlanSession s;
  Commands c(s, PlanFilters().tiitAnnexes);
  const QString before = ItemsByType(2104);
  ASSERT_EQ(before, "300:1 303:3 304:1 305:1 306:1 307:1 308:1");
  // Cancelled: nothing goes.
  c.cmds.DelKG();
  ASSERT_EQ(c.presets.size(), 1u);
  // The dialog is offered with shifts chosen and absences not.
  EXPECT_TRUE(c.presets[0].Shifts);
  EXPECT_FALSE(c.presets[0].Absences);
  EXPECT_EQ(c.firstDays[0], EncodeDate(2024, 3, 1));
  EXPECT_EQ(ItemsByType(2104), before);
  // Only the shifts: trips, downtime, suspensions and absences stay.
  c.choice = TDeleteMonthChoice{true, false};
  c.cmds.DelKG();
  EXPECT_EQ(ItemsByType(2104), "303:3 304:1 305:1 306:1 307:1 308:1");
  EXPECT_TRUE(c.questions.confirms.isEmpty());
  // Only the absences, and No to the vacation reaching into April: it stays with its day.
  c.choice = TDeleteMonthChoice{false, true};
  c.questions.answer = false;
  c.cmds.DelKG();
  // One question only: vacation 411 and the sick leave lie within March and go without asking.
  ASSERT_EQ(c.questions.confirms.size(), 1);
  EXPECT_EQ(c.questions.confirms[0],
            "Järgmised puudumised ulatuvad väljapoole kuud märts 2024:\r\n\tPuhkus 28.03.2024 kuni 11.04.2024 "
            "28.03.2024 .. 11.04.2024\r\nKas kustutada need tervikuna?");
  // Of three vacation days, 11 and 12 March went with vacation 411, and 28 March stays with 412.
  // The sick leave and the absence without a record are gone, while 305, 306 and 307 do not count
  // as absences here.
  EXPECT_EQ(ItemsByType(2104), "303:1 305:1 306:1 307:1");
  EXPECT_EQ(PlanDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE Isik = 1104")), 1);
  EXPECT_EQ(PlanDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Haigusleht WHERE Isik = 1104")), 0);
}

TEST(PlanCommands, RestoreAndCancelSavedPlansFromTheVersions) {
  PlanSession s;
  Commands c(s, PlanFilters().urveAnnexes, gvSnapshots);
  // The live schedule and the saved plans 703 and 704.
  ASSERT_EQ(c.wnd.VersionsSource()->GetRecordCount(), 3);
  // The saved plan "Suvi": restored as the live schedule.
  int suvi = -1;
  // The loop ends as soon as the plan is found, before another Focus call, so the focus is left on
  // the row that RestoreSS then acts on. The null check covers a row without a saved plan.
  for (int n = 0; n < 3 && suvi < 0; ++n) {
    c.Focus(n);
    if (const auto p = c.wnd.GetFocusedSnapshot(); p && p->GetID() == 703) suvi = n;
  }
  ASSERT_GE(suvi, 0);
  c.questions.answer = true;
  c.cmds.RestoreSS();
  EXPECT_EQ(c.questions.confirms, QStringList{"Kas soovid planeeringu \"Suvi\" graafiku taastada?"});
  // Day 45357 at minute 540 is 6 March 9:00, the item of plan 703. Urve's seeded live shift is on
  // 5 March, so a match can only come from the restore.
  EXPECT_EQ(PlanDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = 2106 AND "
                                             "Kuupaev = 45357 AND AlgMinut = 540")),
            1);
  // The state plan cancelled: its row goes.
  int state = -1;
  for (int n = 0; n < 3 && state < 0; ++n) {
    c.Focus(n);
    if (const auto p = c.wnd.GetFocusedSnapshot(); p && p->GetID() == 704) state = n;
  }
  ASSERT_GE(state, 0);
  // In this view DelKG cancels the focused plan; in the shifts view the same command deletes the
  // month's schedule.
  c.cmds.DelKG();
  EXPECT_EQ(c.questions.confirms.last(), "Kas soovid graafiku planeeringu \"Plaan\" tühistada?");
  EXPECT_EQ(c.wnd.VersionsSource()->GetRecordCount(), 2);
}

TEST(PlanCommands, WaitingDialogsAndThePlanView) {
  PlanSession s;
  Commands c(s, PlanFilters().kadriAnnexes);
  EXPECT_THROW_MSG(c.cmds.CopySchedule(), vix::Exception, "Kopeeri graafik: waits on the copy wizard");
  vix::TIntDate copied = 0;
  c.cmds.ShowCopyWizard = [&](vix::TIntDate date, const IBOToolepinguLisa& annex) {
    // A missing annex gives -1, so the one date check below covers both arguments.
    copied = annex ? date : -1;
    return false;
  };
  c.cmds.CopySchedule();
  EXPECT_EQ(copied, EncodeDate(2024, 3, 5));
  c.cmds.ShowPlaan();
  EXPECT_EQ(c.wnd.GetViewKind(), gvPlaan);
  ASSERT_NE(c.wnd.PlanSource()->GetFilter(), nullptr);
  ASSERT_NE(c.wnd.PlanSource()->GetContract(), nullptr);
  // One row for each day of March.
  EXPECT_EQ(c.wnd.Grid().rowCount(), 31);
}

}  // namespace
}  // namespace qor::test
