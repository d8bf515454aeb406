// The wizards without a window over a real database: the contract list, the page rules, the
// lock and rights refusals and the three month wizards' runs.
#include <gtest/gtest.h>

#include <memory>

#include "dm/dm.h"
#include "lib/exception.h"
#include "model/bofilter.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "support/shorthand.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizdelgr.h"
#include "views/wizards/wizkinnitaplaan.h"
#include "views/wizards/wizrestoress.h"

namespace qor::test {
namespace {

using vix::test::Day;

// Loaded through the session's own data module, the same one EnvOf passes to the wizard.
IBOFilter FilterOf(WizardSession& s, int id) { return vix::opf::GetBOOf<TBOFilter>(*s.dm, id); }
IBOSnapshotName Plan(WizardSession& s, int id) { return vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, id); }

// A month wizard whose work the test gives.
class TTestWizard final : public TKuuWizardModel {
 public:
  using TKuuWizardModel::TKuuWizardModel;
  QString Caption() const override { return QStringLiteral("Test"); }
  // Must be set before Finish is called, because calling an empty std::function throws
  // std::bad_function_call. Tests that only load the list can leave it empty.
  std::function<bool(vix::opf::IProgressIndicator&)> work;

 protected:
  // The value returned by `work` decides whether Finish reports success, and an exception from it
  // travels on into the progress run.
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override { return work(indicator); }
};

// The confirmation wizard of March over the people's filter with `plan` and its list loaded.
std::unique_ptr<TKinnitaPlaanWizardModel> ConfirmWizard(WizardSession& s, ScriptedWizardUI& ui,
                                                        const TUserRights& rights, const TWizardPeople& p, int plan) {
  auto wizard =
      std::make_unique<TKinnitaPlaanWizardModel>(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));
  wizard->SetSnapshotName(Plan(s, plan));
  // Showing the page forwards loads the list and drops earlier ticks, so callers tick their rows
  // after this helper returns.
  wizard->PageShown(wpItems, true);
  return wizard;
}

// -- The framework -------------------------------------------------------------------------

TEST(WizardFramework, ContractListTicksReloadAndSort) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100000);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TTestWizard wizard(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));

  // Two annexes of one contract valid in March are two rows.
  wizard.PageShown(wpItems, true);
  // Later tests rely on this order when they tick by index: rows 0 and 1 are Ülle's annexes and
  // row 2 is Aadu's.
  EXPECT_EQ(RowTexts(wizard), QStringList({"Ülle Ämblik", "Ülle Ämblik", "Aadu Õun"}));
  EXPECT_EQ(ui.runs.back().front(), "Töölepingute kontroll...");
  EXPECT_EQ(ui.runs.back().size(), 4);  // the first text and one caption per row
  EXPECT_EQ(wizard.FilterEdit().Text(), QStringLiteral("W100000"));
  // Loading the list again gives the query no further copy of the period's condition.
  auto compiled = std::dynamic_pointer_cast<vix::opf::IFilterInternal>(wizard.Query());
  ASSERT_TRUE(compiled);
  // The text is kept after the first load and compared after three more. A condition added again
  // on each load would make it longer.
  const QString firstSQL = compiled->GetSQL();
  for (int i = 0; i < 3; ++i) wizard.ReloadTLLList(nullptr);
  EXPECT_EQ(compiled->GetSQL(), firstSQL);
  EXPECT_EQ(firstSQL.count(QStringLiteral("Kuni IS NULL")), 1) << firstSQL.toStdString();
  // Read afresh, the list takes one statement: the annexes with their contracts and persons.
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa})
    s.dm->RefreshClass(vix::opf::BOClassGUID(id));
  // The counter runs on for the whole connection, so only the difference across the reload counts.
  // The classes are refreshed first because objects still held from the earlier loads could
  // otherwise hide statements that a fresh read needs.
  const std::uint64_t before = s.dm->GetDatabase().executedStatements();
  wizard.ReloadTLLList(nullptr);
  EXPECT_EQ(s.dm->GetDatabase().executedStatements() - before, 1u) << firstSQL.toStdString();
  EXPECT_EQ(RowTexts(wizard), QStringList({"Ülle Ämblik", "Ülle Ämblik", "Aadu Õun"}));

  // The load leaves every row unticked, and the page needs at least one tick before it is
  // complete.
  EXPECT_FALSE(wizard.PageIsComplete(wpItems));
  wizard.SetChecked(2, true);
  EXPECT_TRUE(wizard.PageIsComplete(wpItems));

  // Backwards keeps the ticks; forward again reloads and drops them.
  wizard.PageShown(wpItems, false);
  EXPECT_TRUE(wizard.PageIsComplete(wpItems));
  wizard.PageShown(wpItems, true);
  EXPECT_FALSE(wizard.PageIsComplete(wpItems));

  // "Eesnimi" twice: ascending, then descending; "Ü" after "A" without regard to case.
  wizard.SortBy(TWizardModel::colEesnimi);
  EXPECT_EQ(RowTexts(wizard), QStringList({"Aadu Õun", "Ülle Ämblik", "Ülle Ämblik"}));
  wizard.SortBy(TWizardModel::colEesnimi);
  EXPECT_EQ(RowTexts(wizard), QStringList({"Ülle Ämblik", "Ülle Ämblik", "Aadu Õun"}));
  EXPECT_FALSE(wizard.SortAscending());

  wizard.SetAllChecked(true);
  // Three annexes but two contracts: Ülle's two annexes share base + 20, which is counted once.
  EXPECT_EQ(wizard.GetCheckedLepingulisad().size(), 3U);
  EXPECT_EQ(wizard.GetCheckedLepingud().size(), 2U);
  wizard.SetAllChecked(false);
  EXPECT_TRUE(wizard.GetCheckedLepingulisad().empty());

  // April: Ülle's first annex ended in March.
  wizard.SetKuu(4);
  wizard.PageShown(wpItems, true);
  EXPECT_EQ(wizard.Rows().size(), 2U);
}

