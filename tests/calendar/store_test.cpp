/*
 * Checks holiday calendars and work-hour methods against an embedded Firebird database. Validation
 * tests build unsaved objects through Fill or AddPart and compare the text that Findings returns.
 * The round trips save an owner with its child list in one Session, carry over just the ID, and
 * load the owner again in a later Session, so the checked values come from the stored rows. Two
 * tests insert rule rows by SQL instead, which bypasses validation. SaveEstonianCalendar builds
 * the calendar that several store tests begin with.
 */
#include <gtest/gtest.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "fixture.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "opf/errors.h"
#include "support/expect_throw.h"

// Calendars and work-hours methods through a real embedded database: validation that
// needs the tables' metadata, owners saved with their child lists and loaded again.
namespace qor::test {
namespace {

using namespace vix::opf;
using vix::TBOID;
using vix::TIntDate;

// Leaves Liik and Kalender unset, so a caller that wants a valid or storable rule has to set them
// itself.
void Fill(TBOPyha& h, const RuleData& data) {
  h.Name.Set(QString::fromUtf8(data.name));
  h.SetCalcAlgo(data.algo);
  h.SetKuu(data.kuu);
  h.SetPaev(data.paev);
  h.SetParam(data.param);
  h.SetLyhendus(data.lyhendus);
  h.SetAlgAasta(data.algAasta);
  h.SetLopAasta(data.lopAasta);
}

// A new day part of `method` of hour kind `liik`, added to the method's parts.
void AddPart(TDataMngrFireBirdUIB& dm, const IBOTootundideMeetod& method, const IBOTootundideLiik& liik, int alg,
             int kestus) {
  // The link is made in both directions: the part names its method, and the method's list gets the
  // part. Validation and Save on the method work from that list.
  auto part = NewBOOf<TBOTooHMaarang>(dm);
  part->SetMeetod(method);
  part->SetLiik(liik);
  part->SetAlgMinut(alg);
  part->SetKestus(kestus);
  method->GetPaevaOsad()->AddChild(part);
}

// Keeps the order of the list, so a comparison with the result also checks the sorting.
QStringList Names(const IBOList<TBOPyha>& list) {
  QStringList names;
  for (int i = 0; i < list->GetCount(); ++i) names << list->GetItem(i)->Name();
  return names;
}

// An expected text is a level digit, the property name and the message, joined by the space given
// to Findings. In these cases 0 marks a required value that is missing and 1 a value that is
// wrong.
TEST(HolidayRuleValidation, Messages) {
  Session s;
  const IBOPyhaLiik kind = GetBOOf<TBOPyhaLiik>(*s.dm, RiigipyhaLiikId);
  struct Case {
    RuleData rule;
    bool withKind;
    QStringList expected;
  };
  // Values follow the order name, algorithm, month, day, param, shortening, first year, last year.
  // Limits are tested in pairs: last year 2009 is refused after first year 2010 but 2010 is
  // accepted, and Easter offset 366 is refused but 365 accepted. For calXthWDay, {5, 6, 8} means
  // month 5, sixth occurrence, weekday 8, which gives two findings, while {5, 5, 7} gives none. 29
  // February passes because a fixed date is checked without a year.
  const Case cases[] = {
      {{"Tühi", calUnknown, 0, 0, 0, 0, 0},
       false,
       {"0 Liik Püha liik peab olema määratud", "0 AlgAasta Püha algusaasta peab olema määratud",
        "0 CalcAlgo Püha algoritm peab olema määratud"}},
      {{"Aastad", calFixDate, 1, 1, 0, 0, 2010, 2009}, true, {"1 LopAasta Lõppaasta peab olema peale Algaastat!"}},
      {{"Aastad", calFixDate, 1, 1, 0, 0, 2010, 2010}, true, {}},
      {{"31. aprill", calFixDate, 4, 31, 0}, true, {"1 Kuu Kuu või päeva number vigane"}},
      {{"30. veebruar", calFixDate, 2, 30, 0}, true, {"1 Kuu Kuu või päeva number vigane"}},
      {{"29. veebruar", calFixDate, 2, 29, 0}, true, {}},
      {{"31. detsember", calFixDate, 12, 31, 0}, true, {}},
      {{"13. kuu", calFixDate, 13, 1, 0}, true, {"1 Kuu Kuu või päeva number vigane"}},
      {{"0. jaanuar", calFixDate, 1, 0, 0}, true, {"1 Kuu Kuu või päeva number vigane"}},
      {{"Nädalapäev", calXthWDay, 5, 6, 8},
       true,
       {"1 Kuu Nädalapäeva number on vigane: 8", "1 Paev Päeva number on vigane: 6"}},
      {{"Nädalapäev", calXthWDay, 5, 5, 7}, true, {}},
      {{"Lihavõtted", calEaster, 0, 366, 1}, true, {"1 Paev Päeva number ei saa olla suurem kui 365, on: 366"}},
      {{"Lihavõtted", calEaster, 0, 365, 1}, true, {}},
      {{"Igakuine", calMonthly, 0, 0, 0}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule.name);
    auto h = NewBOOf<TBOPyha>(*s.dm);
    Fill(*h, c.rule);
    // Only the first case leaves the kind out, which is why it alone expects the finding on Liik.
    if (c.withKind) h->Liik.Set(kind);
    EXPECT_EQ(Findings(*h, u' '), c.expected);
  }
}

TEST(MethodValidation, NormMethodNeedsACalendarAndHourKindACode) {
  Session s;
  auto method = NewBOOf<TBONormtundideMeetod>(*s.dm);
  // With the name filled in, the missing calendar is the only finding left.
  method->Name.Set(QStringLiteral("Graafiku järgi"));
  EXPECT_EQ(Findings(*method, u' '), QStringList{"0 Kalender Kalender peab olema määratud"});
  auto kind = NewBOOf<TBOTootundideLiik>(*s.dm);
  kind->Name.Set(QStringLiteral("Öötunnid"));
  EXPECT_EQ(Findings(*kind, u' '), QStringList{"0 Kood Kood peab olema määratud"});
  // The same object is checked again after the one missing value is set, so the empty result shows
  // that a name and a code are enough.
  kind->Kood.Set(QStringLiteral("OT"));
  EXPECT_EQ(Findings(*kind, u' '), QStringList{});
}

// Two rules are checked separately: the lengths must add up to 1440 minutes, and a part must start
// where the one before it ends, with the last running round midnight to the first.
TEST(MethodValidation, DayPartsMustFillTheDayInARow) {
  Session s;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> parts;  // AlgMinut, Kestus
    QStringList expected;
  };
  // In the first case 360 + 960 = 1320 starts the second part, and 1320 + 480 = 1800 is minute 360
  // of the next day, so the circle closes. The third has 720 + 660 = 1380 minutes, or 23:00, and
  // also ends before midnight. The fourth adds up to 1440, but its first part ends at 600 and the
  // next starts at 720, so only the order is reported.
  const Case cases[] = {
      {"day and night", {{360, 960}, {1320, 480}}, {}},
      {"one part", {{0, 1440}}, {}},
      {"an hour short and a gap",
       {{0, 720}, {720, 660}},
       {"1 PaevaOsad Päeva osade summaarne kestus peab olema täpselt 24 tundi aga on 23:00",
        "1 PaevaOsad Päeva osad peavad olema järjestikused"}},
      {"24 hours with a gap", {{0, 600}, {720, 840}}, {"1 PaevaOsad Päeva osad peavad olema järjestikused"}},
      {"built and empty", {}, {"1 PaevaOsad Päeva osade summaarne kestus peab olema täpselt 24 tundi aga on 0:00"}},
  };
  const IBOTootundideLiik kind = NewBOOf<TBOTootundideLiik>(*s.dm);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto method = NewBOOf<TBOTootundideMeetod>(*s.dm);
    method->Name.Set(QStringLiteral("Meetod"));
    // Builds the part list even when the case has no parts. Without this call the empty case would
    // count as never built and give no finding, like the last object of this test.
    method->GetPaevaOsad();
    for (auto [alg, kestus] : c.parts) {
      AddPart(*s.dm, method, kind, alg, kestus);
    }
    EXPECT_EQ(Findings(*method, u' '), c.expected);
  }
  auto unbuilt = NewBOOf<TBOTootundideMeetod>(*s.dm);
  unbuilt->Name.Set(QStringLiteral("Osadeta"));
  EXPECT_EQ(Findings(*unbuilt, u' '), QStringList{});  // parts never built: not checked
}

