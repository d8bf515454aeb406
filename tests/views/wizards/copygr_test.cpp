// The copy-schedule wizard without its window over a real database: the setup page's
// rules, the day rows of the conflicts page, the strategies and boxes, the change list,
// the confirmation lines and the one-transaction save.
#include <gtest/gtest.h>

#include "dm/dm.h"
#include "model/ids.h"
#include "model/registers.h"
#include "model/useroptions.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/shorthand.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizcopygr.h"

namespace qor::test {
namespace {

using vix::test::Day;

// Shifts as "day hh:nn .. hh:nn name" per row: "existing | copy", flags as [K] and [A].
QStringList RowTexts(const TCopyGrWizardModel& w) {
  QStringList texts;
  for (const TCopyDayRow& r : w.Rows())
    texts << TCopyGrWizardModel::DayText(r.Day) + ": " + (r.Keep ? "[K]" : "") +
                 TCopyGrWizardModel::ShiftText(r.Existing) + "| " + (r.Add ? "[A]" : "") +
                 TCopyGrWizardModel::ShiftText(r.Copy);
  return texts;
}

QStringList Lines(const TCopyGrWizardModel& w, int tab) {
  QStringList texts;
  for (const TCopyConfirmLine& l : w.ConfirmLines(tab))
    texts << TCopyGrWizardModel::ConfirmDayText(l.Day) + " " + TCopyGrWizardModel::ShiftText(l.Item);
  return texts;
}

IBOToolepinguLisa Annex(WizardSession& s, int id) { return vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id); }
IBOTooleping Contract(WizardSession& s, int id) { return vix::opf::GetBOOf<TBOTooleping>(*s.dm, id); }

void AddShift(int leping, vix::TIntDate day, int start, int minutes) {
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES "
                                    "(%1, %2, %3, %4, 300)")
                         .arg(leping)
                         .arg(day)
                         .arg(start)
                         .arg(minutes));
}

int Shifts(int leping, vix::TIntDate day) {
  return WizardDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev = :D"),
                             {{u"L", leping}, {u"D", day}});
}

// Ülle's 5 March (08:00 and an extra 18:00 shift) copied onto Aadu's 10 March (08:00).
struct CopyCase {
  WizardSession s;
  TWizardPeople p;
  ScriptedWizardUI ui;
  TUserRights rights = RightsOf(AllFlags());
  std::unique_ptr<TCopyGrWizardModel> w;

  explicit CopyCase(int base) : p(SeedPeople(s, base)) {
    AddShift(p.lepA, Day(2024, 3, 5), 1080, 240);
    w = std::make_unique<TCopyGrWizardModel>(EnvOf(s, ui, rights), Day(2024, 3, 10), Annex(s, p.lisaB));
    w->SetGrSourceTL(Contract(s, p.lepA));
    w->SetAlgDSrc(Day(2024, 3, 5));
    w->SetLopDSrc(Day(2024, 3, 5));
  }
  bool Forward(int page) {
    if (!w->PageLeaving(page, true)) return false;
    w->PageShown(page + 1, true);
    return true;
  }
};