TEST(WizardFramework, AFixedListReadsContractsAndPersonsTogether) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100800);
  // The filter is written by SQL because SaveCodeFilter makes one with an expression, while this
  // one has IsStatic set and names its annexes one by one in TAB_FilterItems.
  WizardDb().execute(
      QStringLiteral("INSERT INTO TAB_Filter (UID, Category, Name, BOClass, IsStatic) "
                     "VALUES (100899, 710, 'W100800 list', 3, 'T')"));
  // The item identities are the annex identities plus 100, so 100830 gives 100930, and the three
  // do not collide with each other.
  for (int lisa : {p.lisaA1, p.lisaA2, p.lisaB})
    WizardDb().execute(QStringLiteral("INSERT INTO TAB_FilterItems (UID, FilterID, LepLisa) VALUES (%1, 100899, %2)")
                           .arg(lisa + 100)
                           .arg(lisa));
  const IBOFilter list = FilterOf(s, 100899);
  // Stops here if the filter was not read as a fixed list, since the statement count below would
  // then measure another kind of query.
  ASSERT_TRUE(list->IsStaticList());
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TTestWizard wizard(EnvOf(s, ui, rights), list, Day(2024, 3, 1));
  wizard.PageShown(wpItems, true);
  // A fixed list's statement is DISTINCT and reads no contracts or persons: they are read
  // afterwards in one statement each, not one per row.
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa})
    s.dm->RefreshClass(vix::opf::BOClassGUID(id));
  // The first PageShown has already loaded everything once, so the count is taken after the
  // refresh and covers a single full reload.
  const std::uint64_t before = s.dm->GetDatabase().executedStatements();
  wizard.ReloadTLLList(nullptr);
  EXPECT_EQ(s.dm->GetDatabase().executedStatements() - before, 3u);
  QStringList texts = RowTexts(wizard);
  // Sorted before comparing, since this test checks who is in the list and not the order in which
  // a fixed list returns its annexes.
  texts.sort();
  EXPECT_EQ(texts, QStringList({"Aadu Õun", "Ülle Ämblik", "Ülle Ämblik"}));
}

TEST(WizardFramework, EmptyListsAndACancelledLoad) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100100);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());

  // Without a filter the list is empty and so is the filter box; showing the page is not an error.
  TTestWizard none(EnvOf(s, ui, rights), nullptr, Day(2024, 3, 1));
  none.PageShown(wpItems, true);
  EXPECT_TRUE(none.Rows().empty());
  EXPECT_TRUE(none.FilterEdit().Text().isEmpty());

  // Seeded people have codes of the form W and a number, so "KEEGI" matches nobody. This is a
  // filter that finds nothing, unlike the missing filter above.
  TTestWizard nobody(EnvOf(s, ui, rights), FilterOf(s, SaveCodeFilter(s, QStringLiteral("KEEGI"))), Day(2024, 3, 1));
  nobody.PageShown(wpItems, true);
  EXPECT_TRUE(nobody.Rows().empty());
  EXPECT_FALSE(nobody.PageIsComplete(wpItems));

  TTestWizard cancelled(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));
  // The cancel falls inside a load of three rows. The list must end up empty and not hold the part
  // read so far.
  ui.cancelAfterPolls = 2;
  cancelled.PageShown(wpItems, true);
  EXPECT_TRUE(cancelled.Rows().empty());

  // A stored filter chosen by a typed character: class 3, the character as the search.
  ui.pickFilter = [&](const QString&, int) { return FilterOf(s, p.filter); };
  // The wizard that began without a filter is used again. Choosing one fills its list at once,
  // with no further PageShown, and brings all three annexes.
  none.FilterEdit().ButtonClick(TFilterEditModel::btnChoose, QStringLiteral("W"));
  EXPECT_EQ(ui.opened.back(), "PickFilter W 3");
  EXPECT_EQ(none.Rows().size(), 3U);
}