// A calendar with the Estonian holidays, a kind-2 day and a rule that ended in 2012,
// saved with its holidays in one go.
TBOID SaveEstonianCalendar(const QString& name) {
  Session s;
  auto other = NewBOOf<TBOPyhaLiik>(*s.dm);
  other->Name.Set(name + QStringLiteral(" tähtpäev"));
  // The kind is a separate object that the calendar's Save is not asked to store, so it is saved
  // first and has an ID when the rule refers to it.
  other->Save();
  const IBOPyhaLiik daysOff = GetBOOf<TBOPyhaLiik>(*s.dm, RiigipyhaLiikId);
  auto k = NewBOOf<TBOKalender>(*s.dm);
  k->Name.Set(name);
  std::vector<RuleData> rules = EstonianRules();
  // Valid from 2000 to 2012, so tests can look at the last year of a rule and the year after it.
  rules.push_back({"Vana püha", calFixDate, 3, 1, 0, 0, 2000, 2012});
  // Month 5, second occurrence, weekday 1, which is Sunday: in 2024 this gives 12 May.
  rules.push_back({"Emadepäev", calXthWDay, 5, 2, 1});
  for (const RuleData& data : rules) {
    auto h = NewBOOf<TBOPyha>(*s.dm);
    Fill(*h, data);
    // Building a std::string makes this compare the text and not two pointers. The cast gives both
    // branches of the conditional the same type.
    h->Liik.Set(data.name == std::string("Emadepäev") ? IBOPyhaLiik(other) : daysOff);
    // The back reference and the list entry are both set, as in AddPart, and the rule is stored
    // when the calendar is saved.
    h->Kalender.Set(k);
    k->GetPyhadList()->AddChild(h);
  }
  k->Save();
  // A new object has ID 0 until it is saved, so the ID is read after Save.
  return k->GetID();
}

