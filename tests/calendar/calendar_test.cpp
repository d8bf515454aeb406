/*
 * Tests how holiday rules become dates, how a year collects them and how a calendar classifies
 * days from them. A rule yields a date or NoDate for a given year, TKalendriaasta keeps the dates
 * that fall in its year as a sorted list and as bits, and the calendar answers questions about
 * days, shortenings and counts across years. The rules come from the fixture's in-memory helpers,
 * so no database is opened. The fixture calendar's load counter shows when a year is built again.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "lib/formatdatetime.h"
#include "model/kalendriaasta.h"
#include "support/expect_throw.h"

namespace qor::test {
namespace {

using vix::NoDate;
using vix::TIntDate;

// Comparing texts makes a failed check show readable dates, with NoDate spelled out, instead of
// bare day numbers.
QString Text(TIntDate d) {
  return d == NoDate ? QStringLiteral("no date") : vix::lib::FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
}

TEST(HolidayRule, DateInAYear) {
  struct Case {
    RuleData rule;
    int year;
    TIntDate expected;
  };
  // The meaning of the day and param fields depends on the algorithm. For calEaster they are a
  // distance in days and its direction; for calXthWDay {5, 2, 1} is the second Sunday of May, as
  // weekdays count from Sunday = 1. The years 1954, 1981 and 2049 are those where the plain Gauss
  // formula lands a week late. Two of them set the first year to 1900, because the default of 2000
  // would give NoDate. First and last year are inclusive, and a last year of 0 means no end.
  const Case cases[] = {
      {{"Lihavõtted", calEaster, 0, 0, 0}, 2024, Day(2024, 3, 31)},
      {{"Lihavõtted", calEaster, 0, 0, 0}, 2025, Day(2025, 4, 20)},
      {{"Lihavõtted", calEaster, 0, 0, 0, 0, 1900}, 1981, Day(1981, 4, 19)},
      {{"Lihavõtted", calEaster, 0, 0, 0, 0, 1900}, 1954, Day(1954, 4, 18)},
      {{"Lihavõtted", calEaster, 0, 0, 0}, 2049, Day(2049, 4, 18)},
      {{"Suur reede", calEaster, 0, 2, -1}, 2024, Day(2024, 3, 29)},
      {{"Suur reede", calEaster, 0, 2, 0}, 2025, Day(2025, 4, 18)},  // 0 counts before Easter
      {{"Nelipüha", calEaster, 0, 49, 1}, 2024, Day(2024, 5, 19)},
      {{"Emadepäev", calXthWDay, 5, 2, 1}, 2024, Day(2024, 5, 12)},
      {{"Esimene esmaspäev", calXthWDay, 4, 1, 2}, 2024, Day(2024, 4, 1)},  // the 1st itself
      {{"Viies reede", calXthWDay, 5, 5, 6}, 2024, Day(2024, 5, 31)},
      {{"Viies esmaspäev", calXthWDay, 2, 5, 2}, 2023, Day(2023, 3, 6)},  // runs into March
      {{"Iseseisvuspäev", calFixDate, 2, 24, 0}, 2024, Day(2024, 2, 24)},
      {{"Liigpäev", calFixDate, 2, 29, 0}, 2024, Day(2024, 2, 29)},
      {{"Liigpäev", calFixDate, 2, 29, 0}, 2023, NoDate},  // the year lacks the day
      {{"Vigane", calFixDate, 4, 31, 0}, 2024, NoDate},
      {{"Alates 2010", calFixDate, 3, 1, 0, 0, 2010, 0}, 2030, Day(2030, 3, 1)},
      {{"Alates 2010", calFixDate, 3, 1, 0, 0, 2010, 0}, 2009, NoDate},
      {{"2010-2012", calFixDate, 3, 1, 0, 0, 2010, 2012}, 2012, Day(2012, 3, 1)},
      {{"2010-2012", calFixDate, 3, 1, 0, 0, 2010, 2012}, 2013, NoDate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromUtf8(c.rule.name)).arg(c.year).toStdString());
    EXPECT_EQ(Text(MakeRule(c.rule)->GetKuupaev(c.year)), Text(c.expected));
  }
}

// An algorithm that cannot give a date throws, unlike a missing day such as 29 February 2023,
// which gives NoDate.
TEST(HolidayRule, AlgorithmsWithoutDatesAreRefused) {
  EXPECT_THROW_MSG(MakeRule({"Igakuine", calMonthly, 0, 1, 0})->GetKuupaev(2024), vix::Exception,
                   "Algorithm not supported: calMonthly");
  EXPECT_THROW_MSG(MakeRule({"Tundmatu", calUnknown, 1, 1, 0})->GetKuupaev(2024), vix::Exception,
                   "Algorithm not supported: calUnknown");
}

// Describing a rule does not throw where dating it would: calMonthly falls back to its enum name.
// A direction of 0 reads as before Easter, in line with the date computed for it.
TEST(HolidayRule, Description) {
  const std::pair<RuleData, const char*> cases[] = {
      {{"", calFixDate, 2, 24, 0}, "24. veebruar"},
      {{"", calXthWDay, 5, 2, 1}, "mai 2 pühapäev"},
      {{"", calEaster, 0, 0, 0}, "lihavõtte pühapäev"},
      {{"", calEaster, 0, 2, -1}, "2 päeva enne lihavõtteid"},
      {{"", calEaster, 0, 2, 0}, "2 päeva enne lihavõtteid"},
      {{"", calEaster, 0, 49, 1}, "49 päeva peale lihavõtteid"},
      {{"", calMonthly, 0, 1, 0}, "calMonthly"},
  };
  for (const auto& [rule, text] : cases) EXPECT_EQ(MakeRule(rule)->GetKirjeldus(), QString::fromUtf8(text));
}

TEST(CalendarYear, RulesWithoutADateThatYearAreLeftOut) {
  // One bad rule (a day the year lacks, an algorithm without dates, a date outside the
  // year) must not stop the other holidays of the year.
  const std::vector<IBOPyha> rules = {
      MakeRule({"Liigpäev", calFixDate, 2, 29, 0}), MakeRule({"Igakuine", calMonthly, 0, 1, 0}),
      MakeRule({"Tundmatu", calUnknown, 0, 0, 0}),  MakeRule({"Kaugel", calEaster, 0, 300, 1}),
      MakeRule({"Jõulud", calFixDate, 12, 25, 0}),  MakeRule({"Uusaasta", calFixDate, 1, 1, 0})};
  // In 2023 four of the six rules drop out: there is no 29 February, two algorithms throw, and 300
  // days after Easter (9 April) is 3 February 2024. Christmas is listed ahead of New Year so that
  // the order of the result proves the sorting.
  const TKalendriaasta y2023(nullptr, 2023, rules);
  ASSERT_EQ(y2023.Pyhad().size(), 2u);
  EXPECT_EQ(y2023.Pyhad()[0].Kuupaev, Day(2023, 1, 1));  // sorted by date
  EXPECT_EQ(y2023.Pyhad()[1].Kuupaev, Day(2023, 12, 25));
  // Bits are indexed by day of the year from 1, so 25 December is 359. The two extra places are
  // index 0 and the day after 31 December. The count of 2 shows that no bit besides 1 and 359 is
  // set.
  EXPECT_EQ(y2023.PyhaBitid().Size(), 365u + 2);
  EXPECT_TRUE(y2023.PyhaBitid().Get(1));
  EXPECT_TRUE(y2023.PyhaBitid().Get(359));
  EXPECT_EQ(y2023.PyhaBitid().CountBits(true, 0, 367), 2u);

  const TKalendriaasta y2024(nullptr, 2024, rules);
  EXPECT_EQ(y2024.PyhaBitid().Size(), 366u + 2);
  // New Year, 29 February and Christmas. The rule that reaches 3 February 2024 from the Easter of
  // 2023 adds nothing here, since each year counts from its own Easter.
  EXPECT_EQ(y2024.Pyhad().size(), 3u);
  EXPECT_TRUE(y2024.IsPyha(Day(2024, 2, 29)));
}

TEST(Calendar, DayTypesAroundShortenedDaysAndWeekends) {
  auto k = EstonianCalendar();
  struct Case {
    TIntDate day;
    TPaevaTyyp type;      // GetPaevaTyyp: holiday first
    TPaevaTyyp normType;  // GetNormPaevaTyyp: weekend first
  };
  const Case cases[] = {
      {Day(2024, 2, 22), ptToopaev, ptToopaev},
      {Day(2024, 2, 23), ptLyhendatud, ptLyhendatud},    // Friday before Saturday's holiday
      {Day(2024, 2, 24), ptRiigipyha, ptNadalavahetus},  // a holiday on a Saturday
      {Day(2024, 2, 25), ptNadalavahetus, ptNadalavahetus},
      {Day(2024, 3, 28), ptToopaev, ptToopaev},  // Good Friday shortens nothing
      {Day(2024, 3, 29), ptRiigipyha, ptRiigipyha},
      {Day(2024, 6, 22), ptLyhendatud, ptNadalavahetus},  // a Saturday before a holiday
      {Day(2024, 6, 23), ptRiigipyha, ptNadalavahetus},
      {Day(2024, 6, 24), ptRiigipyha, ptRiigipyha},  // a holiday before a holiday
      {Day(2024, 12, 23), ptLyhendatud, ptLyhendatud},
      {Day(2024, 12, 31), ptToopaev, ptToopaev},  // New Year shortens nothing
      {Day(2025, 1, 1), ptRiigipyha, ptRiigipyha},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.day).toStdString());
    EXPECT_EQ(k->GetPaevaTyyp(c.day), c.type);
    EXPECT_EQ(k->GetNormPaevaTyyp(c.day), c.normType);
    // A holiday on a weekend is still a holiday here, even where the norm type of the day is
    // weekend, as on 24 February 2024.
    EXPECT_EQ(k->IsPyha(c.day), c.type == ptRiigipyha);
  }
}

TEST(Calendar, YearEndTakesTheNextYearsFirstDay) {
  auto k = EstonianCalendar();
  // Relies on EstonianRules listing New Year's Day first. The change is made before the calendar
  // is asked anything, because years once built are kept.
  k->rules[0]->SetLyhendus(120);  // New Year's Day now shortens the day before
  EXPECT_EQ(k->GetPaevaTyyp(Day(2024, 12, 31)), ptLyhendatud);
  EXPECT_EQ(k->GetNormPaevaTyyp(Day(2024, 12, 31)), ptLyhendatud);
  EXPECT_TRUE(k->IsPyhaEelne(Day(2024, 12, 31)));
  // Shortenings count on the day before the holiday: 180 on 23 December for Christmas Eve and 120
  // on 31 December for a holiday that lies in the next year.
  EXPECT_EQ(k->GetLyhendusteSumma(Day(2024, 12, 1), Day(2024, 12, 31)), 180 + 120);
  EXPECT_EQ(k->GetLyhendusteSumma(Day(2024, 12, 25), Day(2024, 12, 30)), 0);
  EXPECT_EQ(k->GetLyhendusteSumma(Day(2024, 12, 23), Day(2024, 12, 23)), 180);  // the day before is in range
  EXPECT_EQ(k->GetLyhendusteSumma(Day(2024, 12, 24), Day(2024, 12, 31)), 120);  // 24 Dec itself is not

  const TPyhadeList around = k->GetPyhad(Day(2024, 12, 27), Day(2025, 1, 5));
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0].Kuupaev, Day(2025, 1, 1));
  EXPECT_EQ(around[0].Pyha, k->rules[0]);

  // The list holds the holidays themselves, not the shortened days before them, and leaves out
  // those without a shortening, such as 24 June and 25 December.
  const TPyhadeList shortening = k->GetLyhendavadPyhad(Day(2024, 6, 1), Day(2025, 3, 1));
  std::vector<TIntDate> dates;
  for (const TPyhaPaev& p : shortening) dates.push_back(p.Kuupaev);
  EXPECT_EQ(dates, (std::vector<TIntDate>{Day(2024, 6, 23), Day(2024, 12, 24), Day(2025, 1, 1), Day(2025, 2, 24)}));
  // A reversed range is empty rather than an error; 1 May is a holiday, so only the order of the
  // dates explains the result.
  EXPECT_TRUE(k->GetPyhad(Day(2024, 5, 2), Day(2024, 5, 1)).empty());
}

TEST(Calendar, WorkingAndShortenedDaysOfTheMonthsOf2024) {
  auto k = EstonianCalendar();
  // Working days (mask 5) and shortened days (mask 4) by month.
  const int working[12] = {22, 21, 20, 22, 22, 19, 23, 21, 21, 23, 21, 19};
  const int shortened[12] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  int year = 0;
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    const TIntDate first = Day(2024, m, 1);
    const TIntDate last = Day(2024, m, vix::lib::DaysInMonth(2024, m));
    // A mask has one bit per day type, so 5 takes shortened days together with ordinary working
    // days: the 21 of February include the 23rd.
    EXPECT_EQ(k->CountPaevad(first, last, 5), working[m - 1]);
    EXPECT_EQ(k->CountPaevad(first, last, 4), shortened[m - 1]);
    year += working[m - 1];
  }
  EXPECT_EQ(k->CountPaevad(Day(2024, 1, 1), Day(2024, 12, 31), 5), year);
  // Four of the year's twelve holidays fall on a weekend (24 February, 31 March, 19 May, 23 June)
  // and count as weekend here, which leaves 8.
  EXPECT_EQ(k->CountPaevad(Day(2024, 1, 1), Day(2024, 12, 31), 1u << ptRiigipyha), 8);  // on weekdays
  EXPECT_EQ(k->CountPaevad(Day(2024, 3, 2), Day(2024, 3, 1), 5), 0);
}

TEST(Calendar, HolidaysOnOneDateShortenWhenAnyOfThemDoes) {
  auto k = std::make_shared<TMemKalender>();
  // The rule without a shortening comes first, so looking only at the first holiday of the date
  // would miss the 60 minutes of the second.
  k->rules.push_back(MakeRule({"Esimene", calFixDate, 3, 7, 0, 0}));
  k->rules.push_back(MakeRule({"Teine", calFixDate, 3, 7, 0, 60}));
  EXPECT_TRUE(k->IsPyhaEelne(Day(2024, 3, 6)));
  EXPECT_EQ(k->GetPaevaTyyp(Day(2024, 3, 6)), ptLyhendatud);
  EXPECT_EQ(k->GetPyhad(Day(2024, 3, 7), Day(2024, 3, 7)).size(), 2u);
}

TEST(Calendar, KeepsThreeYearsReplacingTheOldestFirstThenRoundRobin) {
  auto k = EstonianCalendar();
  auto builds = [&] { return k->loads; };  // one load a year, with its next year's first day
  k->IsPyha(Day(2020, 5, 1));
  k->IsPyha(Day(2021, 5, 1));
  k->IsPyha(Day(2022, 5, 1));
  EXPECT_EQ(builds(), 3);
  k->CountPaevad(Day(2020, 1, 1), Day(2022, 12, 30), 5);
  EXPECT_EQ(builds(), 3);
  k->IsPyha(Day(2023, 5, 1));  // replaces 2020
  EXPECT_EQ(builds(), 4);
  // Reading a kept year does not renew its place: 2021 is used here and is still the next to be
  // replaced.
  k->IsPyha(Day(2021, 5, 1));
  k->IsPyha(Day(2022, 5, 1));
  EXPECT_EQ(builds(), 4);
  k->IsPyha(Day(2020, 5, 1));  // replaces 2021, then 2022 goes
  k->IsPyha(Day(2021, 5, 1));
  EXPECT_EQ(builds(), 6);
  k->IsPyha(Day(2023, 5, 1));
  EXPECT_EQ(builds(), 6);
  k->IsPyha(Day(2022, 5, 1));  // 2023 was filled first of the three left
  EXPECT_EQ(builds(), 7);
  k->IsPyha(Day(2020, 5, 1));
  k->IsPyha(Day(2021, 5, 1));
  EXPECT_EQ(builds(), 7);

  k->Refresh();  // drops the years
  // 2020 was still kept just before Refresh, so the extra load can only come from the years having
  // been dropped.
  k->IsPyha(Day(2020, 5, 1));
  EXPECT_EQ(builds(), 8);
}

}  // namespace
}  // namespace qor::test
