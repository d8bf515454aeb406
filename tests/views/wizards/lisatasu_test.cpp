// The extra-pay wizard without its window over a real database: the setup page's refusals
// and the amount, the condition picker, the confirmation texts, and the run's decisions per
// contract (the day's hours, an extra pay of the same kind already there, the hours given).
#include <gtest/gtest.h>

#include <memory>

#include "lib/errors.h"
#include "model/bocalcvar.h"
#include "model/bofilter.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "support/shorthand.h"
#include "views/wizards/wizardfixture.h"
#include "views/wizards/wizlisatasu.h"

namespace qor::test {
namespace {

using vix::test::Day;

// A wizard over the people of `base` with the extra-pay kinds base + 40 "Öötasu <id>" and
// base + 41 "Preemia <id>".
struct PayCase {
  WizardSession s;
  TWizardPeople p;
  ScriptedWizardUI ui;
  TUserRights rights = RightsOf(AllFlags());
  std::unique_ptr<TLisatasuWizardModel> w;
  int base;

  explicit PayCase(int b, vix::TIntDate lock = vix::NoDate) : p(SeedPeople(s, b)), base(b) {
    auto& db = WizardDb();
    db.execute(QStringLiteral("INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (%1, 'Öötasu %1')").arg(b + 40));
    db.execute(QStringLiteral("INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (%1, 'Preemia %1')").arg(b + 41));
    // The worked hours of the whole day count as one kind.
    db.execute(QStringLiteral("INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (%1, 'T%1', 'T%1')").arg(b + 60));
    db.execute(QStringLiteral("INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (%1, 'M%1', 1, 'F')")
                   .arg(b + 61));
    db.execute(QStringLiteral("INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES "
                              "(%1, %2, %3, 0, 1440)")
                   .arg(b + 62)
                   .arg(b + 61)
                   .arg(b + 60));
    db.execute(QStringLiteral("UPDATE TAB_ToolepLisa SET THMeetod = %1 WHERE Tooleping IN (%2, %3)")
                   .arg(b + 61)
                   .arg(p.lepA)
                   .arg(p.lepB));
    w = std::make_unique<TLisatasuWizardModel>(EnvOf(s, ui, rights, lock),
                                               vix::opf::GetBOOf<TBOFilter>(*s.dm, p.filter), Day(2024, 3, 5));
  }
  int Kind(int n = 0) const { return base + 40 + n; }
  // The setup page filled and left, both contracts listed and ticked, the confirmation
  // page entered: ready to run.
  void Ready(vix::TIntDate day, const QString& summa, int kind = 0) {
    w->SetKuupaev(day);
    w->SetTasuliik(vix::opf::GetBOOf<TBOLisatasuLiik>(*s.dm, Kind(kind)));
    w->SetSummaText(summa);
    ui.questions.answer = true;
    ASSERT_TRUE(w->PageLeaving(ltpSetup, true));
    w->PageShown(ltpItems, true);
    w->SetAllChecked(true);
    w->PageShown(ltpTingimus, true);
    w->PageShown(ltpConfirm, true);
  }
  bool Run() { return w->Finish(); }
};

// An extra pay of the amount `summa` x 10000.
int AddPay(int leping, vix::TIntDate day, int kind, int summa, int minutes = 0) {
  WizardDb().execute(QStringLiteral("INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, Summa, TooH) VALUES "
                                    "(%1, %2, %3, %4 * 0.0001, %5)")
                         .arg(leping)
                         .arg(day)
                         .arg(kind)
                         .arg(summa)
                         .arg(minutes));
  return WizardDb().queryInt(QStringLiteral("SELECT MAX(UID) FROM TAB_Lisatasu WHERE Tooleping = :L"),
                             {{u"L", leping}});
}

// The contract's extra pays of the day in the order stored: "<uid>:<kind>:<summa x 10000>:<minutes>".
QStringList Pays(int leping, vix::TIntDate day) {
  QStringList rows;
  const auto count =
      WizardDb().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu WHERE Tooleping = :L AND Kuupaev = :D"),
                          {{u"L", leping}, {u"D", day}});
  for (int i = 1; i <= count; ++i) {
    const QString at =
        QStringLiteral(" FROM TAB_Lisatasu WHERE Tooleping = :L AND Kuupaev = :D ORDER BY UID ROWS %1 TO %1").arg(i);
    const auto value = [&](const char* expr) {
      return WizardDb().queryInt(QStringLiteral("SELECT ") + QLatin1String(expr) + at, {{u"L", leping}, {u"D", day}});
    };
    rows << QStringLiteral("%1:%2:%3:%4")
                .arg(value("UID"))
                .arg(value("Lisatasu"))
                .arg(value("CAST(Summa * 10000 AS INTEGER)"))
                .arg(value("TooH"));
  }
  return rows;
}

QString Pay(int uid, int kind, int summa, int minutes) {
  return QStringLiteral("%1:%2:%3:%4").arg(uid).arg(kind).arg(summa).arg(minutes);
}

TEST(LisatasuWizard, SetupPageAndItsRefusals) {
  PayCase c(370000, Day(2024, 3, 1));
  TLisatasuWizardModel& w = *c.w;
  auto& q = c.ui.questions;
  EXPECT_EQ(w.Caption(), "Lisatasu määramine");
  EXPECT_EQ(w.TingimusText(), "Töötunnid");
  EXPECT_TRUE(w.TooHEnabled());
  EXPECT_FALSE(w.TingimusVisible());
  w.SetTooHLiik(lthPaeval);
  EXPECT_FALSE(w.TooHEnabled());
  EXPECT_TRUE(w.TingimusVisible());
  EXPECT_FALSE(w.PageIsComplete(ltpSetup));  // no kind
  w.SetTasuliik(vix::opf::GetBOOf<TBOLisatasuLiik>(*c.s.dm, c.Kind()));
  EXPECT_TRUE(w.PageIsComplete(ltpSetup));
  EXPECT_TRUE(w.PageIsComplete(ltpTingimus));
  w.SetOnTooH(false);
  EXPECT_FALSE(w.PageIsComplete(ltpTingimus));
  w.SetNoTooH(true);
  EXPECT_TRUE(w.PageIsComplete(ltpTingimus));
  EXPECT_EQ(w.PageHelp(ltpTingimus, "OK", "Tühista"), "Palun määra mis tingimustel soovid lisatasu lisada.");
  EXPECT_EQ(w.PageHelp(ltpConfirm, "OK", "Tühista"),
            "Kui valitud seaded on õiged siis vajuta nupule \"OK\", operatsiooni tühistamiseks vajuta nupule "
            "\"Tühista\".");

  // No date: the error, and the focus goes to the date.
  int focused = 0;
  w.FocusDate = [&] { ++focused; };
  w.SetKuupaev(vix::NoDate);
  EXPECT_FALSE(w.PageLeaving(ltpSetup, true));
  EXPECT_EQ(q.errors.last(), "Palun vali kuupäev millele soovid lisatasu sisestada.");
  EXPECT_EQ(focused, 1);
  // The lock date's day itself is refused.
  w.SetKuupaev(Day(2024, 3, 1));
  EXPECT_FALSE(w.PageLeaving(ltpSetup, true));
  EXPECT_EQ(q.errors.last(),
            "Ei saa 01. märts 2024 andmeid muuta kuna graafikud on lukus kuni kuupäevani 01. märts 2024.");
  // An empty amount asks; No stays on the page, Yes goes on with 0.
  w.SetKuupaev(Day(2024, 3, 2));
  w.SetTooHText("7:30");
  q.answer = false;
  EXPECT_FALSE(w.PageLeaving(ltpSetup, true));
  EXPECT_EQ(q.confirms, QStringList{"Lisatasu summa on sisestamata. Kas soovid lisada lisatasu mille summa on null?"});
  q.answer = true;
  EXPECT_TRUE(w.PageLeaving(ltpSetup, true));
  EXPECT_EQ(w.Minutid(), 450);
  EXPECT_EQ(w.Summa(), vix::Currency{});
  w.SetSummaText("12,5");
  EXPECT_TRUE(w.PageLeaving(ltpSetup, true));
  EXPECT_EQ(w.Summa().raw, 125000);
  EXPECT_EQ(q.confirms.size(), 2);
  EXPECT_EQ(q.errors.size(), 2);
  EXPECT_TRUE(w.PageLeaving(ltpTingimus, true));

  // A role that enters extra pay five days back (no schedule right) refuses 4 April.
  PayCase role(370050);
  role.rights = RightsOf((1U << rfLisatasudeNagemine) | (1U << rfLisatasudeSisestamine), 5);
  role.w->SetTasuliik(vix::opf::GetBOOf<TBOLisatasuLiik>(*role.s.dm, role.Kind()));
  role.w->SetSummaText("1");
  role.w->SetKuupaev(Day(2024, 4, 4));
  EXPECT_FALSE(role.w->PageLeaving(ltpSetup, true));
  EXPECT_EQ(role.ui.questions.errors, QStringList{"Sinu roll ei luba muuta graafikuid enne kuupäeva 05.04.2024."});
  role.w->SetKuupaev(Day(2024, 4, 5));
  EXPECT_TRUE(role.w->PageLeaving(ltpSetup, true));
}

TEST(LisatasuWizard, AmountTimesTenThousand) {
  struct Case {
    const char* text;
    std::int64_t raw;
  };
  for (const Case& c : {Case{"12,5", 125000}, Case{"", 0}, Case{"  ", 0}, Case{"-3,25", -32500}, Case{"7", 70000},
                        Case{"0,01", 100}, Case{"1234567,89", 12345678900}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TLisatasuWizardModel::SummaOf(QString::fromUtf8(c.text)).raw, c.raw);
  }
  for (const char* bad : {"12.5", "abc", "1,", "--1"})
    EXPECT_THROW(TLisatasuWizardModel::SummaOf(QString::fromUtf8(bad)), vix::lib::EConvertError) << bad;
}

// The condition picker offers the schedule's plain minute variables but those of the
// program's sums 2..10, by name; the chosen one's condition counts the hours.
TEST(LisatasuWizard, ConditionPickerAndItsHours) {
  PayCase c(370100);
  auto& db = WizardDb();
  db.execute(QStringLiteral("INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES "
                            "(%1, 'Aaa oma', 0, 0, 'cvsGraafik')")
                 .arg(c.base + 50));
  db.execute(QStringLiteral("INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES "
                            "(%1, 'Ccc pühad', 0, 1, 'cvsGraafik')")
                 .arg(c.base + 51));
  db.execute(QStringLiteral("INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES "
                            "(%1, 'Ddd plaan', 0, 0, 'cvsPlaan')")
                 .arg(c.base + 52));
  QStringList names;
  const vix::opf::IAnyBOList choices = c.w->TingimusChoices();
  for (const vix::opf::IBaseBO& bo : choices->Items()) names << std::static_pointer_cast<TBOCalcVar>(bo)->Name();
  EXPECT_TRUE(names.contains("Aaa oma"));
  EXPECT_TRUE(names.contains("Töötunnid"));
  EXPECT_TRUE(names.contains("Puhkused"));
  for (const char* gone : {"Ccc pühad", "Ddd plaan", "Normtunnid", "Riigipühade tunnid", "Lisatasud"})
    EXPECT_FALSE(names.contains(QString::fromUtf8(gone))) << gone;
  EXPECT_LT(names.indexOf("Aaa oma"), names.indexOf("Puhkused"));
  EXPECT_LT(names.indexOf("Puhkused"), names.indexOf("Töötunnid"));

  // Cancel keeps the standard hours; "Puhkused" counts no work shift.
  c.w->PickTingimus();
  EXPECT_EQ(c.w->TingimusText(), "Töötunnid");
  c.ui.pickFromList = [](const vix::opf::IAnyBOList& list) -> vix::opf::IBaseBO {
    for (const vix::opf::IBaseBO& bo : list->Items())
      if (std::static_pointer_cast<TBOCalcVar>(bo)->Name() == "Puhkused") return bo;
    return nullptr;
  };
  c.w->PickTingimus();
  EXPECT_EQ(c.w->TingimusText(), "Puhkused");
  c.w->SetTooHLiik(lthAlgavad);
  c.w->SetNoTooH(true);  // both boxes: every ticked contract
  c.Ready(Day(2024, 3, 5), "1");
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(Pays(c.p.lepA, Day(2024, 3, 5)).value(0).section(u':', 3), "0");  // Ülle's shift is work
}

// The hours of a night shift from 22:00 to 06:00 beginning on the date: the shifts beginning
// that day count wholly, the minutes of the day only its first two hours; fixed hours as
// typed.
TEST(LisatasuWizard, HoursOfTheDay) {
  struct Case {
    int source;
    const char* typed;
    int minutes;
  };
  int base = 370200;
  for (const Case& k : {Case{lthPaeval, "", 120}, Case{lthAlgavad, "", 480}, Case{lthFixed, "7:30", 450}}) {
    SCOPED_TRACE(k.source);
    PayCase c(base += 20);
    WizardDb().execute(QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                      "VALUES (%1, %2, 1320, 480, %3)")
                           .arg(c.p.lepB)
                           .arg(Day(2024, 3, 12))
                           .arg(kPaev));
    c.w->SetTooHLiik(k.source);
    c.w->SetTooHText(QString::fromUtf8(k.typed));
    c.Ready(Day(2024, 3, 12), "2,5");
    ASSERT_TRUE(c.Run());
    const QStringList pays = Pays(c.p.lepB, Day(2024, 3, 12));
    ASSERT_EQ(pays.size(), 1);
    EXPECT_EQ(pays[0].section(u':', 1), QStringLiteral("%1:25000:%2").arg(c.Kind()).arg(k.minutes));
  }
}

