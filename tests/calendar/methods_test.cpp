/*
 * Tests norm-hours methods, the fixed norms of an annex and the day parts of a working-time
 * method, on objects built in memory. A norm method with a calendar says how many days of a range
 * count; an annex with such a method gets a TNormHMaarangud list, which works out the minutes of a
 * range from its assignments and fills the rest with the default norm. Day parts are looked up by
 * minute and by kind. Validation is checked by comparing the complete list of findings.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "model/botnhmeetod.h"
#include "schedule/botleplisa.h"
#include "schedule/normhmaarang.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::NoDate;
using vix::TIntDate;
using namespace vix::opf;

// The calendar may be null; such a method then counts no working days.
std::shared_ptr<TBONormtundideMeetod> NormMethod(TNormHMeetod m, const IBOKalender& k) {
  auto method = std::make_shared<TBONormtundideMeetod>();
  method->Meetod.Set(m);
  method->Kalender.Set(k);
  return method;
}

// Links both ways: the part is told its method and the method's list receives the part. The link
// back to the method does not keep it alive, so the caller must hold the method. The part is
// returned without a kind, for the caller to set if the test needs one.
IBOTooHMaarang AddPart(const IBOTootundideMeetod& method, int alg, int kestus) {
  auto part = std::make_shared<TBOTooHMaarang>();
  part->SetMeetod(method);
  part->SetAlgMinut(alg);
  part->SetKestus(kestus);
  method->GetPaevaOsad()->AddChild(part);
  return part;
}

TEST(NormMethod, WorkingAndShortenedDaysByMethod) {
  const IBOKalender k = EstonianCalendar();
  const TIntDate feb1 = Day(2024, 2, 1), feb29 = Day(2024, 2, 29);
  struct Case {
    TNormHMeetod method;
    int working;
    int shortened;
  };
  // nhmFix counts each calendar day, 29 in February 2024, and knows no shortened ones. The methods
  // that follow the calendar count 21 working days, with the shortened 23 February among them.
  // nhmPeatatud counts nothing.
  const Case cases[] = {
      {nhmPeatatud, 0, 0}, {nhmFix, 29, 0},    {nhmGraafik, 21, 1},    {nhmEkuniR, 21, 1},
      {nhmTooH, 21, 1},    {nhmPlaanH, 21, 1}, {nhmFixGraafik, 21, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(enumName(c.method).toString().toStdString());
    auto m = NormMethod(c.method, k);
    EXPECT_EQ(m->GetTooPaevi(feb1, feb29), c.working);
    EXPECT_EQ(m->GetLyhendatudPaevi(feb1, feb29), c.shortened);
    EXPECT_EQ(NormMethod(c.method, nullptr)->GetTooPaevi(feb1, feb29), 0);  // no calendar
  }
}

TEST(NormMethod, EqualByMethodAndCalendarNotByName) {
  const IBOKalender k1 = EstonianCalendar();
  // Built from the same rules as k1 but a separate object, which is enough to make two otherwise
  // equal methods differ.
  const IBOKalender k2 = EstonianCalendar();
  auto a = NormMethod(nhmGraafik, k1);
  a->Name.Set(QStringLiteral("Graafik"));
  auto b = NormMethod(nhmGraafik, k1);
  b->Name.Set(QStringLiteral("Teine nimi"));
  EXPECT_TRUE(a->IsEqual(b));
  EXPECT_FALSE(a->IsEqual(NormMethod(nhmGraafik, k2)));
  EXPECT_FALSE(a->IsEqual(NormMethod(nhmFix, k1)));
  EXPECT_EQ(FillNormHMeetodStrings().size(), 7u);
  EXPECT_EQ(FillNormHMeetodStrings()[3], (std::pair<QString, int>(QStringLiteral("Fikseeritud normtunnid"), 3)));
  EXPECT_EQ(FillTooajaKuuluvusStrings().size(), 3u);
}

// An annex of a fixed-norm method with NormpaevaH minutes a month, valid through 2024.
struct FixedAnnex {
  // The list is created for the two fixed methods only, since Create throws for others. With
  // another method it stays null, and Add must not be called.
  explicit FixedAnnex(int normpaevaH, TNormHMeetod method = nhmFixGraafik) {
    annex = std::make_shared<TBOToolepinguLisa>();
    annex->NormHMeetod.Set(NormMethod(method, EstonianCalendar()));
    annex->NormpaevaH.Set(normpaevaH);
    annex->Alates.Set(Day(2024, 1, 1));
    annex->Kuni.Set(Day(2024, 12, 31));
    if (method == nhmFix || method == nhmFixGraafik) list = TNormHMaarangud::Create(annex);
  }
  // Puts the assignment straight into the list without validating or saving it.
  IBONormHMaarang Add(TIntDate a, TIntDate b, int normH) {
    auto m = std::make_shared<TBONormHMaarang>();
    m->Tooleping.Set(annex);
    m->Alates.Set(a);
    m->Kuni.Set(b);
    m->NormH.Set(normH);
    list->AddChild(m);
    return m;
  }
  IBOToolepinguLisa annex;
  std::shared_ptr<TNormHMaarangud> list;
};

TEST(FixedNorms, DefaultNormSharesMonthsByWorkingDays) {
  FixedAnnex f(9600);
  struct Case {
    TIntDate a, b;
    int expected;
  };
  // A month's norm is divided over its working days. March 2024 has 20, as Good Friday is a
  // holiday, so one day is worth 9600 / 20 = 480 minutes and the 10 days from the 15th on make
  // 4800. The range over three months adds 5672.7 for January, 9600 for February and 2880 for
  // March, which rounds to 18153.
  const Case cases[] = {
      {Day(2024, 3, 1), Day(2024, 3, 31), 9600},    // a whole month
      {Day(2024, 3, 15), Day(2024, 3, 31), 4800},   // 10 of March's 20 working days
      {Day(2024, 3, 11), Day(2024, 3, 31), 6720},   // 14 of 20
      {Day(2024, 1, 15), Day(2024, 3, 10), 18153},  // 13/22 of January, February, 6/20 of March
      {Day(2024, 1, 1), Day(2024, 12, 31), 12 * 9600},
      {Day(2024, 3, 30), Day(2024, 3, 31), 0},  // no working day in the range
      {Day(2024, 3, 31), Day(2024, 3, 1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(f.list->GetVaikeNorm(c.a, c.b), c.expected);

  FixedAnnex odd(9610);  // 480.5 minutes a working day of March: halves go to the even neighbour
  EXPECT_EQ(odd.list->GetVaikeNorm(Day(2024, 3, 28), Day(2024, 3, 31)), 480);
  // Three working days make 1441.5, which goes to 1442. Rounding each day first would give 3 * 480
  // = 1440.
  EXPECT_EQ(odd.list->GetVaikeNorm(Day(2024, 3, 26), Day(2024, 3, 31)), 1442);
}

TEST(FixedNorms, NormOfARangeFromAssignments) {
  FixedAnnex f(9600);
  f.Add(Day(2024, 3, 1), Day(2024, 3, 10), 3000);
  f.Add(Day(2024, 5, 1), Day(2024, 5, 31), 5000);
  struct Case {
    TIntDate a, b;
    int expected;
  };
  // An assignment replaces the default on its own days only. March therefore gives 3000 for 1..10
  // plus 14 / 20 of 9600 = 6720 for the rest, 9720 together, and not the default 9600. In May the
  // assignment covers the whole month, and no default is added.
  const Case cases[] = {
      {Day(2024, 3, 1), Day(2024, 3, 10), 3000},         // exactly an assignment
      {Day(2024, 3, 6), Day(2024, 3, 31), 1500 + 6720},  // 5 of its 10 days, then the default
      {Day(2024, 2, 1), Day(2024, 3, 31), 9600 + 3000 + 6720},
      {Day(2024, 4, 1), Day(2024, 4, 30), 9600},  // no assignment meets it
      {Day(2024, 3, 1), Day(2024, 5, 31), 3000 + 6720 + 9600 + 5000},
      {Day(2024, 5, 1), Day(2024, 5, 31), 5000},
  };
  for (const Case& c : cases) EXPECT_EQ(f.list->GetNormH(c.a, c.b), c.expected);
}

TEST(FixedNorms, Overlaps) {
  auto m = std::make_shared<TBONormHMaarang>();
  m->Alates.Set(Day(2024, 3, 10));
  m->Kuni.Set(Day(2024, 3, 20));
  struct Case {
    TIntDate a, b;
    bool expected;
  };
  // Both ends are inclusive: sharing only 10 or 20 March is an overlap, while ending on the 9th or
  // starting on the 21st is not. NoDate as the end leaves the range open.
  const Case cases[] = {
      {Day(2024, 3, 1), Day(2024, 3, 9), false},   {Day(2024, 3, 1), Day(2024, 3, 10), true},
      {Day(2024, 3, 15), Day(2024, 3, 16), true},  {Day(2024, 3, 20), Day(2024, 3, 31), true},
      {Day(2024, 3, 21), Day(2024, 3, 31), false}, {Day(2024, 3, 1), NoDate, true},
  };
  for (const Case& c : cases) EXPECT_EQ(m->Overlaps(c.a, c.b), c.expected);
}

TEST(FixedNorms, ValidationMessages) {
  FixedAnnex fixed(9600);
  FixedAnnex graafik(9600, nhmGraafik);
  struct Case {
    const char* what;
    IBOToolepinguLisa annex;
    TIntDate a, b;
    int normH;
    QStringList expected;
  };
  // A norm may fill at most 1440 minutes a day, so 1440 passes for a single day and 1441 does not.
  // In a reversed range even a norm of 0 is too long. With nothing set, the missing end is not
  // reported; that finding appears once annex and start are given.
  const Case cases[] = {
      {"nothing set",
       nullptr,
       NoDate,
       NoDate,
       0,
       {"0 Tooleping Tööleping peab olema määratud", "0 Alates Alguskuupäev peab olema määratud"}},
      {"no end", fixed.annex, Day(2024, 3, 1), NoDate, 0, {"0 Kuni Lõppkuupäev peab olema määratud"}},
      {"reversed over months",
       fixed.annex,
       Day(2024, 4, 2),
       Day(2024, 3, 1),
       0,
       {"1 Kuni Lõppkuupäev peab olema hilisem kui alguskuupäev",
        "1 Kuni Algus- ja lõppkuupäev peavad olema samas kuus", "1 NormH Periood on lühem kui normtunnid"}},
      {"too many minutes",
       fixed.annex,
       Day(2024, 3, 1),
       Day(2024, 3, 1),
       1441,
       {"1 NormH Periood on lühem kui normtunnid"}},
      {"a whole day", fixed.annex, Day(2024, 3, 1), Day(2024, 3, 1), 1440, {}},
      {"outside the annex",
       fixed.annex,
       Day(2023, 12, 30),
       Day(2023, 12, 31),
       0,
       {"1 Alates Alguse ja lõpu kuupäev peavad jääma töölepingu lisa kehtimise vahemikku"}},
      {"not a fixed method",
       graafik.annex,
       Day(2024, 3, 1),
       Day(2024, 3, 31),
       0,
       {"0 Tooleping Tööleping peab olema normtundide meetodiga \"Fikseeritud normtunnid\" või \"Fikseeritud normiga "
        "graafik\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto m = std::make_shared<TBONormHMaarang>();
    m->Tooleping.Set(c.annex);
    m->Alates.Set(c.a);
    m->Kuni.Set(c.b);
    m->NormH.Set(c.normH);
    EXPECT_EQ(Findings(*m, u' '), c.expected);
  }
}

TEST(FixedNorms, ListOnlyForFixedMethods) {
  auto annex = std::make_shared<TBOToolepinguLisa>();
  annex->NormHMeetod.Set(NormMethod(nhmGraafik, EstonianCalendar()));
  EXPECT_THROW_MSG(TNormHMaarangud::Create(annex), vix::Exception, "Töötundide meetod peab olema FIX");
  // A missing method is refused in the same way as one that is not fixed.
  annex->NormHMeetod.Set(nullptr);
  EXPECT_THROW_MSG(TNormHMaarangud::Create(annex), vix::Exception, "Töötundide meetod peab olema FIX");
  annex->NormHMeetod.Set(NormMethod(nhmFix, EstonianCalendar()));
  EXPECT_EQ(TNormHMaarangud::Create(annex)->GetCount(), 0);
}

TEST(DayParts, MinuteAndKindLookUp) {
  auto method = std::make_shared<TBOTootundideMeetod>();
  auto day = std::make_shared<TBOTootundideLiik>();
  auto night = std::make_shared<TBOTootundideLiik>();
  AddPart(method, 360, 960)->SetLiik(day);     // 06:00-22:00
  AddPart(method, 1320, 480)->SetLiik(night);  // 22:00-06:00
  // The parts share the minutes 360 and 1320 as borders, and both resolve to the first part; one
  // minute further, 359 or 1321, belongs to the night. Minutes beyond a day wrap round: 1840 is
  // looked up as 400.
  const std::pair<int, int> minutes[] = {{1320, 0}, {0, 1}, {360, 0}, {359, 1}, {1439, 1}, {1321, 1}, {1440 + 400, 0}};
  for (const auto& [minute, index] : minutes) EXPECT_EQ(method->GetPaevaOsad()->IndexOfMinute(minute), index) << minute;
  EXPECT_EQ(method->GetPaevaOsad()->IndexOfLiik(night), 1);
  EXPECT_EQ(method->GetPaevaOsad()->IndexOfLiik(std::make_shared<TBOTootundideLiik>()), -1);
  // The end is start plus length, 1320 + 480, and is not wrapped at midnight, so a part running
  // into the next day ends above 1440.
  EXPECT_EQ(method->GetPaevaOsad()->GetItem(1)->LopMinut(), 1800);
  EXPECT_EQ(method->GetPaevaOsad()->GetItem(0)->GetCaption(), QStringLiteral(" (6:00 .. 22:00)"));
}

TEST(DayParts, OwnValidation) {
  auto part = std::make_shared<TBOTooHMaarang>();
  EXPECT_EQ(Findings(*part, u' '),
            (QStringList{"0 Liik Liik peab olema määratud", "0 Meetod Meetod peab olema määratud",
                         "0 AlgMinut AlgMinut peab olema määratud", "0 Kestus Kestus peab olema määratud"}));
  const auto method = std::make_shared<TBOTootundideMeetod>();  // the part holds it without a count
  part->SetLiik(std::make_shared<TBOTootundideLiik>());
  part->SetMeetod(method);
  // Minute 0 is a valid start, midnight, and is told apart from a start that was never set, which
  // the first check reports.
  part->SetAlgMinut(0);
  part->SetKestus(1441);
  EXPECT_EQ(Findings(*part, u' '), QStringList{"1 Kestus Kestus ei saa olla pikem kui 24 tundi"});
  part->SetKestus(1440);
  EXPECT_EQ(Findings(*part, u' '), QStringList{});
}

TEST(DayParts, MethodsEqualBySettingsAndParts) {
  // The parts are made without a kind, so these comparisons rest on start, length and the exact
  // flag.
  auto make = [](std::vector<std::pair<int, int>> parts, bool exact = false) {
    auto m = std::make_shared<TBOTootundideMeetod>();
    m->TapsedPyhaTunnid.Set(exact);
    for (auto [alg, kestus] : parts) AddPart(m, alg, kestus);
    return m;
  };
  // A method without parts equals one with a single part over the whole day, but not one that
  // splits the day in two. The order in which parts were added does not matter.
  EXPECT_TRUE(make({})->IsEqual(make({{0, 1440}})));  // no parts and one part
  EXPECT_TRUE(make({{360, 960}, {1320, 480}})->IsEqual(make({{1320, 480}, {360, 960}})));
  EXPECT_FALSE(make({{360, 960}, {1320, 480}})->IsEqual(make({{360, 900}, {1260, 540}})));
  EXPECT_FALSE(make({{0, 1440}})->IsEqual(make({{0, 1440}}, true)));
  EXPECT_FALSE(make({})->IsEqual(make({{0, 720}, {720, 720}})));
}

}  // namespace
}  // namespace qor::test
