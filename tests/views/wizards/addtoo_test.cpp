// The add-an-activity wizard without its window over a real database: the setup page's
// rules and refusals, the data entry's start and duration, the overlap policies, the
// existing items given back when a row is dropped, and the one-transaction save.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "dm/dm.h"
#include "model/bofilter.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "model/tooajaanal.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/shorthand.h"
#include "views/wizards/gettegevusdata.h"
#include "views/wizards/wizaddtoo.h"
#include "views/wizards/wizardfixture.h"

namespace qor::test {
namespace {

using vix::test::Day;

int AddItem(int leping, vix::TIntDate day, int start, int minutes, int tooliik = kPaev, int parent = 0) {
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik, Parent) "
                                    "VALUES (%1, %2, %3, %4, %5, %6)")
                         .arg(leping)
                         .arg(day)
                         .arg(start)
                         .arg(minutes)
                         .arg(tooliik)
                         .arg(parent == 0 ? QStringLiteral("NULL") : QString::number(parent)));
  return WizardDb().queryInt(QStringLiteral("SELECT MAX(UID) FROM TAB_Graafik WHERE Tooleping = :L"), {{u"L", leping}});
}

// "start+duration" of each row of the contract's day, children with their parent's UID.
QStringList DbRows(int leping, vix::TIntDate day) {
  QStringList rows;
  const int n =
      WizardDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev = :D"),
                          {{u"L", leping}, {u"D", day}});
  for (int i = 0; i < n; ++i) {
    const QString at =
        QStringLiteral(" FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev = :D ORDER BY UID ROWS %1 TO %1").arg(i + 1);
    const auto value = [&](const char* column) {
      return WizardDb().queryInt(QStringLiteral("SELECT COALESCE(%1, 0)").arg(QLatin1String(column)) + at,
                                 {{u"L", leping}, {u"D", day}});
    };
    rows << QStringLiteral("%1+%2%3")
                .arg(value("AlgMinut"))
                .arg(value("Kestus"))
                .arg(value("Parent") ? QStringLiteral(" in") : QString());
  }
  return rows;
}

struct AddCase {
  WizardSession s;
  TWizardPeople p;
  ScriptedWizardUI ui;
  TUserRights rights;
  std::unique_ptr<TAddTooWizardModel> w;

  explicit AddCase(int base, vix::TIntDate lock = vix::NoDate, int days = 0)
      : p(SeedPeople(s, base)), rights(RightsOf(AllFlags(), days)) {
    w = std::make_unique<TAddTooWizardModel>(EnvOf(s, ui, rights, lock), vix::opf::GetBOOf<TBOFilter>(*s.dm, p.filter));
  }
  IBOTooliik WorkType(int id) { return vix::opf::GetBOOf<TBOTooliik>(*s.dm, id); }
  IBOGraafikuItem Cached(int id) { return vix::opf::GetBOOf<TBOGraafikuItem>(*s.dm, id); }
  // Both contracts listed and ticked for the date.
  void Load(vix::TIntDate day) {
    w->SetKuupaev(day);
    w->PageShown(atpItems, true);
    w->SetAllChecked(true);
  }
  // The contract's annex valid on the day.
  IBOToolepinguLisa Annex(int leping, vix::TIntDate day) {
    const int id = leping == p.lepB ? p.lisaB : (day <= 45366 ? p.lisaA1 : p.lisaA2);
    return vix::opf::GetBOOf<TBOToolepinguLisa>(*s.dm, id);
  }
  // A fresh activity of the contract at start+minutes of work type Päev.
  IBOGraafikuItem Activity(int leping, vix::TIntDate day, int start, int minutes) {
    w->SetKuupaev(day);
    w->SetTooliik(WorkType(kPaev));
    w->SetAlgKell(start);
    w->SetKestus(minutes);
    w->PageLeaving(atpSetup, true);
    return w->NewActivity(Annex(leping, day));
  }
};