// Who gets the pay on 5 March, where Ülle has a shift and Aadu none: by the boxes, and by
// the policy against an extra pay of the same kind already there (another kind never
// blocks). Each contract is searched on its own.
TEST(LisatasuWizard, WhoGetsThePay) {
  const vix::TIntDate day = Day(2024, 3, 5);
  PayCase c(370400);
  const int ulle = AddPay(c.p.lepA, day, c.Kind(), 100000, 60);
  const int other = AddPay(c.p.lepA, day, c.Kind(1), 50000);
  // Both boxes and "asenda": Ülle's pay of the kind keeps its identity with the new
  // amount; Aadu, who had none, gets a new one.
  c.w->SetNoTooH(true);
  c.w->SetOlemas(ltoReplace);
  c.Ready(day, "12,5");
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(Pays(c.p.lepA, day), (QStringList{Pay(ulle, c.Kind(), 125000, 0), Pay(other, c.Kind(1), 50000, 0)}));
  const QStringList aadu = Pays(c.p.lepB, day);
  ASSERT_EQ(aadu.size(), 1);
  EXPECT_EQ(aadu[0].section(u':', 1), QStringLiteral("%1:125000:0").arg(c.Kind()));
  const QStringList progress = c.ui.runs.back();
  EXPECT_EQ(progress.value(0), "Valitud 2 töölepingut.");
  EXPECT_TRUE(progress.value(1).startsWith("Ülle Ämblik ") || progress.value(1).startsWith("Aadu Õun "))
      << progress.value(1).toStdString();

  struct Case {
    const char* what;
    bool on, no;
    int policy;
    int kindThere;   // the kind of Ülle's pay already there (-1: none)
    int ulle, aadu;  // the pays each has of the new kind after the run
  };
  const Case cases[] = {
      {"on, skip: the same kind blocks", true, false, ltoSkip, 0, 1, 0},
      {"on, skip: another kind does not", true, false, ltoSkip, 1, 1, 0},
      {"on, add: again", true, false, ltoAdd, 0, 2, 0},
      {"no hours only: Ülle's shift skips her", false, true, ltoSkip, -1, 0, 1},
      {"both, skip", true, true, ltoSkip, -1, 1, 1},
  };
  int base = 370500;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PayCase r(base += 20);
    if (k.kindThere >= 0) AddPay(r.p.lepA, day, r.Kind(k.kindThere), 10000);
    r.w->SetOnTooH(k.on);
    r.w->SetNoTooH(k.no);
    r.w->SetOlemas(k.policy);
    r.Ready(day, "3");
    ASSERT_TRUE(r.Run());
    const auto ofKind = [&](int leping) {
      int n = 0;
      for (const QString& pay : Pays(leping, day)) n += pay.section(u':', 1, 1).toInt() == r.Kind() ? 1 : 0;
      return n;
    };
    EXPECT_EQ(ofKind(r.p.lepA), k.ulle);
    EXPECT_EQ(ofKind(r.p.lepB), k.aadu);
  }
}