TEST(CopyWizard, RowsStrategiesAndBoxes) {
  CopyCase c(200000);
  TCopyGrWizardModel& w = *c.w;
  ASSERT_TRUE(c.Forward(cgpSetup));
  // Two source shifts onto a day with one: the first row holds both, the second a copy.
  EXPECT_EQ(RowTexts(w),
            QStringList({"P 10: 08:00 .. 16:00 Päev| [A]08:00 .. 16:00 Päev", "P 10: | [A]18:00 .. 22:00 Päev"}));
  EXPECT_EQ(w.Strategy(), cgsReplace);

  // Preferring the existing schedule leaves the overlapping copy unticked.
  w.SetStrategy(cgsPreferExisting);
  EXPECT_EQ(RowTexts(w),
            QStringList({"P 10: [K]08:00 .. 16:00 Päev| 08:00 .. 16:00 Päev", "P 10: | [A]18:00 .. 22:00 Päev"}));
  // Ticking the copy clears the keep of the shift it overlaps; keeping it again clears the copy.
  w.ToggleAdd(0);
  EXPECT_TRUE(w.Rows()[0].Add);
  EXPECT_FALSE(w.Rows()[0].Keep);
  w.ToggleKeep(0);
  EXPECT_TRUE(w.Rows()[0].Keep);
  EXPECT_FALSE(w.Rows()[0].Add);
  EXPECT_TRUE(w.Rows()[1].Add);  // overlaps nothing
  w.ToggleKeep(1);               // no existing shift: no box
  EXPECT_FALSE(w.Rows()[1].Keep);

  w.SetStrategy(cgsPreferNew);
  EXPECT_EQ(RowTexts(w),
            QStringList({"P 10: 08:00 .. 16:00 Päev| [A]08:00 .. 16:00 Päev", "P 10: | [A]18:00 .. 22:00 Päev"}));

  // Nothing ticked deletes the existing shift: a change of deletions alone.
  w.SetStrategy(cgsClear);
  EXPECT_EQ(RowTexts(w),
            QStringList({"P 10: 08:00 .. 16:00 Päev| 08:00 .. 16:00 Päev", "P 10: | 18:00 .. 22:00 Päev"}));
  ASSERT_TRUE(w.PageLeaving(cgpConflicts, true));
  EXPECT_EQ(w.Changes()->GetCount(), 0);
  EXPECT_EQ(w.Changes()->GetDeleteList()->GetCount(), 1);

  // Keeping everything and adding nothing: the schedule would not change, the page stays.
  w.SetStrategy(cgsPreferExisting);
  w.ToggleAdd(1);
  EXPECT_FALSE(w.PageLeaving(cgpConflicts, true));
  EXPECT_EQ(c.ui.questions.messages.last(),
            "Antud valikute korral graafik ei muutu (ühtegi vahetust ei lisata ega kustutata).");

  // Back clears the rows and the strategy; forward again builds them anew.
  EXPECT_TRUE(w.PageLeaving(cgpConflicts, false));
  EXPECT_TRUE(w.Rows().empty());
  EXPECT_EQ(w.Strategy(), -1);
  EXPECT_EQ(w.Changes(), nullptr);
  w.SetAlgDLoodav(Day(2024, 3, 11));  // a day without shifts
  ASSERT_TRUE(c.Forward(cgpSetup));
  EXPECT_EQ(w.Rows().size(), 2u);
  w.SetStrategy(cgsClear);
  EXPECT_FALSE(w.PageLeaving(cgpConflicts, true));
  EXPECT_EQ(c.ui.questions.messages.size(), 2);
}