TEST(CalendarStore, HolidaysSavedWithTheirCalendarAndReloaded) {
  const TBOID id = SaveEstonianCalendar(QStringLiteral("Eesti"));
  ASSERT_NE(id, 0);
  // Twelve rules come from EstonianRules and two are added by SaveEstonianCalendar. The count is
  // read by SQL, independently of the classes under test.
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Pyhad WHERE Kalender = %1").arg(id)), 14);

  Session s;
  auto k = GetBOOf<TBOKalender>(*s.dm, id);
  EXPECT_EQ(k->Name(), QStringLiteral("Eesti"));
  const QStringList expected = {"Emadepäev",
                                "Esimene jõulupüha",
                                "Iseseisvuspäev",
                                "Jaanipäev",
                                "Jõululaupäev",
                                "Kevadpüha",
                                "Nelipühade 1. püha",
                                "Suur reede",
                                "Taasiseseisvumispäev",
                                "Teine jõulupüha",
                                "Uusaasta",
                                "Vana püha",
                                "Võidupüha",
                                "Ülestõusmispühade 1. püha"};
  EXPECT_EQ(Names(k->LoadPyhad()), expected);  // every kind, by name
  EXPECT_EQ(k->GetPyhadList()->GetCount(), 14);
  // The loaded rule points to the session's own calendar object and not to a second copy.
  EXPECT_EQ(k->GetPyhadList()->GetItem(0)->Kalender(), k);

  EXPECT_TRUE(k->IsPyha(Day(2024, 2, 24)));
  EXPECT_FALSE(k->IsPyha(Day(2024, 5, 12)));  // Mother's Day is of another kind
  // 23 February 2024 is the Friday before the holiday. It is shortened even though the holiday
  // itself falls on a Saturday.
  EXPECT_EQ(k->GetPaevaTyyp(Day(2024, 2, 23)), ptLyhendatud);
  // The norm day type looks past the holiday and sees the plain Saturday.
  EXPECT_EQ(k->GetNormPaevaTyyp(Day(2024, 2, 24)), ptNadalavahetus);
  // The last argument is a bit mask of day types, one bit for each type. February 2024 has 21
  // weekdays and its holiday is on a Saturday, so none of them is lost.
  EXPECT_EQ(k->CountPaevad(Day(2024, 2, 1), Day(2024, 2, 29), 5), 21);
  EXPECT_EQ(k->CountPaevad(Day(2024, 12, 1), Day(2024, 12, 31), 4), 1);
  EXPECT_EQ(k->GetLyhendusteSumma(Day(2024, 1, 1), Day(2024, 12, 31)), 3 * 180);
  EXPECT_TRUE(k->IsPyha(Day(2012, 3, 1)));  // through its last year
  EXPECT_FALSE(k->IsPyha(Day(2013, 3, 1)));
  EXPECT_TRUE(k->IsPyha(Day(2030, 1, 1)));  // no last year
  // The range crosses the year end, so the rules are worked out for both years: 24, 25 and 26
  // December and 1 January.
  EXPECT_EQ(k->GetPyhad(Day(2024, 12, 20), Day(2025, 1, 10)).size(), 4u);
}