TEST(AddTooWizard, SetupPageRulesAndRefusals) {
  AddCase c(310000, Day(2024, 3, 15));
  TAddTooWizardModel& w = *c.w;
  EXPECT_EQ(w.Kuupaev(), Day(2024, 4, 10));  // today
  EXPECT_EQ(w.PageHelp(atpConfirm, "OK", "Tühista"), "Palun märgi linnukesega need tegevused mida soovid salvestada.");

  // A whole-day absence: no times, subunit or pay type; only replacing or keeping.
  w.Asked().AlgKell = true;
  w.SetTooliik(c.WorkType(kPuhkus));
  EXPECT_FALSE(w.TimesEnabled());
  EXPECT_FALSE(w.ExtrasEnabled());
  EXPECT_FALSE(w.Asked().AlgKell);
  EXPECT_EQ(w.AlgKell(), 0);
  EXPECT_EQ(w.Kestus(), 1440);
  EXPECT_EQ(w.OverlapChoices(), (std::vector<int>{atoReplace, atoSkip}));
  EXPECT_TRUE(w.AllFixed());

  // Work with a time asked offers every policy; the fit only for policy 2.
  w.SetTooliik(c.WorkType(kPaev));
  w.Asked().AlgKell = true;
  EXPECT_EQ(w.OverlapChoices(), (std::vector<int>{atoFollow, atoInside, atoReplace, atoSkip}));
  w.SetOverlap(atoInside);
  EXPECT_FALSE(w.PageIsComplete(atpConf));
  w.SetFit(atfShorten);
  EXPECT_TRUE(w.PageIsComplete(atpConf));
  w.Asked().AlgKell = false;

  // The codes asked: a count only while ticked, one at least, ten at most.
  for (const auto& [ask, count, asked] :
       {std::tuple{false, 3, 0}, {true, 0, 1}, {true, 3, 3}, {true, 12, 10}, {true, 0, 1}, {false, 5, 0}}) {
    w.SetAskCodes(ask);
    w.SetAskedCodeCount(count);
    EXPECT_EQ(w.Asked().AnalCount, asked) << ask << ' ' << count;
  }

  // The time edits: the end before the start runs into the next day; equal times a day; a
  // duration of 40 hours is capped at 36.
  w.SetAlgKell(22 * 60);
  w.SetLopKell(6 * 60);
  EXPECT_EQ(w.Kestus(), 480);
  w.SetLopKell(22 * 60);
  EXPECT_EQ(w.Kestus(), 1440);
  w.SetKestus(40 * 60);
  EXPECT_EQ(TAddTooWizardModel::TimeText(w.Kestus()), "36:00");
  EXPECT_EQ(w.LopKell(), (22 * 60 + 2160) % 1440);

  // Leaving the setup page, in order.
  auto& q = c.ui.questions;
  w.SetKuupaev(vix::NoDate);
  EXPECT_FALSE(w.PageLeaving(atpSetup, true));
  EXPECT_EQ(q.errors.last(), "Palun vali mis kuupäevale soovid tegevust sisestada!");
  w.SetKuupaev(Day(2024, 3, 15));
  EXPECT_FALSE(w.PageLeaving(atpSetup, true));
  EXPECT_EQ(q.errors.last(),
            "Ei saa 15. märts 2024 andmeid muuta kuna graafikud on lukus kuni kuupäevani 15. märts 2024.");
  w.SetKuupaev(Day(2024, 3, 16));
  w.SetAlgKell(0);
  w.SetKestus(0);
  EXPECT_FALSE(w.PageLeaving(atpSetup, true));
  EXPECT_EQ(q.messages.last(), "Palun sisesta tegevuse algus ja kestus või määra, et see küsitakse.");
  w.SetKestus(60);
  q.answer = false;
  EXPECT_FALSE(w.PageLeaving(atpSetup, true));
  EXPECT_EQ(q.confirms.last(), "Tegevuse algusajaks on märgitud kell 00:00 (südaöö). Kas see on õige algusaeg?");
  q.answer = true;
  EXPECT_TRUE(w.PageLeaving(atpSetup, true));
  EXPECT_EQ(w.Too()->Kuupaev(), Day(2024, 3, 16));
  EXPECT_EQ(w.Too()->Kestus(), 60);
  EXPECT_EQ(q.errors.size(), 2);

  // A role that may go five days back refuses March.
  AddCase role(310100, vix::NoDate, 5);
  role.w->SetKuupaev(Day(2024, 3, 16));
  role.w->SetTooliik(role.WorkType(kPuhkus));
  EXPECT_FALSE(role.w->PageLeaving(atpSetup, true));
  EXPECT_EQ(role.ui.questions.errors.last(), "Sinu roll ei luba muuta graafikuid enne kuupäeva 05.04.2024.");
}