TEST(WizardFramework, FinishOutcomesAndHelpTexts) {
  WizardSession s;
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TTestWizard wizard(EnvOf(s, ui, rights), nullptr, Day(2024, 3, 1));
  // The item page's text does not name the buttons, while the confirmation page puts the captions
  // given here into its sentence, so a caption changed by the caller shows up there.
  EXPECT_EQ(wizard.PageHelp(wpItems, "OK", "Tühista"), "Palun vali töölepingud ");
  EXPECT_EQ(wizard.PageHelp(wpConfirm, "OK", "Tühista"),
            "Kui valitud seaded on õiged siis vajuta nupule \"OK\", operatsiooni tühistamiseks vajuta nupule "
            "\"Tühista\".");
  EXPECT_EQ(wizard.PageHelp(wpSetup, "OK", "Tühista"), "");

  struct Case {
    const char* name;
    int cancelAfterPolls;
    bool raise;
    bool finished;
  };
  // The three ways a run can end: the work returns true, the work sees a cancel and returns false,
  // or the work throws.
  const Case cases[] = {
      {"returns at once", -1, false, true},
      {"polls after a cancel", 1, false, false},
      {"raises", -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same UI serves all cases, so the questions are cleared to keep one case's messages out
    // of the next.
    ui.questions = {};
    wizard.work = [&](vix::opf::IProgressIndicator& indicator) {
      if (c.raise) throw vix::Exception(QStringLiteral("Andmebaas keeldus"));
      // Polling is what makes the second case fail: with a limit of 1 the indicator reports the
      // cancel and the work returns false. In the first case the limit is -1 and the same poll
      // lets it return true.
      return !indicator.IsCancelled();
    };
    ui.cancelAfterPolls = c.cancelAfterPolls;
    EXPECT_EQ(wizard.Finish(), c.finished);
    // A cancel and an exception both end with the same message. Only the exception adds an entry
    // to the errors, which is how the two are told apart.
    EXPECT_EQ(ui.questions.messages, c.finished ? QStringList() : QStringList{"Operatsioon katkestati!"});
    EXPECT_EQ(ui.questions.errors, c.raise ? QStringList{"Andmebaas keeldus"} : QStringList());
  }
  // The raising case comes last in the table, so the last run kept is the failed one.
  EXPECT_EQ(ui.runs.back(), QStringList({"VIGA!", "Andmebaas keeldus"}));
}

// -- The lock and rights rules ---------------------------------------------------------------

TEST(WizardLock, MonthAndRangeRefusals) {
  const QString month =
      "Ei saa 2024 aasta aprill andmeid muuta kuna graafikud on lukus kuni kuupäevani 01. aprill 2024.";
  struct Case {
    int year, month;
    vix::TIntDate lock;
    QString refusal;
  };
  // A month is refused when the lock date reaches its first day. A lock on 1 April therefore
  // closes all of April, though only one of its days is covered, and leaves May open.
  const Case cases[] = {
      {2024, 4, Day(2024, 4, 1), month},      // the lock date itself is locked
      {2024, 5, Day(2024, 4, 1), QString()},  // the next month is open
      {2024, 3, Day(2024, 3, 31),
       QString("Ei saa 2024 aasta märts andmeid muuta kuna graafikud on lukus kuni "
               "kuupäevani 31. märts 2024.")},
      {2024, 3, vix::NoDate, QString()},  // no lock date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
    EXPECT_EQ(MonthLockRefusal(c.year, c.month, c.lock), c.refusal);
  }
  // A range is named by its two dates instead of by month. This one lies wholly before the lock
  // date of 31 March.
  EXPECT_EQ(RangeLockRefusal(Day(2024, 3, 15), Day(2024, 3, 20), Day(2024, 3, 31)),
            "Ei saa perioodi \"15.03.2024 .. 20.03.2024\" andmeid muuta kuna graafikud on lukus kuni kuupäevani 31. "
            "märts 2024.");
  // The range begins on the day after the lock date, so it is open. An empty text means no
  // refusal.
  EXPECT_EQ(RangeLockRefusal(Day(2024, 4, 1), Day(2024, 4, 20), Day(2024, 3, 31)), "");
}

TEST(WizardLock, LeavingTheSetupPage) {
  WizardSession s;
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags(), 20);  // today 10 April: from 21 March
  TDelGrWizardModel wizard(EnvOf(s, ui, rights, Day(2024, 4, 1)), nullptr, Day(2024, 4, 1));
  // Only extra pay is ticked, so this refusal comes from the lock date and not from the limit on
  // schedules.
  wizard.SetTasud(true);
  EXPECT_FALSE(wizard.PageLeaving(wpSetup, true));
  EXPECT_EQ(ui.questions.errors.value(0),
            "Ei saa 2024 aasta aprill andmeid muuta kuna graafikud on lukus kuni kuupäevani 01. aprill 2024.");
  EXPECT_TRUE(wizard.PageLeaving(wpSetup, false));  // back is always allowed

  // May is open; extra pay alone writes no schedule, the schedule box meets the role's limit.
  wizard.SetKuu(5);
  EXPECT_TRUE(wizard.PageLeaving(wpSetup, true));
  // No lock date is passed here, which leaves the role's limit as the only possible refusal: March
  // begins on the 1st, before the 21st.
  TDelGrWizardModel march(EnvOf(s, ui, rights), nullptr, Day(2024, 3, 1));
  march.SetGraafik(true);
  EXPECT_FALSE(march.PageLeaving(wpSetup, true));
  // Index 1 also shows that the two allowed moves in between added no error of their own.
  EXPECT_EQ(ui.questions.errors.value(1), "Sinu roll ei luba muuta graafikuid enne kuupäeva 21.03.2024.");
  march.SetGraafik(false);
  march.SetTasud(true);
  EXPECT_TRUE(march.PageLeaving(wpSetup, true));

  // A role without the right to enter schedules is told that, whatever its days back.
  for (int days : {0, 5}) {
    // No flags at all. May 2024 lies after today and no lock is set, so the missing right is the
    // only ground left for refusing, with 0 days back as with 5.
    const TUserRights reader = RightsOf(0, days);
    TRestoreSnapshotWizardModel restore(EnvOf(s, ui, reader), nullptr, Day(2024, 5, 1));
    EXPECT_FALSE(restore.PageLeaving(wpSetup, true)) << days;
    EXPECT_EQ(ui.questions.errors.last(), "Sinu roll ei luba graafikuid sisestada.") << days;
  }
}