TEST(CalendarStore, ChangesOfTheHolidayListAreSavedWithTheCalendar) {
  const TBOID id = SaveEstonianCalendar(QStringLiteral("Muudetav"));
  {
    // A rule edited on its own leaves the calendar alone while its list is not built.
    Session s;
    auto k = GetBOOf<TBOKalender>(*s.dm, id);
    // Reading the name loads the calendar, so the boData below means loaded and unchanged.
    EXPECT_EQ(k->Name(), QStringLiteral("Muudetav"));
    const IBOPyha rule = k->LoadPyhad()->GetItem(0);
    rule->SetLyhendus(5);
    // LoadPyhad returns a list of its own and does not attach it to the calendar, so the edited
    // rule has no owner to tell. Nothing is saved here and the edit is dropped.
    EXPECT_EQ(k->GetState(), boData);
  }
  {
    Session s;
    auto k = GetBOOf<TBOKalender>(*s.dm, id);
    auto list = k->GetPyhadList();
    IBOPyha kevad, vana;
    for (int i = 0; i < list->GetCount(); ++i) {
      if (list->GetItem(i)->Name() == QStringLiteral("Kevadpüha")) kevad = list->GetItem(i);
      if (list->GetItem(i)->Name() == QStringLiteral("Vana püha")) vana = list->GetItem(i);
    }
    ASSERT_TRUE(kevad && vana);
    // Building the child list is a read and does not mark the calendar as changed.
    EXPECT_EQ(k->GetState(), boData);
    kevad->SetLyhendus(60);
    EXPECT_EQ(k->GetState(), boChanged);  // the rule told its calendar
    // Takes the rule out of the list only; its row goes when the calendar is saved.
    list->RemoveChild(vana);
    auto extra = NewBOOf<TBOPyha>(*s.dm);
    Fill(*extra, {"Lisapüha", calFixDate, 11, 2, 0});
    extra->Liik.Set(GetBOOf<TBOPyhaLiik>(*s.dm, RiigipyhaLiikId));
    extra->Kalender.Set(k);
    list->AddChild(extra);
    // One Save has to store an edited, a removed and a new rule. One out and one in leaves the
    // count at 14.
    k->Save();
  }
  Session s;
  auto k = GetBOOf<TBOKalender>(*s.dm, id);
  const QStringList names = Names(k->LoadPyhad());
  EXPECT_TRUE(names.contains(QStringLiteral("Lisapüha")));
  EXPECT_FALSE(names.contains(QStringLiteral("Vana püha")));
  EXPECT_EQ(names.size(), 14);
  EXPECT_EQ(k->GetPaevaTyyp(Day(2024, 4, 30)), ptLyhendatud);  // 1 May now shortens the day before
  EXPECT_TRUE(k->IsPyha(Day(2024, 11, 2)));
}