// Strategy 0 deletes the existing shift and adds both copies; the confirmation lists them
// and the save writes them as live items of the receiving contract, in one transaction.
TEST(CopyWizard, ChangeListConfirmationAndSave) {
  CopyCase c(200100);
  TCopyGrWizardModel& w = *c.w;
  ASSERT_TRUE(c.Forward(cgpSetup));
  w.ToggleKeep(0);  // keeps 08:00 and so drops the overlapping copy
  w.ToggleAdd(0);   // and back: the copy replaces it
  ASSERT_TRUE(c.Forward(cgpConflicts));
  ASSERT_NE(w.Changes(), nullptr);
  EXPECT_EQ(w.Changes()->GetCount(), 2);
  ASSERT_NE(w.Changes()->GetDeleteList(), nullptr);
  EXPECT_EQ(w.Changes()->GetDeleteList()->GetCount(), 1);
  EXPECT_EQ(w.ConfirmTab(), cctGraafik);
  EXPECT_EQ(Lines(w, cctGraafik), QStringList({"P 10. märts 08:00 .. 16:00 Päev", "P 10. märts 18:00 .. 22:00 Päev"}));
  EXPECT_EQ(Lines(w, cctLisatavad), Lines(w, cctGraafik));
  EXPECT_EQ(Lines(w, cctKustutatavad), QStringList({"P 10. märts 08:00 .. 16:00 Päev"}));
  EXPECT_EQ(w.PageHelp(cgpConfirm, "OK", "<< Tagasi", "Tühista"),
            "Kui alltoodud graafik on see mida soovid luua siis vajuta nupule \"OK\", graafiku muutmiseks vajuta "
            "nupule \"<< Tagasi\", kui aga soovid olemasoleva graafiku muutmisest loobuda siis vajuta nupule "
            "\"Tühista\".");

  const int oldId = w.Rows()[0].Existing->GetID();
  ASSERT_TRUE(w.Finish());
  EXPECT_EQ(c.ui.runs.back().front(), "Salvestan...");
  EXPECT_EQ(Shifts(c.p.lepB, Day(2024, 3, 10)), 2);
  EXPECT_EQ(WizardDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE UID = :U"), {{u"U", oldId}}), 0);
  EXPECT_EQ(Shifts(c.p.lepA, Day(2024, 3, 5)), 2);  // the source stays
}

// A database refusal of one added shift (it meets a night shift of the day before the
// range) saves nothing, the deletion included; the wizard stays.
TEST(CopyWizard, RefusedSaveStoresNothing) {
  CopyCase c(200200);
  AddShift(c.p.lepA, Day(2024, 3, 5), 0, 60);      // 00:00 .. 01:00, copied onto 10 March
  AddShift(c.p.lepB, Day(2024, 3, 9), 1380, 120);  // 23:00 .. 01:00 of 10 March
  TCopyGrWizardModel& w = *c.w;
  ASSERT_TRUE(c.Forward(cgpSetup));
  EXPECT_EQ(w.Rows().size(), 3u);  // the night shift of the 9th is no row
  ASSERT_TRUE(c.Forward(cgpConflicts));
  EXPECT_FALSE(w.Finish());
  EXPECT_EQ(c.ui.questions.messages.last(), "Operatsioon katkestati!");
  EXPECT_EQ(c.ui.questions.errors.size(), 1);
  EXPECT_EQ(Shifts(c.p.lepB, Day(2024, 3, 10)), 1);  // the deleted shift is still there
  EXPECT_EQ(w.Rows()[0].Copy->GetState(), vix::opf::boNew);
}

// The setup page: the live schedule onto itself at the same day is incomplete, a saved plan
// of the same contract onto the same days is not; a reversed source range, the right to
// enter schedules, the lock date and the role's day limit refuse leaving forward.
TEST(CopyWizard, SetupPageRules) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 200300);
  ScriptedWizardUI ui;
  TUserRights rights = RightsOf(AllFlags());
  vix::TIntDate lock = vix::NoDate;
  TWizardEnv env = EnvOf(s, ui, rights);
  env.LockDate = [&] { return lock; };
  TCopyGrWizardModel w(env, Day(2024, 3, 5), Annex(s, p.lisaA1));
  EXPECT_EQ(TCopyGrWizardModel::ContractText(w.GraafikuSaaja()), "Ülle Ämblik, " + w.GraafikuSaaja()->GetCaption());
  EXPECT_EQ(w.GrSource(), w.GraafikuSaaja());
  EXPECT_EQ(w.SnapshotText(), "Graafik");
  EXPECT_FALSE(w.PageIsComplete(cgpSetup));

  // The plan list: the source's saved plans of the month, then the schedule itself.
  Contract(s, p.lepA)->SetKuuPlaaniOlek(kpmKinnita, 2024, 3, vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kEelarve));
  QStringList names;
  w.GetSShotNameList()->AddCaptionsTo(names);
  EXPECT_EQ(names, QStringList({"Eelarve", "Graafik"}));
  w.SetSnapshotName(vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kEelarve));
  EXPECT_TRUE(w.PageIsComplete(cgpSetup));
  // Another source contract does not offer "Eelarve": the plan goes back to the schedule.
  w.SetGrSourceTL(Contract(s, p.lepB));
  names.clear();
  w.GetSShotNameList()->AddCaptionsTo(names);
  EXPECT_EQ(names, QStringList({"Graafik"}));
  EXPECT_EQ(w.SnapshotText(), "Graafik");
  w.SetGrSourceTL(nullptr);
  EXPECT_FALSE(w.PageIsComplete(cgpSetup));
  w.SetGrSourceTL(Contract(s, p.lepA));

  int focused = 0;
  w.FocusSourceStart = [&] { ++focused; };
  w.SetAlgDSrc(Day(2024, 3, 6));
  EXPECT_TRUE(w.PageIsComplete(cgpSetup));
  EXPECT_FALSE(w.PageLeaving(cgpSetup, true));
  EXPECT_EQ(ui.questions.errors.last(), "Alguskuupäev peab olema varasem kui lõppkuupäev.");
  EXPECT_EQ(focused, 1);

  w.SetLopDSrc(Day(2024, 3, 7));  // onto 5..6 March
  lock = Day(2024, 3, 5);
  EXPECT_FALSE(w.PageLeaving(cgpSetup, true));
  EXPECT_EQ(ui.questions.errors.last(), RangeLockRefusal(Day(2024, 3, 5), Day(2024, 3, 6), lock));
  lock = Day(2024, 3, 4);
  rights = RightsOf(AllFlags(), 30);  // today 10 April: from 11 March on
  EXPECT_FALSE(w.PageLeaving(cgpSetup, true));
  EXPECT_EQ(ui.questions.errors.last(), "Sinu roll ei luba muuta graafikuid enne kuupäeva 11.03.2024.");
  rights = RightsOf(AllFlags() & ~(1U << rfGraafikuSisestamine));
  EXPECT_FALSE(w.PageLeaving(cgpSetup, true));
  EXPECT_EQ(ui.questions.errors.last(), "Sinu roll ei luba graafikuid sisestada.");
  rights = RightsOf(AllFlags());
  EXPECT_TRUE(w.PageLeaving(cgpSetup, true));
  EXPECT_EQ(ui.questions.errors.size(), 4);
}