// -- "Graafiku planeeringu kinnitamine" ------------------------------------------------------

TEST(WizardKinnitaPlaan, OverrideConfirmsAndSkipLeavesConfirmedPlans) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100200);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TKinnitaPlaanWizardModel wizard(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));
  // A new wizard starts with plan 1, "Plaan", and replaces an existing plan unless told to skip
  // it.
  EXPECT_EQ(wizard.SnapshotName()->GetID(), 1);
  EXPECT_FALSE(wizard.Skip());
  // No answer is scripted, so the picker counts as cancelled and only the offered names are
  // checked. The plan is set directly afterwards.
  wizard.PickSnapshotName();
  EXPECT_EQ(ui.opened.back(), "PickFromList Eelarve,Plaan,Varu");  // never 2 or 3

  wizard.SetSnapshotName(Plan(s, kEelarve));
  wizard.PageShown(wpItems, true);
  wizard.SetChecked(2, true);
  // The confirmation text is read after its page has been shown, once the plan and the ticks are
  // settled. With one row ticked it names the person; with more it gives a number.
  wizard.PageShown(wpConfirm, true);
  EXPECT_EQ(wizard.ConfirmText(),
            "Kinnita Aadu Õun märts 2024 graafiku planeering \"Eelarve\" asendades vajadusel olemasoleva "
            "planeeringu uuega.");
  ASSERT_TRUE(wizard.Finish());
  EXPECT_EQ(PlanRow(p.lepB, kEelarve, 2024, 3), 0);  // confirmed
  // Ülle was listed but not ticked, so no plan row may appear for her.
  EXPECT_EQ(PlanRow(p.lepA, kEelarve, 2024, 3), -1);
  // Only the first three lines are compared. The third shows that the confirming command was
  // started, which the second run below must not do.
  EXPECT_EQ(ui.runs.back().mid(0, 3), QStringList({"Valitud 1 töölepingut.", "Aadu Õun " + wizard.Rows()[2].Tooleping,
                                                   "Kinnitan planeeringud."}));

  // With every ticked contract confirmed already, "jäta olemasolev planeering kehtima" runs
  // nothing and finishes.
  wizard.SetSkip(true);
  // The page is shown again because the text depends on the skip choice just changed. The tick
  // from before still stands, as the item page was not reloaded.
  wizard.PageShown(wpConfirm, true);
  EXPECT_TRUE(wizard.ConfirmText().endsWith("juhul kui see ei ole veel kinnitatud."));
  ASSERT_TRUE(wizard.Finish());
  // The line "Kinnitan planeeringud." is absent, so the run ended after listing the contract and
  // did not reach the command.
  EXPECT_EQ(ui.runs.back(), QStringList({"Valitud 1 töölepingut.", "Aadu Õun " + wizard.Rows()[2].Tooleping}));
  EXPECT_EQ(PlanRow(p.lepB, kEelarve, 2024, 3), 0);
}