TEST(CalendarStore, StoredRulesWithoutDatesBreakNothing) {
  const TBOID id = SaveEstonianCalendar(QStringLiteral("Vigaste reeglitega"));
  {
    // Rules written past validation (by an older program or by hand).
    vix::fb::Transaction tr(Db().attachment());
    // LopAasta 0 means no last year, so the rules still apply in the years counted below.
    vix::fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_Pyhad(Name, Kalender, Liik, CalcAlgo, Kuu, Paev, "
                                              "AlgAasta, LopAasta, Lyhendus, Param) "
                                              "VALUES(:N, :K, 1, :A, :M, :D, 2000, 0, 0, 0)"));
    // A monthly rule without a month, a date that no year has, and a date that only leap years
    // have.
    const std::tuple<const char*, const char*, int, int> rows[] = {
        {"Igakuine", "calMonthly", 0, 1}, {"31. aprill", "calFixDate", 4, 31}, {"Liigpäev", "calFixDate", 2, 29}};
    for (const auto& [name, algo, month, day] : rows) {
      ins.setText(u"N", QString::fromUtf8(name));
      ins.setInt(u"K", id);
      ins.setText(u"A", QString::fromUtf8(algo));
      ins.setInt(u"M", month);
      ins.setInt(u"D", day);
      ins.execute();
    }
    // Firebird shows the rows to other transactions only after the commit, so it comes before the
    // session that reads them.
    tr.commit();
  }
  Session s;
  auto k = GetBOOf<TBOKalender>(*s.dm, id);
  // 20 weekdays less Friday 24 February. The 29 February rule gives no day in 2023 and must not
  // slip to a neighbouring date.
  EXPECT_EQ(k->CountPaevad(Day(2023, 2, 1), Day(2023, 2, 28), 5), 19);
  EXPECT_EQ(k->CountPaevad(Day(2024, 2, 1), Day(2024, 2, 29), 5), 20);  // 29 February is a holiday in 2024
  // April 2024 has 22 weekdays, and the rule for the 31st takes none of them away.
  EXPECT_EQ(k->CountPaevad(Day(2024, 4, 1), Day(2024, 4, 30), 5), 22);
}

// Whether 31 December is shortened depends on a holiday of the following year, so the years of a
// rule must be compared with the year of the holiday and not with that of the day asked about.
TEST(CalendarStore, TheLastDayOfAYearSeesRulesStartingOrEndingAtTheNextYear) {
  TBOID id = 0;
  {
    Session s;
    auto k = NewBOOf<TBOKalender>(*s.dm);
    k->Name.Set(QStringLiteral("Aastavahetused"));
    // Saved without holidays, so the two rows inserted below are the only rules that can affect
    // the results.
    k->Save();
    id = k->GetID();
  }
  {
    // New Year's Days that shorten the day before: one from 2025 on without an end year
    // (NULL, as other writers store it), one up to 2020.
    vix::fb::Transaction tr(Db().attachment());
    vix::fb::Statement ins(tr, QStringLiteral("INSERT INTO TAB_Pyhad(Name, Kalender, Liik, CalcAlgo, Kuu, Paev, "
                                              "AlgAasta, LopAasta, Lyhendus, Param) "
                                              "VALUES(:N, :K, 1, 'calFixDate', 1, 1, :A, :L, 60, 0)"));
    ins.setText(u"N", QStringLiteral("Alates 2025"));
    ins.setInt(u"K", id);
    ins.setInt(u"A", 2025);
    ins.setNull(u"L");
    ins.execute();
    // K keeps its value from the first execute; only the parameters that differ are set again.
    ins.setText(u"N", QStringLiteral("Kuni 2020"));
    ins.setInt(u"A", 2000);
    ins.setInt(u"L", 2020);
    ins.execute();
    tr.commit();
  }
  Session s;
  auto k = GetBOOf<TBOKalender>(*s.dm, id);
  // 1 January 2020 is still inside the rule that ends in 2020. A year later no rule applies, so 31
  // December 2020 is an ordinary working day.
  EXPECT_EQ(k->GetPaevaTyyp(Day(2019, 12, 31)), ptLyhendatud);
  EXPECT_EQ(k->GetPaevaTyyp(Day(2020, 12, 31)), ptToopaev);
  EXPECT_EQ(k->GetPaevaTyyp(Day(2023, 12, 31)), ptNadalavahetus);  // no holiday follows
  // 1 January 2025 is the first holiday of the open rule, and it already shortens a day in 2024,
  // before the rule's first year.
  EXPECT_EQ(k->GetPaevaTyyp(Day(2024, 12, 31)), ptLyhendatud);
  EXPECT_EQ(k->GetPaevaTyyp(Day(2029, 12, 31)), ptLyhendatud);
  EXPECT_EQ(k->CountPaevad(Day(2024, 12, 1), Day(2025, 1, 31), 1u << ptLyhendatud), 1);
}