// The data entry walks the ticked contracts in the chosen order of contract fields.
TEST(AddTooWizard, DataEntryOrder) {
  AddCase c(310900);
  c.rights = TUserRights(false, AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));  // every field shown
  c.Load(Day(2024, 3, 20));
  const auto names = [&] {
    QStringList out;
    for (const IBOToolepinguLisa& l : c.w->GetInputList()) out << l->Tooleping()->Isik()->Eesnimi();
    return out;
  };
  const QStringList listed = names();
  ASSERT_EQ(listed.size(), 2);
  c.ui.pickOrdered = [](const std::vector<bool>& candidates, std::vector<std::uint8_t>& ordered, const QStringList&) {
    EXPECT_EQ(candidates.size(), 21u);
    ordered = {coltEesnimi, coltPerenimi};
    return true;
  };
  c.w->ChooseSortBy();
  EXPECT_EQ(names(), (QStringList{"Aadu", "Ülle"}));
  EXPECT_EQ(c.w->SortByText(), "Eesnimi » Perenimi");
  EXPECT_EQ(c.w->SortByHint(), "Eesnimi\n    » Perenimi");
}

TEST(AddTooWizard, DataEntryStartAndDuration) {
  struct Case {
    const char* what;
    bool s, e, d;
    int S, E, D, ts, te, td;
    int start, duration;
    bool dayBefore;
  };
  const Case cases[] = {
      {"D only, template start", false, false, true, 0, 0, 300, 480, 960, 480, 480, 300, false},
      {"D only, from the template end", false, false, true, 0, 120, 300, 0, 120, 0, 1260, 300, true},
      {"E only, template duration", false, true, false, 0, 120, 0, 480, 960, 480, 1080, 480, true},
      {"E only, no template duration", false, true, false, 0, 300, 0, 480, 0, 0, 480, 1260, false},
      {"S only", true, false, false, 600, 0, 0, 480, 960, 480, 600, 480, false},
      {"S only, no template duration", true, false, false, 600, 0, 0, 0, 540, 0, 600, 1380, false},
      {"S and D", true, false, true, 600, 0, 90, 480, 960, 480, 600, 90, false},
      {"S, E and D", true, true, true, 600, 700, 90, 480, 960, 480, 600, 90, false},
      {"E and D", false, true, true, 0, 60, 120, 480, 960, 480, 1380, 120, true},
      {"S and E", true, true, false, 1320, 360, 0, 480, 960, 480, 1320, 480, false},
      {"S equal to E", true, true, false, 480, 480, 0, 480, 960, 480, 480, 1440, false},
  };
  for (const Case& c : cases) {
    int start = -1, duration = -1;
    bool dayBefore = false;
    TAddTooWizardModel::StartAndDuration(c.s, c.e, c.d, c.S, c.E, c.D, c.ts, c.te, c.td, start, duration, dayBefore);
    EXPECT_EQ(start, c.start) << c.what;
    EXPECT_EQ(duration, c.duration) << c.what;
    EXPECT_EQ(dayBefore, c.dayBefore) << c.what;
  }
}