TEST(WizardKinnitaPlaan, DeleteBoxWithTwoAnnexesOfOneContractKeepsTheMonthInThePlan) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100300);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  auto confirm = ConfirmWizard(s, ui, rights, p, kEelarve);
  TKinnitaPlaanWizardModel& wizard = *confirm;
  // Confirming copies the live month into the plan and then deletes it. If a contract ticked
  // through two annexes were handled twice, the second pass would find an empty month and could
  // overwrite the plan with nothing.
  wizard.SetDelGr(true);
  wizard.SetChecked(0, true);  // both of Ülle's annexes
  wizard.SetChecked(1, true);
  wizard.PageShown(wpConfirm, true);
  EXPECT_EQ(wizard.ConfirmText(),
            "Kinnita valitud 2 töölepingul märts 2024 graafiku planeering \"Eelarve\" asendades vajadusel olemasoleva "
            "planeeringu uuega.\r\nNB! Peale planeeringu kinnitamist olemasolev graafik kustutatakse!");
  ASSERT_TRUE(wizard.Finish());
  EXPECT_EQ(LiveItems(p.lepA, 2024, 3), 0);
  // The two items are the shifts of 5 and 20 March. Together with the empty live month this shows
  // that the plan was filled before the deletion and not touched again.
  EXPECT_EQ(PlanItems(p.lepA, kEelarve, 2024, 3), 2);  // the plan holds the month
  EXPECT_EQ(LiveItems(p.lepB, 2024, 3), 1);

  // Without the schedule-entry right the box stays cleared.
  const TUserRights planner = RightsOf(1U << rfPlaaniKinnitamine);
  TKinnitaPlaanWizardModel limited(EnvOf(s, ui, planner), nullptr, Day(2024, 3, 1));
  limited.SetDelGr(true);
  EXPECT_FALSE(limited.DelGrEnabled());
  EXPECT_FALSE(limited.DelGr());
}

TEST(WizardKinnitaPlaan, ACancelBetweenContractsRollsAllBack) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100400);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  auto confirm = ConfirmWizard(s, ui, rights, p, kVaru);
  TKinnitaPlaanWizardModel& wizard = *confirm;
  wizard.SetAllChecked(true);
  wizard.PageShown(wpConfirm, true);
  ui.cancelAfterPolls = 4;  // three polls before the command, then the command's first contract
  EXPECT_FALSE(wizard.Finish());
  EXPECT_EQ(ui.questions.messages, QStringList{"Operatsioon katkestati!"});
  // Neither contract may keep a plan row, including one handled before the cancel, because the
  // whole run is undone together.
  EXPECT_EQ(PlanRow(p.lepA, kVaru, 2024, 3), -1);
  EXPECT_EQ(PlanRow(p.lepB, kVaru, 2024, 3), -1);
}

// -- "Kustuta graafikust" ----------------------------------------------------------------------