// Only "on sel kuupäeval töötunde" with "asenda": a contract without hours keeps its pay of
// that kind as it was; the one with hours has it replaced.
TEST(LisatasuWizard, AFoundPayDoesNotOverrideTheHours) {
  const vix::TIntDate day = Day(2024, 3, 5);
  PayCase c(370700);
  const int ulle = AddPay(c.p.lepA, day, c.Kind(), 10000, 30);
  const int aadu = AddPay(c.p.lepB, day, c.Kind(), 20000, 30);
  c.w->SetOlemas(ltoReplace);
  c.Ready(day, "4");
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(Pays(c.p.lepA, day), QStringList{Pay(ulle, c.Kind(), 40000, 0)});
  EXPECT_EQ(Pays(c.p.lepB, day), QStringList{Pay(aadu, c.Kind(), 20000, 30)});
}

// A cancel seen before the second contract keeps the first one's pay.
TEST(LisatasuWizard, CancelKeepsWhatWasSaved) {
  const vix::TIntDate day = Day(2024, 3, 5);
  PayCase c(370800);
  c.w->SetNoTooH(true);
  c.Ready(day, "1");
  c.ui.cancelAfterPolls = 2;
  EXPECT_FALSE(c.Run());
  EXPECT_EQ(c.ui.questions.messages.last(), "Operatsioon katkestati!");
  EXPECT_EQ(Pays(c.p.lepA, day).size() + Pays(c.p.lepB, day).size(), 1);
}

