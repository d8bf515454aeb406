// Norm hours and worked hours by hour kind of every month of 2025 for 1000 annexes that
// work by schedule: about 20 day shifts a month with a pause, every seventh shift a night
// shift, a vacation week and two sick days a year, a calendar with nine public holidays.
// Cold runs read the months anew; warm ones answer from the annexes' month caches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "lib/months.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "support/annexrows.h"
#include "support/annexsession.h"
#include "support/rawfetch.h"
#include "support/seed.h"
#include "support/size.h"
#include "support/testdb.h"

using namespace qor;

namespace {

const int kAnnexes = bench::Sized(1000, 10);
constexpr int kFirstID = 1000;
constexpr int kYear = 2025;
constexpr int kAnnexesPerCommit = 100;
constexpr int kToo = 200, kPaus = 201, kPuhkus = 230, kHaigus = 240;

struct Holiday {
  int month, day, lyhendus;  // lyhendus: minutes taken off the day before
};
constexpr Holiday kHolidays[] = {{1, 1, 180}, {2, 24, 180},  {5, 1, 0},   {6, 23, 180}, {6, 24, 0},
                                 {8, 20, 0},  {12, 24, 180}, {12, 25, 0}, {12, 26, 0}};

// Calendar 300 with the holidays above; norm-hours method 310 by schedule, a day before a
// holiday shortened at most by its worked minutes. The work-hours methods 700 (hours of the
// start day) and 701 (exact), both night 0-6, day 6-22, night 22-24, are the shared
// kDayAndNightHoursSeed.
QString Seed() {
  QString sql = QStringLiteral(
      "INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Kalender');\n"
      "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
      "VALUES (310, 'Graafik', 300, 1, 'F', 'T', 28);\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (230, 'Puhkus', 1, 'F', 'F', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (240, 'Haigus', 2, 'F', 'F', 'F');\n");
  int uid = 320;
  for (const Holiday& h : kHolidays)
    sql += QStringLiteral(
               "INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, "
               "Param) VALUES (%1, 'Püha', 300, 1, 'calFixDate', %2, %3, 2000, 0, %4, 0);\n")
               .arg(uid++)
               .arg(h.month)
               .arg(h.day)
               .arg(h.lyhendus);
  return sql;
}

bool IsHoliday(vix::TIntDate d) {
  return std::any_of(std::begin(kHolidays), std::end(kHolidays),
                     [&](const Holiday& h) { return vix::lib::MonthOf(d) == h.month && vix::lib::DayOf(d) == h.day; });
}

// Annex kFirstID + a of contract and person kFirstID + a from 1 January, a yearly overtime
// period (so that the month cache holds the whole year), every other annex counting its
// hours exactly, every fourth at half load. Its year: the working days of the calendar,
// a vacation week in summer and two sick days in a month of its own, else a shift of 9
// hours from 08:00 or, every seventh, of 8 hours from 22:00, each with 30 minutes of
// pause after 4 hours.
void FillAnnexes(vix::fb::Attachment& att) {
  vix::fb::Transaction tr(att);
  bench::AnnexRows annexes(tr, QStringLiteral(", THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu"),
                           QStringLiteral(", :T, 310, 480, :K, 12, 1"));
  vix::fb::Statement item(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                             "VALUES(:T, :K, :A, :L, :W) RETURNING UID"));
  vix::fb::Statement pause(tr, QStringLiteral("INSERT INTO TAB_Graafik(Parent, Tooleping, Kuupaev, AlgMinut, Kestus, "
                                              "Tooliik) VALUES(:P, :T, :K, 240, 30, %1)")
                                   .arg(kPaus));
  const vix::TIntDate first = vix::lib::EncodeDate(kYear, 1, 1), last = vix::lib::EncodeDate(kYear, 12, 31);
  for (int a = 0; a < kAnnexes; ++a) {
    const int id = kFirstID + a;
    annexes.annex().setInt(u"T", a % 2 == 0 ? 700 : 701);
    annexes.annex().setCurrency(u"K", vix::Currency::fromRaw(a % 4 == 3 ? 5000 : 10000));
    annexes.add(id, first);

    const vix::TIntDate puhkus = vix::lib::EncodeDate(kYear, 6, 2) + 7 * (a % 10);  // a Monday
    const int haigeKuu = a % 12 + 1;
    int vahetus = a;
    for (vix::TIntDate d = first; d <= last; ++d) {
      if (vix::lib::DayOfTheWeek(d) > 5 || IsHoliday(d)) continue;
      int tooliik = kToo, alg = 8 * 60, kestus = 540;
      if (d >= puhkus && d < puhkus + 5) {
        tooliik = kPuhkus, kestus = 480;
      } else if (vix::lib::MonthOf(d) == haigeKuu && (vix::lib::DayOf(d) == 10 || vix::lib::DayOf(d) == 11)) {
        tooliik = kHaigus, kestus = 480;
      } else if (++vahetus % 7 == 0) {
        alg = 22 * 60, kestus = 480;
      }
      item.setInt(u"T", id);
      item.setInt(u"K", d);
      item.setInt(u"A", alg);
      item.setInt(u"L", kestus);
      item.setInt(u"W", tooliik);
      item.execute();
      if (tooliik != kToo) continue;
      pause.setInt(u"P", item.asInt(0));
      pause.setInt(u"T", id);
      pause.setInt(u"K", d);
      pause.execute();
    }
    if ((a + 1) % kAnnexesPerCommit == 0) tr.commitAndRestart();
  }
  tr.commit();
}

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), Seed()});
  static bool filled = false;
  if (!filled) {
    filled = true;
    FillAnnexes(db.attachment());
  }
  return db;
}