TEST(WizardDelGr, ConfirmationTexts) {
  WizardSession s;
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  struct Case {
    bool graafik, puudumised, plaan, tasud;
    const char* parts;
  };
  // The parts are joined with commas and "ja" before the last one; a single part stands alone.
  // Absences are only combined with the schedule, since their box depends on it.
  const Case cases[] = {
      {true, true, true, true, "graafik, puudumised, graafiku planeering ja lisatasud"},
      {false, false, false, true, "lisatasud"},
      {true, false, true, false, "graafik ja graafiku planeering"},
      {true, true, false, true, "graafik, puudumised ja lisatasud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parts);
    TDelGrWizardModel wizard(EnvOf(s, ui, rights), nullptr, Day(2024, 3, 1));
    // The schedule box is set first because the absences box cannot be ticked while it is clear.
    wizard.SetGraafik(c.graafik);
    wizard.SetPuudumised(c.puudumised);
    wizard.SetPlaan(c.plaan);
    wizard.SetTasud(c.tasud);
    EXPECT_TRUE(wizard.PageIsComplete(wpSetup));
    // The number is passed in directly, so the sentence can be checked without a filter or a
    // loaded list.
    EXPECT_EQ(wizard.MakeConfirmText(3), QString("Kustuta 3 töölepingu ") + c.parts + " 2024. a. märts kuus.");
  }
}

TEST(WizardDelGr, BoxesFollowRightsAndEachOther) {
  WizardSession s;
  ScriptedWizardUI ui;
  // With no flags each setter leaves its box clear, and with no box ticked the setup page cannot
  // be completed.
  const TUserRights none = RightsOf(0);
  TDelGrWizardModel wizard(EnvOf(s, ui, none), nullptr, Day(2024, 3, 1));
  wizard.SetGraafik(true);
  wizard.SetPlaan(true);
  wizard.SetTasud(true);
  EXPECT_FALSE(wizard.Graafik() || wizard.Plaan() || wizard.Tasud());
  EXPECT_FALSE(wizard.PageIsComplete(wpSetup));

  const TUserRights rights = RightsOf(AllFlags());
  TDelGrWizardModel full(EnvOf(s, ui, rights), nullptr, Day(2024, 3, 1));
  EXPECT_FALSE(full.PuudumisedEnabled());
  full.SetGraafik(true);
  full.SetPuudumised(true);
  full.SetGraafik(false);
  EXPECT_FALSE(full.Puudumised());  // cleared with the schedule box
  EXPECT_EQ(full.Planeering()->GetID(), 1);
  // The wizard starts with plan 1, so the plan has to be removed first to make ChooseOnePlan open
  // the picker.
  full.SetPlaneering(nullptr);
  full.ChooseOnePlan();  // without a plan the picker opens
  // Plan 3, "Import", can be deleted and is offered here, although the confirmation wizard leaves
  // it out. Plan 2 is missing from both lists.
  EXPECT_EQ(ui.opened.back(), "PickFromList Eelarve,Import,Plaan,Varu");
}

TEST(WizardDelGr, PlansScheduleAndAbsences) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100500);
  // Ülle: a vacation from 20 February to 10 March with its items on 1..2 March; both
  // contracts with the plans "Plaan" and "Eelarve" confirmed for March.
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Puhkused (UID, Isik, Liik, Alates, Kuni) VALUES (%1, %2, 303, "
                                    "45342, 45361)")
                         .arg(100590)
                         .arg(100510));
  // 45352 and 45353 are 1 and 2 March. With the two seeded shifts, lepA now has four live items in
  // the month.
  for (int d : {45352, 45353})
    WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                      "VALUES (%1, %2, 0, 1440, 303)")
                           .arg(p.lepA)
                           .arg(d));
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  // Confirming with the delete box clear saves the month in both plans and leaves the live
  // schedule in place for the deletions below.
  for (int plan : {1, kEelarve}) {
    auto confirm = ConfirmWizard(s, ui, rights, p, plan);
    confirm->SetAllChecked(true);
    ASSERT_TRUE(confirm->Finish());
  }
  ASSERT_EQ(PlanRow(p.lepA, 1, 2024, 3), 0);

  // The named plan "Eelarve": only its rows of those contracts go, plan 1 keeps its state.
  TDelGrWizardModel wizard(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));
  wizard.SetPlaan(true);
  wizard.SetPlaneering(Plan(s, kEelarve));
  wizard.PageShown(wpItems, true);
  // One of Ülle's two annexes is enough: plan rows belong to the contract, so ticking row 0
  // removes the row of lepA.
  wizard.SetChecked(0, true);
  ASSERT_TRUE(wizard.Finish());
  EXPECT_EQ(PlanRow(p.lepA, kEelarve, 2024, 3), -1);
  EXPECT_EQ(PlanRow(p.lepB, kEelarve, 2024, 3), 0);
  EXPECT_EQ(PlanRow(p.lepA, 1, 2024, 3), 0);

  // Schedule and absences: the record from February and the items it covers stay.
  wizard.SetPlaan(false);
  wizard.SetGraafik(true);
  wizard.SetPuudumised(true);
  ASSERT_TRUE(wizard.Finish());
  // Of the four items the shifts of 5 and 20 March are gone. The one on the 20th goes although the
  // ticked annex ends on the 15th, since the contract's whole month is cleared.
  EXPECT_EQ(LiveItems(p.lepA, 2024, 3), 2);
  EXPECT_EQ(WizardDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Puhkused WHERE UID = 100590")), 1);

  // "Kõik planeeringud": every plan row of the month, and the state of plan 1 reset.
  wizard.SetGraafik(false);
  wizard.SetPlaan(true);
  wizard.ChooseAllPlans();
  // Loading the list again drops the old tick, and both contracts are then ticked afresh.
  wizard.PageShown(wpItems, true);
  wizard.SetAllChecked(true);
  ASSERT_TRUE(wizard.Finish());
  // The count has no month in it, which works because these contracts only ever had plan rows for
  // March.
  EXPECT_EQ(
      WizardDb().queryInt(
          QStringLiteral("SELECT COUNT(*) FROM TAB_GrSnapshot WHERE Tooleping IN (%1, %2)").arg(p.lepA).arg(p.lepB)),
      0);
}