// The policies on Ülle's shift of 5 March (08:00..16:00) and Aadu's back-to-back shifts of
// 6 March.
TEST(AddTooWizard, OverlapPolicies) {
  const vix::TIntDate d5 = Day(2024, 3, 5), d6 = Day(2024, 3, 6);
  {  // 1: behind two back-to-back shifts
    AddCase c(310200);
    AddItem(c.p.lepB, d6, 480, 240);
    AddItem(c.p.lepB, d6, 720, 240);
    c.w->SetOverlap(atoFollow);
    const TAddTooRow row = c.w->Place(c.Activity(c.p.lepB, d6, 540, 60));
    EXPECT_TRUE(row.Lisatav) << row.Teade.toStdString();
    EXPECT_EQ(row.Item->AlgMinut(), 960);
    EXPECT_EQ(row.Item->Kuupaev(), d6);
  }
  {  // 1 with no room behind: a shift from 16:00 and one from 17:00 taken by the third
    AddCase c(310250);
    AddItem(c.p.lepB, d6, 480, 480);
    AddItem(c.p.lepB, d6, 1000, 60);
    c.w->SetOverlap(atoFollow);
    const TAddTooRow row = c.w->Place(c.Activity(c.p.lepB, d6, 900, 60));
    EXPECT_FALSE(row.Lisatav);
    EXPECT_EQ(row.Teade,
              "Ei õnnestunud tegevust hilisemaks nihutada, olemas kattuv vahetus ka ajavahemikus 6.3.2024 16:00 kuni "
              "6.3.2024 17:00");
  }
  {  // 2, fit 1: shortened to the shift's end, a child at 7 hours from its start
    AddCase c(310300);
    c.w->SetOverlap(atoInside);
    c.w->SetFit(atfShorten);
    const TAddTooRow row = c.w->Place(c.Activity(c.p.lepA, d5, 900, 90));
    ASSERT_TRUE(row.Lisatav) << row.Teade.toStdString();
    ASSERT_TRUE(row.Item->Parent());
    EXPECT_EQ(row.Item->AlgMinut(), 420);
    EXPECT_EQ(row.Item->Kestus(), 60);
    EXPECT_EQ(row.Pikendatud, nullptr);
  }
  {  // 2 inside a break of the shift: counted from the break, not the shift
    AddCase c(310350);
    const int shift =
        WizardDb().queryInt(QStringLiteral("SELECT UID FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev = :D"),
                            {{u"L", c.p.lepA}, {u"D", d5}});
    AddItem(c.p.lepA, d5, 240, 60, kPaev, shift);  // 12:00..13:00
    c.w->SetOverlap(atoInside);
    c.w->SetFit(atfSkip);
    const TAddTooRow row = c.w->Place(c.Activity(c.p.lepA, d5, 735, 30));
    ASSERT_TRUE(row.Lisatav) << row.Teade.toStdString();
    EXPECT_EQ(row.Item->Parent()->AlgMinut(), 240);
    EXPECT_EQ(row.Item->AlgMinut(), 15);
    EXPECT_EQ(row.Item->Kuupaev(), d5);
    c.w->SetOverlap(atoInside);
    const TAddTooRow again = c.w->Place(c.Activity(c.p.lepA, d5, 760, 15));  // 12:40, over the first
    EXPECT_FALSE(again.Lisatav);
    EXPECT_TRUE(again.Teade.startsWith("Ei saa tegevust lisada kuna on olemas kattuv alamtegevus: "))
        << again.Teade.toStdString();
  }
  {  // 2, fit 2, and 4 in the data entry: refused, the skip question, the row gone
    AddCase c(310400);
    c.w->SetOverlap(atoInside);
    c.w->SetFit(atfSkip);
    EXPECT_EQ(c.w->Place(c.Activity(c.p.lepA, d5, 900, 90)).Teade,
              "Tegevust ei lisata kuna see ei mahu olemasoleva tegevuse sisse.");
    c.w->SetOverlap(atoSkip);
    c.ui.questions.answer = false;
    EXPECT_EQ(c.w->EnterActivity(c.Activity(c.p.lepA, d5, 600, 60)), TAddTooWizardModel::erAgain);
    c.ui.questions.answer = true;
    EXPECT_EQ(c.w->EnterActivity(c.Activity(c.p.lepA, d5, 600, 60)), TAddTooWizardModel::erSkipped);
    EXPECT_TRUE(c.w->Rows().empty());
    EXPECT_TRUE(c.ui.questions.confirms.last().startsWith("Tegevust ei saa graafikusse lisada kuna:\r\n - "));
    EXPECT_TRUE(
        c.ui.questions.confirms.last().endsWith("\r\nKas soovid selle tegevuse graafikusse lisamisest loobuda?"));
    // A free time is placed and kept ticked.
    EXPECT_EQ(c.w->EnterActivity(c.Activity(c.p.lepA, d5, 1000, 60)), TAddTooWizardModel::erNext);
    ASSERT_EQ(c.w->Rows().size(), 1u);
    EXPECT_TRUE(c.w->Rows()[0].Checked);
  }
}