TEST(LisatasuWizard, ConfirmationTexts) {
  PayCase c(370900);
  TLisatasuWizardModel& w = *c.w;
  w.SetYksus(nullptr);
  w.SetTooHText("7:30");
  c.Ready(Day(2024, 3, 5), "12,5");
  EXPECT_EQ(w.InfKuup(), "5. märts 2024");
  EXPECT_EQ(w.InfTasu(), "Öötasu 370940");
  EXPECT_EQ(w.InfYksus(), "");
  EXPECT_EQ(w.InfSumma(), "12,50");
  EXPECT_EQ(w.InfTooH(), "7:30");
  w.SetTimeFormat(vix::lib::tfHours);
  EXPECT_EQ(w.InfTooH(), "7,50");
  w.SetTooHLiik(lthAlgavad);
  EXPECT_EQ(w.InfTooH(), "kuupäeval algavate vahetuste tunnid");
  EXPECT_EQ(w.Lepingulisad().size(), 2u);

  struct Case {
    bool on, no;
    int policy;
    const char* text;
  };
  const Case cases[] = {
      {true, true, ltoSkip,
       "Lisatasu lisatakse kõikidele valitud töölepingutele. Kui töötajal juba on sellel kuupäeval sama tasuliigiga "
       "lisatasu siis antud lisatasu summat talle ei lisata."},
      {true, false, ltoAdd,
       "Lisatasu lisatakse valitud töölepingutele millel on töötunde 5. märts 2024. Kui töötajal juba on sellel "
       "kuupäeval sama tasuliigiga lisatasu siis lisatakse talle ka see summa."},
      {false, true, ltoReplace,
       "Lisatasu lisatakse valitud töölepingutele millel ei ole töötunde 5. märts 2024. Kui töötajal juba on sellel "
       "kuupäeval sama tasuliigiga lisatasu siis asendatakse olemasolev lisatasu uuega"},
  };
  for (const Case& k : cases) {
    w.SetOnTooH(k.on);
    w.SetNoTooH(k.no);
    w.SetOlemas(k.policy);
    EXPECT_EQ(w.TxtTingimus(), QString::fromUtf8(k.text));
  }
}

}  // namespace
}  // namespace qor::test