TEST(WizardDelGr, ADatabaseRefusalRollsEveryContractBack) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100600);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TDelGrWizardModel wizard(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));
  wizard.SetGraafik(true);
  wizard.PageShown(wpItems, true);
  wizard.SetAllChecked(true);
  // The second contract's month is refused by the database.
  WizardDb().execute(QStringLiteral("CREATE EXCEPTION EXP_WIZ_TEST 'keelatud'"));
  WizardDb().execute(QStringLiteral("GRANT USAGE ON EXCEPTION EXP_WIZ_TEST TO PUBLIC"));
  // The trigger refuses deletes for lepB only, so the deletion of lepA's shifts is accepted and
  // has to be undone afterwards.
  WizardDb().execute(QStringLiteral("CREATE TRIGGER WIZ_TEST FOR TAB_Graafik BEFORE DELETE AS BEGIN IF (OLD.Tooleping "
                                    "= %1) THEN EXCEPTION EXP_WIZ_TEST; END")
                         .arg(p.lepB));
  EXPECT_FALSE(wizard.Finish());
  // The trigger lives in the shared database, so it is dropped before an ASSERT could leave the
  // test early and keep it there.
  WizardDb().execute(QStringLiteral("DROP TRIGGER WIZ_TEST"));
  EXPECT_EQ(ui.questions.messages, QStringList{"Operatsioon katkestati!"});
  ASSERT_EQ(ui.questions.errors.size(), 1);
  EXPECT_TRUE(ui.questions.errors.front().contains("keelatud"));
  // This is the actual check: lepA's own deletes were not refused, yet both its shifts are back
  // because the contracts share one transaction.
  EXPECT_EQ(LiveItems(p.lepA, 2024, 3), 2);
  EXPECT_EQ(LiveItems(p.lepB, 2024, 3), 1);
}

// -- "Taasta graafik planeeringust" ------------------------------------------------------------

TEST(WizardRestore, PickersNeverOfferTheSamePlanTwice) {
  WizardSession s;
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TRestoreSnapshotWizardModel wizard(EnvOf(s, ui, rights), nullptr, Day(2024, 3, 1));
  EXPECT_EQ(wizard.RestoreSnapshot()->GetID(), 1);
  // The script answers "Eelarve" whatever the list holds; what was offered is checked separately
  // through `opened`.
  ui.pickFromList = [&](const vix::opf::IAnyBOList&) { return Plan(s, kEelarve); };
  wizard.SetSaveCurGr(true);  // no save plan yet: its picker opens
  // "Plaan" is missing because it is the plan to restore from. After "Eelarve" becomes the save
  // plan, the other picker leaves that one out instead.
  EXPECT_EQ(ui.opened.back(), "PickFromList Eelarve,Import,Varu");
  EXPECT_EQ(wizard.SaveToSnapshot()->GetID(), kEelarve);
  wizard.PickRestoreSnapshot();
  EXPECT_EQ(ui.opened.back(), "PickFromList Import,Plaan,Varu");

  // When the two plans meet, the one set last wins. Here the save plan gives way and becomes
  // empty; in the opposite case the restore plan falls back to plan 1.
  wizard.SetRestoreSnapshot(Plan(s, kEelarve));  // equal to the save plan: the save plan goes
  EXPECT_EQ(wizard.SaveToSnapshot(), nullptr);
  wizard.SetSaveToSnapshot(Plan(s, kEelarve));  // equal to the restore plan: restore plan 1
  EXPECT_EQ(wizard.RestoreSnapshot()->GetID(), 1);

  // The box for saving the current schedule is still ticked but has no plan, so the setup page
  // cannot be left. The user is told by a message, not by an error.
  wizard.SetSaveToSnapshot(nullptr);
  EXPECT_FALSE(wizard.PageLeaving(wpSetup, true));
  EXPECT_EQ(ui.questions.messages.value(0), "Palun vali mis planeeringuna soovid olemasoleva graafiku salvestada");
}