bench::AnnexSession& S() {
  static bench::AnnexSession s(Db().params().database, kFirstID, kAnnexes);
  return s;
}

// Asks every annex about every month of the year; cold runs first drop the annexes' month
// caches and the schedule items of the identity cache. With `together` the year's months
// of all annexes are read ahead first, as the month views and the reports read them.
template <class Ask>
void EveryAnnexMonth(benchmark::State& state, Ask&& ask, bool together = false) {
  bench::AnnexSession& s = S();
  const bool cold = state.range(0) != 0;
  auto year = [&] {
    std::int64_t total = 0;
    if (together)
      TBOToolepinguLisa::ReadAhead(s.annexes, vix::lib::EncodeDate(kYear, 1, 1), vix::lib::EncodeDate(kYear, 12, 31));
    for (const auto& annex : s.annexes)
      for (int kuu = 1; kuu <= 12; ++kuu)
        total += ask(*annex, vix::lib::MonthFirstDay(kYear, kuu), vix::lib::MonthLastDay(kYear, kuu));
    return total;
  };
  if (!cold) year();
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      for (const auto& annex : s.annexes) annex->ResetCache(0, 0);
      s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(year());
  }
  state.counters["annex_month"] = benchmark::Counter(
      static_cast<double>(kAnnexes * 12), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Normtunnid(benchmark::State& state) {
  EveryAnnexMonth(state, [](TBOToolepinguLisa& lisa, vix::TIntDate a, vix::TIntDate b) {
    return lisa.GetNormtooaeg(a, b)->Normtunnid;
  });
}
BENCHMARK(BM_Normtunnid)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, the year's months and plan states of all annexes read ahead together first.
void BM_NormtunnidTogether(benchmark::State& state) {
  EveryAnnexMonth(
      state,
      [](TBOToolepinguLisa& lisa, vix::TIntDate a, vix::TIntDate b) { return lisa.GetNormtooaeg(a, b)->Normtunnid; },
      true);
}
BENCHMARK(BM_NormtunnidTogether)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

// The rows the norms of the year need, fetched through the access layer alone in one
// read-only transaction: every item of the year of the annexes' contracts (from two days
// before it) by each contract's day index, and the current plan's rows of their months.
void BM_FetchYearRows(benchmark::State& state) {
  vix::fb::Attachment& db = Db().attachment();
  std::int64_t rows = 0;
  for (auto _ : state) {
    vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnly);
    vix::fb::Statement items(
        tr, QStringLiteral("SELECT G.UID,G.Parent,G.Kuupaev,G.Tooliik,G.Tasuliik,G.Allyksus,G.AlgMinut,G.Kestus,"
                           "G.Flags,L.UID FROM TAB_Tooleping L JOIN TAB_Graafik G ON(G.Tooleping = L.UID)AND"
                           "(G.Kuupaev BETWEEN :F AND :L) WHERE L.UID BETWEEN :A AND :B"));
    items.setInt(u"A", kFirstID);
    items.setInt(u"B", kFirstID + kAnnexes - 1);
    items.setInt(u"F", vix::lib::EncodeDate(kYear, 1, 1) - 2);
    items.setInt(u"L", vix::lib::EncodeDate(kYear, 12, 31));
    vix::fb::Statement plans(tr, QStringLiteral("SELECT Tooleping, Aasta, Kuu, Olek FROM TAB_GrSnapshot WHERE Name = 1 "
                                                "AND Tooleping BETWEEN :A AND :B AND Aasta = :Y"));
    plans.setInt(u"A", kFirstID);
    plans.setInt(u"B", kFirstID + kAnnexes - 1);
    plans.setInt(u"Y", kYear);
    std::int64_t sum = 0;
    rows = 0;
    for (vix::fb::Statement* st : {&items, &plans}) bench::FetchAndSum(*st, rows, sum);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FetchYearRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Tootunnid(benchmark::State& state) {
  EveryAnnexMonth(state, [](TBOToolepinguLisa& lisa, vix::TIntDate a, vix::TIntDate b) {
    const ITootunnid t = lisa.GetTootunnid(a, b, nullptr);
    return t ? t->GetKokku() : 0;
  });
}
BENCHMARK(BM_Tootunnid)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
