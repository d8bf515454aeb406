// "Graafiku sünteesimine" without a window over a real database, the calculated variables
// answering by their stored conditions: the pickers, the setup page's rules and rights, the
// confirmation, and runs into the schedule itself and into a saved plan by the merge modes.
#include <gtest/gtest.h>

#include <memory>

#include "dm/dm.h"
#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogrmerge.h"
#include "schedule/botooleping.h"
#include "support/shorthand.h"
#include "views/wizards/synteesifixture.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizsynteesigr.h"

namespace qor::test {
namespace {

using vix::opf::GetBOOf;
using vix::test::Day;

IBOFilter FilterOf(WizardSession& s, int id) { return GetBOOf<TBOFilter>(*s.dm, id); }
IBOSnapshotName Plan(WizardSession& s, int id) { return GetBOOf<TBOSnapshotName>(*s.dm, id); }

// The wizard's UI keeping each run's steps too.
struct StepsUI : ScriptedWizardUI {
  std::vector<int> steps;
  bool RunWithProgress(const vix::opf::TProgressWork& work) override {
    vix::opf::TRunProgress progress;
    progress.CancelAfterPolls(cancelAfterPolls);
    cancelAfterPolls = -1;
    const bool ok = progress.Execute(work);
    runs.push_back(progress.Lines());
    steps.push_back(progress.Steps());
    if (progress.Failed()) questions.Error(progress.Lines().back());
    return ok;
  }
};

// The wizard over March with the people's list loaded: from "Eelarve" and "Varu" into
// `dest` by `mode`.
std::unique_ptr<TSynteesiGrWizardModel> Wizard(WizardSession& s, ScriptedWizardUI& ui, const TUserRights& rights,
                                               const TSynthesisPeople& x, int dest, int mode, int from = 1,
                                               int to = 31) {
  auto wizard =
      std::make_unique<TSynteesiGrWizardModel>(EnvOf(s, ui, rights), FilterOf(s, x.p.filter), March(from), March(to));
  wizard->SetDestSnapshotName(Plan(s, dest));
  wizard->SetSrcPlan(Plan(s, kEelarve));
  wizard->SetSrcLogi(Plan(s, kVaru));
  wizard->SetSynRule(x.rules);
  wizard->SetOnConflict(mode);
  wizard->PageShown(wpItems, true);
  return wizard;
}

TEST(WizardSynteesiGr, PickersCompletenessAndConfirmation) {
  WizardSession s;
  const TSynthesisPeople x = SeedSynthesis(s, 914000);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TSynteesiGrWizardModel wizard(EnvOf(s, ui, rights), FilterOf(s, x.p.filter), March(1), March(31));
  EXPECT_EQ(wizard.DestSnapshotName()->GetID(), 2);
  EXPECT_EQ(wizard.OnConflict(), -1);
  EXPECT_EQ(wizard.PageHelp(wpSetup, {}, {}),
            "Palun vali milliste planeeringute ja reeglite põhjal graafik sünteesida.");
  EXPECT_EQ(wizard.PageHelp(wpItems, {}, {}), "Palun vali töölepingud millele soovid graafikut luua.");

  // Each picker offers the plans chosen in none of the three.
  QStringList offered;
  ui.pickFromList = [&](const vix::opf::IAnyBOList& list) -> vix::opf::IBaseBO {
    QStringList names;
    list->AddCaptionsTo(names);
    offered << names.join(u',');
    return Plan(s, offered.size() == 1 ? kEelarve : offered.size() == 2 ? kVaru : 1);
  };
  wizard.PickSrcPlan();
  wizard.PickSrcLogi();
  wizard.PickDestSnapshotName();
  EXPECT_EQ(offered, QStringList({"Eelarve,Import,Plaan,Varu", "Import,Plaan,Varu", "Import,Plaan"}));
  EXPECT_EQ(wizard.SrcPlan()->GetID(), kEelarve);
  EXPECT_EQ(wizard.SrcLogi()->GetID(), kVaru);
  EXPECT_EQ(wizard.DestSnapshotName()->GetID(), 1);
  EXPECT_EQ(wizard.GetSShotNameList()->GetCount(), 2);  // "Graafik" and "Import"
  wizard.SetDestSnapshotName(nullptr);                  // none falls back to the schedule itself
  EXPECT_EQ(wizard.DestSnapshotName()->GetID(), 2);

  // Complete with all five and a range in order.
  EXPECT_FALSE(wizard.PageIsComplete(wpSetup));  // no rule set, no mode
  wizard.SetSynRule(x.rules);
  EXPECT_FALSE(wizard.PageIsComplete(wpSetup));
  wizard.SetOnConflict(3);
  EXPECT_TRUE(wizard.PageIsComplete(wpSetup));
  wizard.SetKuni(March(1) - 1);
  EXPECT_FALSE(wizard.PageIsComplete(wpSetup));
  wizard.SetKuni(March(31));
  wizard.SetSrcLogi(nullptr);
  EXPECT_FALSE(wizard.PageIsComplete(wpSetup));
  wizard.SetSrcLogi(Plan(s, kVaru));

  wizard.PageShown(wpItems, true);
  wizard.SetAllChecked(true);
  wizard.PageShown(wpConfirm, true);
  EXPECT_EQ(wizard.ConfirmText(),
            "Sünteesi graafik \"Graafik\" kasutades graafikuid \"Eelarve\" ja \"Varu\" perioodil märts "
            "2024.\r\n\r\nGraafik sünteesitakse \"Põhireeglid\" reeglite järgi 3 töölepingule.\r\n\r\nKui "
            "töötajal on juba sünteesitava planeeringu graafik siis kasutatakse reeglit \"kui uus ja olemasolev "
            "graafik kattuvad, siis eelista olemasolevat\".");
}

// Leaving the setup page into the schedule itself needs the schedule right and the role's
// day limit; another plan keeps only the lock check.
TEST(WizardSynteesiGr, RightsWhenLeavingTheSetupPage) {
  WizardSession s;
  struct Case {
    const char* what;
    TUserRights rights;
    int dest;
    vix::TIntDate lock;
    QString error;  // empty: allowed
  };
  const Case cases[] = {
      {"the schedule with the right", RightsOf(AllFlags()), 2, vix::NoDate, {}},
      {"the schedule without it", RightsOf(0), 2, vix::NoDate, "Sinu roll ei luba graafikuid sisestada."},
      {"the schedule before the role's days", RightsOf(AllFlags(), 10), 2, vix::NoDate,
       "Sinu roll ei luba muuta graafikuid enne kuupäeva 31.03.2024."},
      {"another plan without the right", RightsOf(0, 10), 1, vix::NoDate, {}},
      {"the lock first", RightsOf(0), 2, March(31),
       "Ei saa perioodi \"märts 2024\" andmeid muuta kuna graafikud on lukus kuni kuupäevani 31. märts 2024."},
      {"the lock on another plan", RightsOf(AllFlags()), 1, March(31),
       "Ei saa perioodi \"märts 2024\" andmeid muuta kuna graafikud on lukus kuni kuupäevani 31. märts 2024."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedWizardUI ui;
    TSynteesiGrWizardModel wizard(EnvOf(s, ui, c.rights, c.lock), nullptr, March(1), March(31));
    wizard.SetDestSnapshotName(Plan(s, c.dest));
    EXPECT_EQ(wizard.PageLeaving(wpSetup, true), c.error.isEmpty());
    EXPECT_EQ(ui.questions.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
    EXPECT_TRUE(wizard.PageLeaving(wpSetup, false));
  }
}

// Into the schedule itself, preferring the existing items: Ülle's shift on the 5th keeps
// the live one, her 4th takes the log shift and her 6th, a vacation in the log that the
// variable's condition leaves out, the planned shift; Aadu's 5th is saved though Ülle has
// a shift at that time (each contract merges with its own items only). Ülle's two annexes
// synthesize her once.
TEST(WizardSynteesiGr, PreferExistingIntoTheSchedule) {
  WizardSession s;
  const TSynthesisPeople x = SeedSynthesis(s, 914100);
  StepsUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  auto wizard = Wizard(s, ui, rights, x, 2, 3);
  wizard->SetAllChecked(true);
  wizard->PageShown(wpConfirm, true);
  ASSERT_TRUE(wizard->Finish());
  EXPECT_EQ(ShiftsOf(x.p.lepA, 0), QStringList({"4@540+420", "5@480+480", "6@480+480", "20@480+480"}));
  EXPECT_EQ(ShiftsOf(x.p.lepB, 0), QStringList({"5@480+480", "10@480+480"}));
  EXPECT_EQ(ui.runs.back().front(), "Valitud 3 töölepingut.");
  EXPECT_EQ(ui.runs.back().size(), 4);
  EXPECT_TRUE(ui.runs.back()[1].startsWith("Ülle Ämblik "));
  EXPECT_EQ(ui.steps.back(), 6);
  EXPECT_TRUE(ui.questions.errors.isEmpty());
}

// "ignoreeri uut graafikut" skips a contract with two items in the range, and one with an
// item from the range's first day on, with two steps each; nothing is written.
TEST(WizardSynteesiGr, KeepExistingSkipsContractsWithItems) {
  WizardSession s;
  const TSynthesisPeople x = SeedSynthesis(s, 914200);
  StepsUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  auto wizard = Wizard(s, ui, rights, x, 2, 0);
  wizard->SetAllChecked(true);
  ASSERT_TRUE(wizard->Finish());
  EXPECT_EQ(ui.steps.back(), 6);
  EXPECT_EQ(ShiftsOf(x.p.lepA, 0), QStringList({"5@480+480", "20@480+480"}));
  EXPECT_EQ(ShiftsOf(x.p.lepB, 0), QStringList({"10@480+480"}));
}

// Into a plan whose month is confirmed (it shows the live schedule, keeping no rows of its
// own). Replacing everything deletes what the plan shows, though no new item overlaps it:
// the plan keeps exactly the synthesized shift and the live schedule is untouched. A
// synthesis whose every item meets an existing one, preferring those, changes nothing: the
// plan stays confirmed.
TEST(WizardSynteesiGr, IntoAConfirmedPlan) {
  WizardSession s;
  const TSynthesisPeople x = SeedSynthesis(s, 914300);
  StepsUI ui;
  const TUserRights rights = RightsOf(0);  // no schedule right needed for a plan
  for (int leping : {x.p.lepA, x.p.lepB})
    GetBOOf<TBOTooleping>(*s.dm, leping)->SetKuuPlaaniOlek(kpmKinnita, 2024, 3, Plan(s, 1));
  ASSERT_EQ(PlanRow(x.p.lepB, 1, 2024, 3), 0);

  auto replace = Wizard(s, ui, rights, x, 1, 1);
  replace->SetChecked(2, true);  // Aadu
  ASSERT_TRUE(replace->PageLeaving(wpSetup, true));
  ASSERT_TRUE(replace->Finish());
  EXPECT_EQ(ShiftsOf(x.p.lepB, 1), QStringList({"5@480+480"}));
  EXPECT_EQ(PlanRow(x.p.lepB, 1, 2024, 3), 2);
  EXPECT_EQ(ShiftsOf(x.p.lepB, 0), QStringList({"10@480+480"}));

  auto keep = Wizard(s, ui, rights, x, 1, 3, 5, 5);
  keep->SetChecked(0, true);  // Ülle on the 5th: her one shift meets the one she has
  ASSERT_TRUE(keep->Finish());
  EXPECT_EQ(PlanRow(x.p.lepA, 1, 2024, 3), 0);
  EXPECT_EQ(ShiftsOf(x.p.lepA, 1), QStringList());
  EXPECT_EQ(ShiftsOf(x.p.lepA, 0), QStringList({"5@480+480", "20@480+480"}));
}

// A cancel after the first contract keeps it; the wizard reports the stop.
TEST(WizardSynteesiGr, ACancelKeepsTheContractsBeforeIt) {
  WizardSession s;
  const TSynthesisPeople x = SeedSynthesis(s, 914400);
  StepsUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  auto wizard = Wizard(s, ui, rights, x, 2, 4);
  wizard->SetChecked(0, true);
  wizard->SetChecked(2, true);
  ui.cancelAfterPolls = 2;
  EXPECT_FALSE(wizard->Finish());
  EXPECT_EQ(ui.questions.messages, QStringList{"Operatsioon katkestati!"});
  EXPECT_EQ(ShiftsOf(x.p.lepA, 0), QStringList({"4@540+420", "5@480+480", "6@480+480", "20@480+480"}));
  EXPECT_EQ(ShiftsOf(x.p.lepB, 0), QStringList({"10@480+480"}));
}

}  // namespace
}  // namespace qor::test