TEST(WizardRestore, HiddenRowsTextsAndTheRun) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 100700);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  // Aadu's March is saved as "Eelarve"; "Varu" of Aadu holds the month already.
  for (int plan : {kEelarve, kVaru}) {
    auto confirm = ConfirmWizard(s, ui, rights, p, plan);
    confirm->SetChecked(2, true);
    ASSERT_TRUE(confirm->Finish());
  }
  // The live shift is replaced by one on 45362, 11 March, so that the plan and the live month
  // differ and a restore can be seen.
  WizardDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = %1").arg(p.lepB));
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES "
                                    "(%1, 45362, 600, 60, 300)")
                         .arg(p.lepB));

  TRestoreSnapshotWizardModel wizard(EnvOf(s, ui, rights), FilterOf(s, p.filter), Day(2024, 3, 1));
  wizard.SetRestoreSnapshot(Plan(s, kEelarve));
  wizard.PageShown(wpItems, true);
  // Ülle has no "Eelarve" row for March. While the wizard keeps the schedule where the plan is
  // missing, there is nothing to do for her and her rows are hidden.
  EXPECT_EQ(RowTexts(wizard), QStringList({"Ülle Ämblik (peidus)", "Ülle Ämblik (peidus)", "Aadu Õun"}));
  wizard.SetAllChecked(true);
  EXPECT_EQ(wizard.GetCheckedLepingulisad().size(), 1U);
  // A hidden row cannot be ticked singly either, so the count stays at Aadu's one annex.
  wizard.SetChecked(0, true);
  EXPECT_EQ(wizard.GetCheckedLepingulisad().size(), 1U);

  wizard.PageShown(wpConfirm, true);
  EXPECT_EQ(wizard.ConfirmText(),
            "Taasta 1 töölepingu märts 2024 graafik planeeringust \"Eelarve\". Juhul kui töölepingul antud "
            "planeering puudub siis säilita olemasolev graafik.");
  // The save plan is set before the box is ticked; with the box first and no plan, the picker
  // would open.
  wizard.SetSaveToSnapshot(Plan(s, kVaru));
  wizard.SetSaveCurGr(true);
  EXPECT_EQ(wizard.MakeConfirmText(1),
            "Taasta 1 töölepingu märts 2024 graafik planeeringust \"Eelarve\". Juhul kui töölepingul antud "
            "planeering puudub siis säilita olemasolev graafik.\r\nEnne graafiku taastamist salvesta olemasolev "
            "graafik \"Varu\" planeeringuna, v.a juhul kui töölepingul on see planeering juba olemas.");
  // The value 1 replaces an existing save plan and 0 keeps it. It is set back to 0 below, because
  // the run has to show the keeping case.
  wizard.SetOlemasAct(1);
  EXPECT_TRUE(
      wizard.MakeConfirmText(1).endsWith("\"Varu\" planeeringuna, vajadusel asendades olemasoleva "
                                         "planeeringu uuega."));
  wizard.SetOlemasAct(0);

  // "säilita olemasolev planeering": "Varu" keeps what it held; the live month is the plan's.
  const int varuItems = PlanItems(p.lepB, kVaru, 2024, 3);
  const int varuState = PlanRow(p.lepB, kVaru, 2024, 3);
  wizard.PageShown(wpConfirm, true);
  ASSERT_TRUE(wizard.Finish());
  EXPECT_EQ(PlanItems(p.lepB, kVaru, 2024, 3), varuItems);
  EXPECT_EQ(PlanRow(p.lepB, kVaru, 2024, 3), varuState);
  // 45361 is 10 March, the shift held by the plan. With the total of one below, it shows that the
  // shift of 11 March was replaced and not merely joined by another.
  EXPECT_EQ(
      WizardDb().queryInt(
          QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = %1 AND Kuupaev = 45361").arg(p.lepB)),
      1);
  EXPECT_EQ(LiveItems(p.lepB, 2024, 3), 1);

  // "kustuta olemasolev graafik" lists every row; a cleared box has no save sentence.
  wizard.SetActMissing(1);
  wizard.SetSaveCurGr(false);
  wizard.PageShown(wpItems, true);
  EXPECT_EQ(RowTexts(wizard), QStringList({"Ülle Ämblik", "Ülle Ämblik", "Aadu Õun"}));
  // Three rows are ticked, but the sentence says 2 because it counts contracts and both of Ülle's
  // annexes belong to one.
  wizard.SetAllChecked(true);
  wizard.PageShown(wpConfirm, true);
  EXPECT_EQ(wizard.ConfirmText(),
            "Taasta 2 töölepingu märts 2024 graafik planeeringust \"Eelarve\". Juhul kui töölepingul antud "
            "planeering puudub siis kustuta olemasolev graafik.");
}

}  // namespace
}  // namespace qor::test