// A saved plan's shifts copied over the same contract's live days: new live items, the
// plan's rows and identities untouched.
TEST(CopyWizard, PlanCopyIsANewLiveItem) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 200400);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  const IBOSnapshotName plan = vix::opf::GetBOOf<TBOSnapshotName>(*s.dm, kEelarve);
  Contract(s, p.lepA)->SetKuuPlaaniOlek(kpmKinnita, 2024, 3, plan);
  Contract(s, p.lepA)->GetMaterialiseeritudGraafik(plan, Day(2024, 3, 1), Day(2024, 3, 31));  // rows of its own
  ASSERT_EQ(PlanItems(p.lepA, kEelarve, 2024, 3), 2);
  TCopyGrWizardModel w(EnvOf(s, ui, rights), Day(2024, 3, 5), Annex(s, p.lisaA1));
  w.SetSnapshotName(plan);
  ASSERT_TRUE(w.PageIsComplete(cgpSetup));
  ASSERT_TRUE(w.PageLeaving(cgpSetup, true));
  w.PageShown(cgpConflicts, true);
  ASSERT_EQ(w.Rows().size(), 1u);
  const IBOGraafikuItem copy = w.Rows()[0].Copy;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetState(), vix::opf::boNew);
  EXPECT_EQ(copy->GetClassGUID(), TBOGraafikuItem::StaticClass().GUID());
  EXPECT_EQ(copy->Tooleping(), Contract(s, p.lepA));
  ASSERT_TRUE(w.PageLeaving(cgpConflicts, true));
  ASSERT_TRUE(w.Finish());
  // The live day holds the copy under an identity of its own; the plan keeps its rows.
  EXPECT_EQ(Shifts(p.lepA, Day(2024, 3, 5)), 1);
  EXPECT_EQ(WizardDb().queryInt(QStringLiteral("SELECT UID FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev = :D"),
                                {{u"L", p.lepA}, {u"D", Day(2024, 3, 5)}}),
            copy->GetID());
  EXPECT_EQ(PlanItems(p.lepA, kEelarve, 2024, 3), 2);
}

// The date cells take the user's colours by the receiving contract's calendar; a suspended
// annex's days keep the default.
TEST(CopyWizard, DayColoursFollowTheReceivingCalendar) {
  WizardSession s;
  const TWizardPeople p = SeedPeople(s, 200500);
  SetCalendar(200500, p.lisaB);
  SetCalendar(200600, p.lisaA1, true);
  ScriptedWizardUI ui;
  const TUserRights rights = RightsOf(AllFlags());
  TCopyGrWizardModel w(EnvOf(s, ui, rights), Day(2024, 3, 5), Annex(s, p.lisaB));
  const std::int32_t none = kColorNone;
  EXPECT_EQ(w.DayType(Day(2024, 3, 9)), ptNadalavahetus);
  EXPECT_EQ(w.DayType(Day(2024, 3, 11)), ptToopaev);
  EXPECT_EQ(w.DayType(Day(2024, 3, 12)), ptRiigipyha);
  EXPECT_EQ(w.DayColors(Day(2024, 3, 9)), (TGridColors{0x8000, none}));  // the default weekend text
  EXPECT_EQ(w.DayColors(Day(2024, 3, 12)), (TGridColors{255, none}));
  EXPECT_EQ(w.DayColors(Day(2024, 3, 11)), (TGridColors{none, none}));
  w.SetGraafikuSaaja(Contract(s, p.lepA));
  EXPECT_EQ(w.DayType(Day(2024, 3, 9)), ptToopaev);  // suspended
}

}  // namespace
}  // namespace qor::test
