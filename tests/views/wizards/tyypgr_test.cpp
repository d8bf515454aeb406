// The template-schedule wizards without their windows over a real database: the cycle day
// of each written day and the regime stored with it, the setup and subunit pages, hidden
// contracts, a contract listed twice, a cancelled run, and continuing a regime under each
// merge mode.
#include <gtest/gtest.h>

#include <memory>

#include "dm/dm.h"
#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/botleplisa.h"
#include "schedule/botoodefault.h"
#include "schedule/botooleping.h"
#include "support/shorthand.h"
#include "support/tyypitems.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wiztyypgr.h"

namespace qor::test {
namespace {

using vix::test::Day;

const TTyypGrOptions kEveryDay{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev,
                               tgoReede,     tgoLaupaev,   tgoPyhapaev};

void Exec(const QString& sql) { WizardDb().execute(sql); }

// A template of `paevi` cycle days running every weekday: day d one shift of work type
// Päev from `start` + d minutes for 8 hours (so a written item tells its cycle day).
IBOTyypgraafik Template(WizardSession& s, int base, int paevi, int start = 360) {
  Exec(QStringLiteral("INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (%1, 'T%1')").arg(base + 80));
  auto t = NewTemplate(*s.dm, QStringLiteral("Tsükkel %1").arg(base), base + 80, paevi, kEveryDay);
  for (int d = 1; d <= paevi; ++d) NewGrItem(*s.dm, t, d, start + d, 480, kPaev, kEveryDay);
  t->Save();
  return t;
}

// The contract's shifts dated first..last as "day of month:cycle day" (start - `start`),
// absences as "day:P".
QStringList Written(int leping, vix::TIntDate first, vix::TIntDate last, int start = 360) {
  const QString rows = WizardDb().queryText(
      QStringLiteral("SELECT LIST(Kuupaev || ':' || AlgMinut || ':' || Tooliik, ' ') FROM (SELECT Kuupaev, AlgMinut, "
                     "Tooliik FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev BETWEEN :F AND :T AND Parent IS NULL "
                     "ORDER BY Kuupaev, AlgMinut)"),
      {{u"L", leping}, {u"F", first}, {u"T", last}});
  QStringList out;
  if (rows == QLatin1String("<NULL>")) return out;
  for (const QString& row : rows.split(u' ', Qt::SkipEmptyParts)) {
    const QStringList f = row.split(u':');
    const int day = vix::lib::ToQDate(f[0].toInt()).day();
    out << (f[2].toInt() == kPuhkus ? QStringLiteral("%1:P").arg(day)
                                    : QStringLiteral("%1:%2").arg(day).arg(f[1].toInt() - start));
  }
  return out;
}

// The contract's latest regime row: "next day index template flag"; empty when none.
QString Regime(int leping) {
  const QString row = WizardDb().queryText(
      QStringLiteral("SELECT NextDay || ' ' || DayIdx || ' ' || Reziim || ' ' || YksusFlag FROM TAB_ToolepinguReziim "
                     "WHERE Tooleping = :L ORDER BY NextDay DESC ROWS 1"),
      {{u"L", leping}});
  return row == QLatin1String("<none>") || row == QLatin1String("<NULL>") ? QString() : row;
}

struct TyypCase {
  WizardSession s;
  TWizardPeople p;
  ScriptedWizardUI ui;
  TUserRights rights;
  std::unique_ptr<TTyypGrWizardModel> w;