// Policy 3 with everything fixed: Ülle's vacation day cannot be replaced, Aadu's shift is
// put on the delete list.
TEST(AddTooWizard, ReplaceWithEverythingFixed) {
  AddCase c(310500);
  const vix::TIntDate d7 = Day(2024, 3, 7);
  AddItem(c.p.lepA, d7, 0, 1440, kPuhkus);
  AddItem(c.p.lepB, d7, 600, 120);
  c.w->SetTooliik(c.WorkType(kPaev));
  c.w->SetAlgKell(480);
  c.w->SetKestus(480);
  c.Load(d7);
  ASSERT_TRUE(c.w->PageLeaving(atpSetup, true));
  c.w->SetOverlap(atoReplace);
  c.w->PageShown(atpConfirm, true);
  ASSERT_EQ(c.w->Rows().size(), 2u);
  const auto rowOf = [&](int leping) {
    for (int i = 0; i < 2; ++i)
      if (c.w->Rows()[i].Item->Tooleping()->GetID() == leping) return i;
    return -1;
  };
  const TAddTooRow& ylle = c.w->Rows()[rowOf(c.p.lepA)];
  EXPECT_FALSE(ylle.Checked);
  EXPECT_TRUE(ylle.Teade.startsWith("Ei saa kustutada vahetust: Puhkus")) << ylle.Teade.toStdString();
  EXPECT_FALSE(c.w->SetRowChecked(rowOf(c.p.lepA), true));
  EXPECT_TRUE(c.ui.questions.errors.last().startsWith(ylle.Teade + "\r\n\r\n - "));
  const TAddTooRow& aadu = c.w->Rows()[rowOf(c.p.lepB)];
  EXPECT_TRUE(aadu.Checked);
  ASSERT_TRUE(aadu.Kustutatavad);
  EXPECT_EQ(aadu.Kustutatavad->GetCount(), 1);
  // The confirmation list's captions and a row's texts stay column for column.
  for (const TAddTooAsked asked : {TAddTooAsked{}, TAddTooAsked{.Tooliik = true, .Yksus = true, .Tasuliik = true}}) {
    const QStringList headers = ConfirmationHeaders(asked), texts = ConfirmationTexts(aadu.Item, asked);
    ASSERT_EQ(headers.size(), texts.size());
    EXPECT_EQ(texts[headers.indexOf("Alates")], "8:00");
    EXPECT_EQ(texts[headers.indexOf("Kuni")], "16:00");
  }

  c.ui.questions.answer = false;
  EXPECT_EQ(c.w->FinishAdd(), TAddTooWizardModel::fsClose);
  EXPECT_EQ(DbRows(c.p.lepB, d7), QStringList{"480+480"});
  EXPECT_EQ(DbRows(c.p.lepA, d7), QStringList{"0+1440"});
}

// A lengthened shift and the activity put in it exist in memory only: cancelling, going back
// or leaving the row unticked gives the cached shift back as stored.
TEST(AddTooWizard, DroppedRowsGiveBackTheCachedShift) {
  const vix::TIntDate d5 = Day(2024, 3, 5);
  for (int way = 0; way < 3; ++way) {
    AddCase c(310600 + way * 50);
    const int shiftId =
        WizardDb().queryInt(QStringLiteral("SELECT UID FROM TAB_Graafik WHERE Tooleping = :L AND Kuupaev = :D"),
                            {{u"L", c.p.lepA}, {u"D", d5}});
    c.w->SetOverlap(atoInside);
    c.w->SetFit(atfLengthen);
    c.w->AddRow(c.w->Place(c.Activity(c.p.lepA, d5, 900, 90)));
    const IBOGraafikuItem shift = c.Cached(shiftId);
    ASSERT_EQ(c.w->Rows().size(), 1u);
    ASSERT_EQ(c.w->Rows()[0].Pikendatud, shift) << c.w->Rows()[0].Teade.toStdString();
    EXPECT_EQ(shift->Kestus(), 510);
    EXPECT_EQ(shift->ChildCount(), 1);
    EXPECT_EQ(c.w->Rows()[0].Item->Kestus(), 90);
    c.ui.questions.answer = true;
    if (way == 0) {
      EXPECT_TRUE(c.w->CanCancel(atpConfirm));
      EXPECT_EQ(c.ui.questions.confirms.last(), "Kas soovid sisestatud tegevuste salvestamisest loobuda?");
    } else if (way == 1) {
      EXPECT_TRUE(c.w->PageLeaving(atpConfirm, false));
      EXPECT_TRUE(c.ui.questions.confirms.last().startsWith("Tagasi eelmise sammu juurde minnes"));
    } else {
      ASSERT_TRUE(c.w->SetRowChecked(0, false));
      EXPECT_EQ(c.w->FinishAdd(), TAddTooWizardModel::fsNext);
    }
    EXPECT_TRUE(c.w->Rows().empty()) << way;
    const IBOGraafikuItem cached = c.Cached(shiftId);
    EXPECT_EQ(cached->Kestus(), 480) << way;
    EXPECT_EQ(cached->ChildCount(), 0) << way;
    EXPECT_EQ(DbRows(c.p.lepA, d5), QStringList{"480+480"}) << way;
  }
}