TEST(WorkHourMethodStore, DayPartsSavedWithTheirMethodAndReloaded) {
  TBOID id = 0, dayID = 0, nightID = 0;
  {
    Session s;
    auto day = NewBOOf<TBOTootundideLiik>(*s.dm);
    day->Name.Set(QStringLiteral("Päevatunnid"));
    day->Kood.Set(QStringLiteral("P"));
    day->Save();
    auto night = NewBOOf<TBOTootundideLiik>(*s.dm);
    night->Name.Set(QStringLiteral("Öötunnid"));
    night->Kood.Set(QStringLiteral("Ö"));
    night->Save();
    dayID = day->GetID();
    nightID = night->GetID();
    auto method = NewBOOf<TBOTootundideMeetod>(*s.dm);
    method->Name.Set(QStringLiteral("Öötööga"));
    method->TooajaKuuluvus.Set(thkAlgus);
    method->TapsedPyhaTunnid.Set(true);
    // Added with the later start first, so the order found after loading comes from sorting and
    // not from insertion.
    for (auto [alg, kestus, kind] : {std::tuple{1320, 480, night}, std::tuple{360, 960, day}}) {
      AddPart(*s.dm, method, kind, alg, kestus);
    }
    method->Save();
    id = method->GetID();
  }
  ASSERT_NE(id, 0);
  {
    Session s;
    auto method = GetBOOf<TBOTootundideMeetod>(*s.dm, id);
    // The caption is the name followed by the text for the TooajaKuuluvus value.
    EXPECT_EQ(method->GetCaption(), QStringLiteral("Öötööga (töötunnid vahetuse alguse kuus)"));
    EXPECT_TRUE(method->TapsedPyhaTunnid());
    auto parts = method->GetPaevaOsad();
    ASSERT_EQ(parts->GetCount(), 2);
    EXPECT_EQ(parts->GetItem(0)->AlgMinut(), 360);  // by start
    EXPECT_EQ(parts->GetItem(0)->Liik()->GetID(), dayID);
    EXPECT_EQ(parts->GetItem(1)->Liik()->GetID(), nightID);
    EXPECT_EQ(parts->GetItem(1)->Meetod(), method);
    // The night part runs from 1320 for 480 minutes, past midnight to minute 360, so minute 0
    // belongs to it and not to the part that starts first.
    EXPECT_EQ(parts->IndexOfMinute(0), 1);

    // The day part now ends at 360 + 900 = 1260 while the night part still starts at 1320. The sum
    // is 1380 minutes, so both findings arrive in one exception.
    parts->GetItem(0)->SetKestus(900);
    EXPECT_EQ(method->GetState(), boChanged);
    EXPECT_THROW_MSG(method->Save(), EBOError,
                     "Vigased andmed:\r\n"
                     " - Päeva osade summaarne kestus peab olema täpselt 24 tundi aga on 23:00\r\n"
                     " - Päeva osad peavad olema järjestikused\r\n");
    // Closes the gap: 1260 + 540 = 1800, which is minute 360 again. The refused Save left the
    // objects usable, so the same method can be corrected and saved.
    parts->GetItem(1)->SetAlgMinut(1260);
    parts->GetItem(1)->SetKestus(540);
    method->Save();
  }
  Session s;
  auto parts = GetBOOf<TBOTootundideMeetod>(*s.dm, id)->GetPaevaOsad();
  ASSERT_EQ(parts->GetCount(), 2);
  EXPECT_EQ(parts->GetItem(0)->Kestus(), 900);
  EXPECT_EQ(parts->GetItem(1)->AlgMinut(), 1260);
  EXPECT_EQ(parts->GetItem(1)->Kestus(), 540);
}

TEST(WorkHourMethodStore, ARefusedPartLeavesNothingStored) {
  Session s;
  auto method = NewBOOf<TBOTootundideMeetod>(*s.dm);
  method->Name.Set(QStringLiteral("Katki"));
  // GetBOOf hands out an object for the ID without checking that the row exists. The part fills
  // the whole day, so validation passes and the refusal comes from the foreign key.
  AddPart(*s.dm, method, GetBOOf<TBOTootundideLiik>(*s.dm, 987654), 0, 1440);  // no such hour kind
  EXPECT_THROW_MSG(method->Save(), vix::Exception, vix::test::Contains(QStringLiteral("FOREIGN KEY")));
  // The failed Save must also leave the object as it was, new and without an ID, and not only undo
  // the method's row.
  EXPECT_EQ(method->GetID(), 0);
  EXPECT_EQ(method->GetState(), boNew);
  EXPECT_EQ(Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_TooHMeetod WHERE Name = 'Katki'")), 0);
}

}  // namespace
}  // namespace qor::test