  TyypCase(int base, vix::TIntDate alates, vix::TIntDate kuni, std::uint32_t flags = AllFlags(), int days = 0)
      : p(SeedPeople(s, base)), rights(RightsOf(flags, days)) {
    w = std::make_unique<TTyypGrWizardModel>(EnvOf(s, ui, rights), vix::opf::GetBOOf<TBOFilter>(*s.dm, p.filter),
                                             alates, kuni);
  }
  // Setup and subunit pages left, the list loaded, every row ticked, the confirmation shown.
  void ToConfirm(const IBOTyypgraafik& t, int dayItem) {
    w->SetTyypgraafik(t);
    w->SetDayItem(dayItem);
    ASSERT_TRUE(w->PageIsComplete(tgpSetup));
    ASSERT_TRUE(w->PageLeaving(tgpSetup, true));
    w->PageShown(tgpParams, true);
    w->PageShown(tgpItems, true);
    w->SetAllChecked(true);
    w->PageShown(tgpConfirm, true);
  }
};

// A 7-day template from its third day over 4..13 March: both contracts get cycle days 3..7,
// 1..5 on consecutive days (their own shifts of 5 and 10 March replaced) and a regime that
// goes on on 14 March with day 6; the preview shows the same cycle.
TEST(TyypGrWizard, CycleFromTheChosenDayAndTheRegime) {
  TyypCase c(913000, Day(2024, 3, 4), Day(2024, 3, 13));
  const IBOTyypgraafik t = Template(c.s, 913000, 7);
  c.ToConfirm(t, 2);
  ASSERT_EQ(RowTexts(*c.w), (QStringList{"Ülle Ämblik", "Aadu Õun"}));
  ASSERT_EQ(c.w->Paevad().size(), 10u);
  EXPECT_EQ(c.w->Paevad()[0].Kuupaev, "E 4 märts");
  EXPECT_EQ(c.w->Paevad()[0].Vahetus, "06:03..14:03 Päev");
  EXPECT_EQ(c.w->Paevad()[5].Vahetus, "06:01..14:01 Päev");
  EXPECT_EQ(c.w->PageHelp(tgpParams, {}, {}), "Palun sisesta tüüpgraafiku parameetrid.");

  ASSERT_TRUE(c.w->Finish());
  const QStringList cycle{"4:3", "5:4", "6:5", "7:6", "8:7", "9:1", "10:2", "11:3", "12:4", "13:5"};
  EXPECT_EQ(Written(c.p.lepA, Day(2024, 3, 1), Day(2024, 3, 31)), cycle + QStringList{"20:120"});
  EXPECT_EQ(Written(c.p.lepB, Day(2024, 3, 1), Day(2024, 3, 31)), cycle);
  const QString regime = QStringLiteral("%1 6 %2 ggpfIgnore").arg(Day(2024, 3, 14)).arg(t->GetID());
  EXPECT_EQ(Regime(c.p.lepA), regime);
  EXPECT_EQ(Regime(c.p.lepB), regime);
  EXPECT_EQ(c.ui.runs.back().first(), "Valitud 2 töölepingut.");
  EXPECT_TRUE(c.ui.questions.errors.isEmpty());
}

TEST(TyypGrWizard, SetupPageAndItsRefusals) {
  TyypCase c(913100, Day(2024, 3, 4), Day(2024, 3, 13));
  TTyypGrWizardModel& w = *c.w;
  EXPECT_FALSE(w.PageIsComplete(tgpSetup));
  // A one-day cycle has its day chosen; a longer one none; no template empties the days.
  w.SetTyypgraafik(Template(c.s, 913100, 1));
  EXPECT_EQ(w.DayTexts(), QStringList{"Päev 6:01..14:01"});
  EXPECT_EQ(w.DayItem(), 0);
  EXPECT_TRUE(w.PageIsComplete(tgpSetup));
  w.SetTyypgraafik(Template(c.s, 913110, 3));
  EXPECT_EQ(w.DayTexts().size(), 3);
  EXPECT_EQ(w.DayItem(), -1);
  EXPECT_FALSE(w.PageIsComplete(tgpSetup));
  w.SetDayItem(1);
  EXPECT_TRUE(w.PageIsComplete(tgpSetup));
  w.SetKuni(Day(2024, 3, 3));
  EXPECT_FALSE(w.PageIsComplete(tgpSetup));
  w.SetKuni(Day(2024, 3, 13));
  w.SetTyypgraafik(nullptr);
  EXPECT_TRUE(w.DayTexts().isEmpty());

  // Leaving the setup page: the schedule right, the lock date, the role's first day.
  struct Refusal {
    std::uint32_t flags;
    int days;
    vix::TIntDate lock;
    const char* error;
  };
  const std::uint32_t noSchedules = AllFlags() & ~(1u << rfGraafikuSisestamine);
  const Refusal refusals[] = {
      {noSchedules, 0, vix::NoDate, "Sinu roll ei luba graafikuid sisestada."},
      {AllFlags(), 0, Day(2024, 3, 4),
       "Ei saa perioodi \"04.03.2024 .. 13.03.2024\" andmeid muuta kuna graafikud on lukus kuni kuupäevani 04. märts "
       "2024."},
      {AllFlags(), 10, vix::NoDate, "Sinu roll ei luba muuta graafikuid enne kuupäeva 31.03.2024."},
      {AllFlags(), 0, vix::NoDate, ""},
  };
  for (const Refusal& r : refusals) {
    const TUserRights rights = RightsOf(r.flags, r.days);
    ScriptedWizardUI ui;
    TTyypGrWizardModel one(EnvOf(c.s, ui, rights, r.lock), nullptr, Day(2024, 3, 4), Day(2024, 3, 13));
    EXPECT_EQ(one.PageLeaving(tgpSetup, true), !*r.error) << r.error;
    EXPECT_EQ(ui.questions.errors.join(u'|'), QString::fromUtf8(r.error));
    // "Jätka tüüpgraafikuid" refuses its month alike.
    ScriptedWizardUI jatkaUI;
    TTyypGrJatkaWizardModel jatka(EnvOf(c.s, jatkaUI, rights, r.lock), nullptr, Day(2024, 3, 1));
    EXPECT_EQ(jatka.PageLeaving(wpSetup, true), !*r.error) << r.error;
    EXPECT_EQ(jatkaUI.questions.errors.size(), *r.error ? 1 : 0);
    if (r.flags == noSchedules) {
      EXPECT_EQ(jatkaUI.questions.errors, QStringList{NoScheduleRightRefusal()});
    }
  }
}

// The subunit page takes the entry defaults when entered forward: the replacing rule
// shows item 1 and the subunit; the ignoring one item 0 and keeps none; the program's own
// defaults of a user without any ignore.
TEST(TyypGrWizard, SubunitPagePresetFromTheEntryDefaults) {
  TyypCase c(913200, Day(2024, 3, 4), Day(2024, 3, 13));
  Exec(QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name) VALUES (913290, 'Saal')"));
  const auto saal = vix::opf::GetBOOf<TBOAllyksus>(*c.s.dm, 913290);
  EXPECT_EQ(c.w->YksusItem(), 0);
  EXPECT_FALSE(c.w->YksusEnabled());
  c.w->PageShown(tgpParams, true);  // the administrator's defaults: ignore
  EXPECT_EQ(c.w->YksusItem(), 0);

  struct Preset {
    TGrGenerParamFlag flag;
    int item;
    bool subunit;
  };
  for (const Preset& p : {Preset{ggpfReplace, 1, true}, Preset{ggpfDefault, 2, true}, Preset{ggpfIgnore, 0, false}}) {
    auto defaults = vix::opf::NewBOOf<TBOTooDefaultSetup>(*c.s.dm);
    defaults->YksusFlag.Set(p.flag);
    defaults->Allyksus.Set(saal);
    c.w->TooDefaults = [defaults] { return defaults; };
    c.w->SetYksusItem(0);
    c.w->PageShown(tgpParams, true);
    EXPECT_EQ(c.w->YksusItem(), p.item) << int(p.flag);
    EXPECT_EQ(c.w->YksusEnabled(), p.subunit);
    EXPECT_EQ(c.w->Allyksus() == saal, p.subunit) << int(p.flag);
  }
  // Going back to the first item clears the subunit; backwards nothing is preset.
  c.w->SetYksusItem(1);
  c.w->SetAllyksus(saal);
  c.w->SetYksusItem(0);
  EXPECT_EQ(c.w->Allyksus(), nullptr);
  c.w->PageShown(tgpParams, false);
  EXPECT_EQ(c.w->YksusItem(), 0);
  // The picker offers every subunit to a user without a restriction.
  c.ui.pickFromList = [](const vix::opf::IAnyBOList& list) { return list->GetItem(list->GetCount() - 1); };
  c.w->SetYksusItem(2);
  c.w->PickAllyksus();
  EXPECT_TRUE(c.ui.opened.last().contains("Saal"));
}

// Aadu's other contract has a shift on 6 March that the generated one would overlap (and so
// has his first contract, which the list deletes): his rows are hidden, "Vali kõik" leaves
// them, and nothing of his is written; Ülle's own shift of 5 March is replaced as the list
// deletes it.
TEST(TyypGrWizard, AContractWhoseItemsFailValidationIsHiddenAndNotWritten) {
  TyypCase c(913300, Day(2024, 3, 4), Day(2024, 3, 13));
  Exec(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (913399, %1, 45292)").arg(913311));
  Exec(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (913398, 913399, 45292)"));
  Exec(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (913399, %1, "
                      "600, 60, %2)")
           .arg(Day(2024, 3, 6))
           .arg(kPaev));
  Exec(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (%1, %2, "
                      "540, 30, %3)")
           .arg(c.p.lepB)
           .arg(Day(2024, 3, 6))
           .arg(kPaev));
  c.ToConfirm(Template(c.s, 913300, 7), 0);
  // Both of Aadu's contracts are listed (the filter takes the person): both hidden.
  EXPECT_EQ(RowTexts(*c.w), (QStringList{"Ülle Ämblik", "Aadu Õun (peidus)", "Aadu Õun (peidus)"}));
  EXPECT_EQ(c.w->GetCheckedLepingulisad().size(), 1u);
  ASSERT_TRUE(c.w->Finish());
  EXPECT_EQ(Written(c.p.lepB, Day(2024, 3, 1), Day(2024, 3, 31), 0), (QStringList{"6:540", "10:480"}));
  EXPECT_EQ(Regime(c.p.lepB), QString());
  EXPECT_EQ(Written(c.p.lepA, Day(2024, 3, 5), Day(2024, 3, 5)), QStringList{"5:2"});
}

// Ülle's two annexes both meet 10..20 March: her contract is generated once and saved
// once (a second save would update its regime row, which a trigger refuses).
TEST(TyypGrWizard, TwoAnnexesOfOneContractAreSavedOnce) {
  TyypCase c(913400, Day(2024, 3, 10), Day(2024, 3, 20));
  Exec(QStringLiteral("CREATE EXCEPTION EXP_TYYP_TWICE 'teist korda'"));
  Exec(QStringLiteral("GRANT USAGE ON EXCEPTION EXP_TYYP_TWICE TO PUBLIC"));
  Exec(QStringLiteral("CREATE TRIGGER TYYP_TWICE FOR TAB_ToolepinguReziim BEFORE UPDATE AS BEGIN IF (OLD.Tooleping = "
                      "%1) THEN EXCEPTION EXP_TYYP_TWICE; END")
           .arg(c.p.lepA));
  c.ToConfirm(Template(c.s, 913400, 7), 0);
  EXPECT_EQ(RowTexts(*c.w), (QStringList{"Ülle Ämblik", "Ülle Ämblik", "Aadu Õun"}));
  EXPECT_EQ(c.w->KeptCount(), 2u);
  const bool done = c.w->Finish();
  Exec(QStringLiteral("DROP TRIGGER TYYP_TWICE"));
  Exec(QStringLiteral("DROP EXCEPTION EXP_TYYP_TWICE"));
  ASSERT_TRUE(done) << c.ui.questions.errors.join(u'|').toStdString();
  EXPECT_EQ(Written(c.p.lepA, Day(2024, 3, 10), Day(2024, 3, 20)).size(), 11);
  EXPECT_EQ(c.ui.runs.back().first(), "Valitud 3 töölepingut.");
}

// A cancel seen before the second of three contracts: the first stays saved, the others
// untouched, "Operatsioon katkestati!".
TEST(TyypGrWizard, CancelAfterTheFirstOfThreeContractsKeepsTheFirst) {
  TyypCase c(913500, Day(2024, 3, 4), Day(2024, 3, 13));
  Exec(
      QStringLiteral("INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi, ExtID) VALUES (913512, 'Ants', 'Ilves', "
                     "'W913500')"));
  Exec(QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (913522, 913512, 45292)"));
  Exec(QStringLiteral("INSERT INTO TAB_ToolepLisa (UID, Tooleping, Alates) VALUES (913534, 913522, 45292)"));
  c.ToConfirm(Template(c.s, 913500, 7), 0);
  ASSERT_EQ(c.w->GetCheckedLepingulisad().size(), 3u);
  c.ui.cancelAfterPolls = 2;
  EXPECT_FALSE(c.w->Finish());
  EXPECT_EQ(c.ui.questions.messages, QStringList{"Operatsioon katkestati!"});
  const int first = c.w->GetCheckedLepingulisad()[0]->Tooleping()->GetID();
  int saved = 0;
  for (int leping : {c.p.lepA, c.p.lepB, 913522}) {
    const bool regime = !Regime(leping).isEmpty();
    EXPECT_EQ(regime, leping == first) << leping;
    saved += regime;
  }
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(Written(913522, Day(2024, 3, 1), Day(2024, 3, 31)).size(), first == 913522 ? 10 : 0);
}

// -- "Jätka tüüpgraafikuid" ---------------------------------------------------------------------

struct JatkaCase {
  WizardSession s;
  TWizardPeople p;
  ScriptedWizardUI ui;
  TUserRights rights = RightsOf(AllFlags());
  std::unique_ptr<TTyypGrJatkaWizardModel> w;

  explicit JatkaCase(int base) : p(SeedPeople(s, base)) {
    w = std::make_unique<TTyypGrJatkaWizardModel>(EnvOf(s, ui, rights), vix::opf::GetBOOf<TBOFilter>(*s.dm, p.filter),
                                                  Day(2024, 3, 1));
  }
  static void SetRegime(int leping, const IBOTyypgraafik& t, vix::TIntDate next, int index) {
    Exec(QStringLiteral("INSERT INTO TAB_ToolepinguReziim (Tooleping, Reziim, NextDay, DayIdx, YksusFlag) VALUES "
                        "(%1, %2, %3, %4, 'ggpfIgnore')")
             .arg(leping)
             .arg(t->GetID())
             .arg(next)
             .arg(index));
  }
  void List(int mode) {
    w->SetMergeMode(mode);
    ASSERT_TRUE(w->PageLeaving(wpSetup, true));
    w->PageShown(wpItems, true);
  }
  bool Run() {
    w->SetAllChecked(true);
    w->PageShown(wpConfirm, true);
    return w->Finish();
  }
};

// A regime that goes on on 1 February with day 1 of a 7-day cycle: 1 March is cycle day 2
// (29 February days counted), and the new regime goes on on 1 April with day 5. Ülle has no
// regime: hidden.
TEST(TyypGrJatka, ContinuesTheCycleFromTheRegime) {
  JatkaCase c(913600);
  const IBOTyypgraafik t = Template(c.s, 913600, 7);
  JatkaCase::SetRegime(c.p.lepB, t, Day(2024, 2, 1), 1);
  c.List(gmmAsendaKoik);
  EXPECT_EQ(RowTexts(*c.w), (QStringList{"Ülle Ämblik (peidus)", "Ülle Ämblik (peidus)", "Aadu Õun"}));
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.w->KuuText(), "märts 2024");
  EXPECT_EQ(c.w->LepText(), "Aadu Õun");
  EXPECT_EQ(c.w->TingimusText(), "kustuta olemasolev graafik ja asenda see uuega");
  const QStringList written = Written(c.p.lepB, Day(2024, 3, 1), Day(2024, 3, 31));
  ASSERT_EQ(written.size(), 31);
  EXPECT_EQ(written.mid(0, 8), (QStringList{"1:2", "2:3", "3:4", "4:5", "5:6", "6:7", "7:1", "8:2"}));
  EXPECT_EQ(Written(c.p.lepB, Day(2024, 2, 1), Day(2024, 2, 29)), QStringList{});
  EXPECT_EQ(Regime(c.p.lepB), QStringLiteral("%1 5 %2 ggpfIgnore").arg(Day(2024, 4, 1)).arg(t->GetID()));
  EXPECT_EQ(c.ui.runs.back().first(), "Valitud 1 töölepingut.");
}

// The first choice lists only contracts without any item in the month; the others list
// every contract with a regime.
TEST(TyypGrJatka, TheFirstChoiceHidesContractsWithItemsInTheMonth) {
  JatkaCase c(913700);
  const IBOTyypgraafik t = Template(c.s, 913700, 7);
  JatkaCase::SetRegime(c.p.lepA, t, Day(2024, 3, 1), 1);
  JatkaCase::SetRegime(c.p.lepB, t, Day(2024, 3, 1), 1);
  Exec(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping = %1").arg(c.p.lepB));
  c.List(gmmSailitaOlemasolev);
  EXPECT_EQ(RowTexts(*c.w), (QStringList{"Ülle Ämblik (peidus)", "Ülle Ämblik (peidus)", "Aadu Õun"}));
  c.w->PageShown(wpSetup, false);
  c.List(gmmEelistaOlemasolevat);
  EXPECT_EQ(RowTexts(*c.w), (QStringList{"Ülle Ämblik", "Ülle Ämblik", "Aadu Õun"}));
  // Ülle listed twice is continued once.
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.w->LepText(), "2 töölepingut");
  EXPECT_EQ(Written(c.p.lepA, Day(2024, 3, 1), Day(2024, 3, 31)).size(), 31);
}

// A cancel seen before the second contract: the first keeps its new month and regime, the
// second is untouched.
TEST(TyypGrJatka, ACancelKeepsTheContractsDoneBeforeIt) {
  JatkaCase c(913750);
  const IBOTyypgraafik t = Template(c.s, 913750, 7);
  JatkaCase::SetRegime(c.p.lepA, t, Day(2024, 3, 1), 1);
  JatkaCase::SetRegime(c.p.lepB, t, Day(2024, 3, 1), 1);
  c.List(gmmAsendaKoik);
  c.ui.cancelAfterPolls = 3;  // Ülle's two annexes, then Aadu
  EXPECT_FALSE(c.Run());
  EXPECT_EQ(c.ui.questions.messages, QStringList{"Operatsioon katkestati!"});
  EXPECT_EQ(Written(c.p.lepA, Day(2024, 3, 1), Day(2024, 3, 31)).size(), 31);
  EXPECT_EQ(Regime(c.p.lepA), QStringLiteral("%1 4 %2 ggpfIgnore").arg(Day(2024, 4, 1)).arg(t->GetID()));
  EXPECT_EQ(Written(c.p.lepB, Day(2024, 3, 1), Day(2024, 3, 31), 0), QStringList{"10:480"});
  EXPECT_EQ(Regime(c.p.lepB), QStringLiteral("%1 1 %2 ggpfIgnore").arg(Day(2024, 3, 1)).arg(t->GetID()));
}

// Each merge mode against March with a vacation on the 4th, a shift on the 10th that the new
// one of 7:00 overlaps, and an evening shift on the 20th that it does not.
TEST(TyypGrJatka, EachMergeModeAgainstAVacationAndAnOverlappingShift) {
  struct Case {
    int mode;
    bool listed;
    const char* fourth;  // the items of 4, 10 and 20 March
    const char* tenth;
    const char* twentieth;
    int count;
  };
  const Case cases[] = {
      {0, false, "4:P", "10:480", "20:1200", 3},        {1, true, "4:420", "10:420", "20:420", 31},
      {2, true, "4:P", "10:420", "20:420", 31},         {3, true, "4:P", "10:480", "20:420 20:1200", 32},
      {4, true, "4:P", "10:420", "20:420 20:1200", 32},
  };
  int base = 913800;
  for (const Case& k : cases) {
    base += 10000;
    JatkaCase c(base);
    const IBOTyypgraafik t = Template(c.s, base, 1, 419);
    JatkaCase::SetRegime(c.p.lepB, t, Day(2024, 3, 1), 1);
    Exec(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (%1, %2, 0, "
                        "1440, %3)")
             .arg(c.p.lepB)
             .arg(Day(2024, 3, 4))
             .arg(kPuhkus));
    Exec(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) VALUES (%1, %2, 1200, "
                        "120, %3)")
             .arg(c.p.lepB)
             .arg(Day(2024, 3, 20))
             .arg(kPaev));
    c.List(k.mode);
    EXPECT_EQ(RowTexts(*c.w).last(), QStringLiteral("Aadu Õun") + (k.listed ? "" : " (peidus)")) << k.mode;
    if (k.listed) {
      ASSERT_TRUE(c.Run()) << k.mode;
    }
    const auto day = [&](int d) { return Written(c.p.lepB, Day(2024, 3, d), Day(2024, 3, d), 0).join(u' '); };
    EXPECT_EQ(day(4), k.fourth) << k.mode;
    EXPECT_EQ(day(10), k.tenth) << k.mode;
    EXPECT_EQ(day(20), k.twentieth) << k.mode;
    EXPECT_EQ(Written(c.p.lepB, Day(2024, 3, 1), Day(2024, 3, 31)).size(), k.count) << k.mode;
  }
}

}  // namespace
}  // namespace qor::test