// The ticked rows go in one transaction: the database refusing one saves none and keeps
// the rows; the next try saves both and "add next" keeps the settings.
TEST(AddTooWizard, SaveAllTickedRowsInOneTransaction) {
  AddCase c(310800);
  const vix::TIntDate d5 = Day(2024, 3, 5), d8 = Day(2024, 3, 8);
  c.w->SetOverlap(atoInside);
  c.w->SetFit(atfLengthen);
  c.w->AddRow(c.w->Place(c.Activity(c.p.lepA, d5, 900, 90)));
  c.w->SetOverlap(atoReplace);
  c.w->AddRow(c.w->Place(c.Activity(c.p.lepB, d8, 480, 240)));
  ASSERT_EQ(c.w->Rows().size(), 2u);
  ASSERT_TRUE(c.w->Rows()[0].Checked && c.w->Rows()[1].Checked);

  const int blocker = AddItem(c.p.lepB, d8, 540, 60);  // written after the placement
  EXPECT_EQ(c.w->FinishAdd(), TAddTooWizardModel::fsStay);
  EXPECT_EQ(c.ui.questions.messages.last(), "Operatsioon katkestati!");
  EXPECT_EQ(c.w->Rows().size(), 2u);
  EXPECT_EQ(DbRows(c.p.lepA, d5), QStringList{"480+480"});

  WizardDb().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE UID = %1").arg(blocker));
  c.ui.questions.answer = true;
  EXPECT_EQ(c.w->FinishAdd(), TAddTooWizardModel::fsNext);
  EXPECT_EQ(c.ui.questions.confirms.last(), "Tegevused salvestatud!\r\nKas soovid lisada järgmise tegevuse?");
  EXPECT_TRUE(c.w->Rows().empty());
  EXPECT_EQ(DbRows(c.p.lepA, d5), (QStringList{"480+510", "420+90 in"}));
  EXPECT_EQ(DbRows(c.p.lepB, d8), QStringList{"480+240"});
  EXPECT_EQ(c.w->Overlap(), atoReplace);
  EXPECT_EQ(c.w->Kuupaev(), d8);
  EXPECT_EQ(c.w->Tegevus()->GetID(), kPaev);
}

// The data entry dialog's window-free half: the employees in the chosen order, only the end
// asked (02:00 against a template of 8:00 from 8:00 gives the day before from 18:00), the
// codes asked on entering the list besides the fixed one.
TEST(AddTooWizard, DataEntryWalksTheEmployees) {
  AddCase c(311000);
  c.rights = TUserRights(false, AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));
  const vix::TIntDate d5 = Day(2024, 3, 5);
  WizardDb().execute(QStringLiteral("UPDATE TAB_Tooleping SET ExtID = 'T-%1' WHERE UID = %1").arg(c.p.lepB));
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Amet (UID, Name) VALUES (311060, 'Kokk')"));
  WizardDb().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Amet = 311060 WHERE UID = %1").arg(c.p.lisaB));
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_AnalKlass (UID, Name) VALUES (311070, 'Projekt')"));
  for (int i = 1; i <= 3; ++i)
    WizardDb().execute(
        QStringLiteral("INSERT INTO TAB_AnalKood (UID, Name, ExtID, Category) VALUES (%1, 'P%2', 'K%2', 311070)")
            .arg(311070 + i)
            .arg(i));
  const auto code = [&](int i) { return vix::opf::GetBOOf<TBOAnalyytikaKood>(*c.s.dm, 311070 + i); };
  TAddTooWizardModel& w = *c.w;

  // A fixed code needs the date first.
  w.SetKuupaev(vix::NoDate);
  EXPECT_FALSE(w.AddFixedCode());
  EXPECT_EQ(c.ui.questions.errors.last(),
            "Enne analüütikakoodide valikut sisesta palun kuupäev millele soovid tegevust lisada!");
  c.Load(d5);
  c.ui.pickAnal = [&](vix::TIntDate) { return code(1); };
  EXPECT_TRUE(w.AddFixedCode());
  EXPECT_EQ(c.ui.analDates, std::vector<vix::TIntDate>{d5});

  w.SetTooliik(c.WorkType(kPaev));
  w.SetAlgKell(480);
  w.SetKestus(480);
  w.Asked().LopKell = true;
  c.ui.pickAnal = [&](vix::TIntDate) { return code(3); };
  EXPECT_TRUE(w.AddFixedCode());
  EXPECT_EQ(w.FixedValueTexts(), (QStringList{"Päev", "P1, P3"}));
  w.RemoveFixedCode(1);
  w.Asked().AnalCount = 1;
  EXPECT_EQ(w.FixedValueTexts(), QStringList{"Päev"});  // codes asked: the fixed one not listed
  ASSERT_TRUE(w.PageLeaving(atpSetup, true));
  w.SetOverlap(atoSkip);
  w.SetSortBy({coltEesnimi});

  TGetTegevusDataModel d(w);
  ASSERT_EQ(d.Count(), 2);
  EXPECT_EQ(d.CounterText(), "1 / 2");
  EXPECT_EQ(d.Taisnimi(), "Aadu Õun");
  EXPECT_EQ(d.LepingText(), QStringLiteral("[T-%1] Kokk").arg(c.p.lepB));
  EXPECT_EQ(d.FirstField(), tdfLopKell);
  EXPECT_FALSE(d.Asks(tdfAlgKell) || d.Asks(tdfKestus) || d.Asks(tdfTooliik) || d.Asks(tdfYksus));
  EXPECT_EQ(d.Codes()->GetCount(), 1);
  EXPECT_EQ(d.CodesToAsk(), 1);
  c.ui.pickAnal = [&](vix::TIntDate) { return code(2); };
  d.AskCodes();
  d.AskCodes();  // asked once only
  EXPECT_EQ(d.Codes()->GetCount(), 2);
  d.SetLopKell(120);
  EXPECT_FALSE(d.Ok());
  ASSERT_EQ(w.Rows().size(), 1u);
  const IBOGraafikuItem aadu = w.Rows()[0].Item;
  EXPECT_EQ(aadu->Kuupaev(), Day(2024, 3, 4));
  EXPECT_EQ(aadu->AlgMinut(), 1080);
  EXPECT_EQ(aadu->Kestus(), 480);
  EXPECT_EQ(aadu->GetItemAnalyytika()->GetCount(), 2);

  // The next employee starts from a fresh copy of the template.
  EXPECT_EQ(d.CounterText(), "2 / 2");
  EXPECT_EQ(d.Taisnimi(), "Ülle Ämblik");
  EXPECT_EQ(d.LepingText(), "[]");
  EXPECT_EQ(d.LopKell(), 960);
  EXPECT_EQ(d.Codes()->GetCount(), 1);
  EXPECT_EQ(d.CodesToAsk(), 1);
  d.SetLopKell(120);
  EXPECT_TRUE(d.Ok());  // the last one closes the dialog
  EXPECT_TRUE(d.Done());
  ASSERT_EQ(w.Rows().size(), 2u);
  EXPECT_EQ(w.Rows()[1].Item->Tooleping()->GetID(), c.p.lepA);
}

// Two problems at once (an ended subunit and an overlap) run no policy: the skip question
// follows and No keeps the employee with the values typed; with one problem left the policy
// moves the activity behind the shift. Cancel asks first; the rows placed stay.
TEST(AddTooWizard, DataEntryRefusalsAndCancel) {
  AddCase c(311100);
  c.rights = TUserRights(false, AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));
  const vix::TIntDate d5 = Day(2024, 3, 5);
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name, Kuni) VALUES (311150, 'Vana', 45300)"));
  TAddTooWizardModel& w = *c.w;
  c.Load(d5);
  w.SetTooliik(c.WorkType(kPaev));
  w.SetAlgKell(480);
  w.SetKestus(120);
  w.Asked().AlgKell = true;
  w.Asked().Yksus = true;
  ASSERT_TRUE(w.PageLeaving(atpSetup, true));
  w.SetOverlap(atoFollow);
  w.SetSortBy({coltPerenimi});  // Ämblik before Õun

  TGetTegevusDataModel d(w);
  ASSERT_EQ(d.Taisnimi(), "Ülle Ämblik");
  EXPECT_EQ(d.FirstField(), tdfAlgKell);
  c.ui.pickFromList = [&](const vix::opf::IAnyBOList&) { return vix::opf::GetBOOf<TBOAllyksus>(*c.s.dm, 311150); };
  d.PickYksus();
  d.SetAlgKell(600);  // 10:00, inside her 8:00..16:00
  c.ui.questions.answer = false;
  EXPECT_FALSE(d.Ok());
  ASSERT_FALSE(c.ui.questions.confirms.isEmpty());  // the skip question
  const QString asked = c.ui.questions.confirms.last();
  EXPECT_TRUE(asked.startsWith("Tegevust ei saa graafikusse lisada kuna:\r\n - ")) << asked.toStdString();
  EXPECT_EQ(asked.count("\r\n - "), 2) << asked.toStdString();
  EXPECT_TRUE(w.Rows().empty());
  EXPECT_EQ(d.Index(), 0);  // the same employee, the values kept
  EXPECT_EQ(d.AlgKell(), 600);
  ASSERT_TRUE(d.Yksus());

  d.SetYksus(nullptr);
  EXPECT_FALSE(d.Ok());
  ASSERT_EQ(w.Rows().size(), 1u);
  EXPECT_TRUE(w.Rows()[0].Checked);
  EXPECT_EQ(w.Rows()[0].Item->AlgMinut(), 960);  // behind the shift
  EXPECT_EQ(d.Index(), 1);

  EXPECT_FALSE(d.Cancel());
  EXPECT_EQ(c.ui.questions.confirms.last(), "Kas soovid tegevuste sisestamise katkestada?");
  c.ui.questions.answer = true;
  EXPECT_TRUE(d.Cancel());
  EXPECT_EQ(w.Rows().size(), 1u);
}

// A work type asked per employee: a whole-day kind chosen in the dialog takes the whole day
// whatever the template's times, and replaces the day's shift.
TEST(AddTooWizard, DataEntryWholeDayWorkType) {
  AddCase c(311200);
  c.rights = TUserRights(false, AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));
  const vix::TIntDate d5 = Day(2024, 3, 5);
  TAddTooWizardModel& w = *c.w;
  c.Load(d5);
  w.SetAlgKell(480);
  w.SetKestus(480);
  ASSERT_TRUE(w.PageLeaving(atpSetup, true));
  w.SetOverlap(atoReplace);
  w.SetSortBy({coltPerenimi});
  TGetTegevusDataModel d(w);
  ASSERT_EQ(d.FirstField(), tdfTooliik);
  QStringList offered;
  c.ui.pickFromList = [&](const vix::opf::IAnyBOList& list) {
    for (int i = 0; i < list->GetCount(); ++i) offered << list->GetItem(i)->GetCaption();
    return c.WorkType(kPuhkus);
  };
  d.PickTooliik();
  EXPECT_FALSE(offered.contains("Päev"));
  EXPECT_TRUE(offered.contains("Puhkus"));
  EXPECT_EQ(d.AlgKell(), 0);
  EXPECT_EQ(d.Kestus(), 1440);
  EXPECT_FALSE(d.Ok());
  ASSERT_EQ(w.Rows().size(), 1u);
  const TAddTooRow& row = w.Rows()[0];
  EXPECT_TRUE(row.Lisatav) << row.Teade.toStdString();
  EXPECT_EQ(row.Item->AlgMinut(), 0);
  EXPECT_EQ(row.Item->Kestus(), 1440);
  ASSERT_TRUE(row.Kustutatavad);
  EXPECT_EQ(row.Kustutatavad->GetCount(), 1);
}

// The contract list itself follows the chosen order of contract fields.
TEST(AddTooWizard, ContractListInTheChosenOrder) {
  AddCase c(311300);
  c.rights = TUserRights(false, AllFlags(), 0, TToolepinguAndmevaljad((1U << 21) - 1));  // every field shown
  c.w->SetSortBy({coltEesnimi});
  c.Load(Day(2024, 3, 20));
  EXPECT_EQ(RowTexts(*c.w).value(0).section(u' ', 0, 0), "Aadu");
  c.w->SetSortBy({coltPerenimi});
  c.Load(Day(2024, 3, 20));
  EXPECT_EQ(RowTexts(*c.w).value(0).section(u' ', 0, 0), "Ülle");
}

}  // namespace
}  // namespace qor::test
