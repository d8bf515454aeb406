// The working-time restriction checks (continuous work, daily rest, weekly rest) over a
// month for 1000 contracts with 20 shifts each: time per contract, with the month
// schedules already cached and read anew.
#include <benchmark/benchmark.h>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/piirangud.h"
#include "support/annexrows.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"

using namespace qor;

namespace {

// Contracts 1000..1999, each with a person and an annex of the same identity; shifts of
// work type 300 (class tlVahetus, gives hours) with breaks of 301 (no hours).
const int kContracts = bench::Sized(1000, 10);
constexpr int kFirstContract = 1000;
constexpr int kVahetus = 300, kVaheaeg = 301;
constexpr const char* kWorkTypes = R"sql(
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (300, 'Vahetus', 7, 'F', 'T', 'F');
INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (301, 'Vaheaeg', 7, 'F', 'F', 'F');
)sql";
const vix::TIntDate kMarch1 = vix::lib::EncodeDate(2024, 3, 1), kMarch31 = kMarch1 + 30;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QString::fromUtf8(kWorkTypes)});
  static bool seeded = false;
  if (!seeded) {
    seeded = true;
    vix::fb::Transaction tr(db.attachment());
    // a three-month overtime period, so that the checks' margins stay in the annex's cache
    bench::AnnexRows contracts(tr, QStringLiteral(", YHPeriood, YHPAlgKuu"), QStringLiteral(", 3, 1"));
    vix::fb::Statement item(tr, QStringLiteral("INSERT INTO TAB_Graafik(Parent, Tooleping, Kuupaev, AlgMinut, Kestus, "
                                               "Tooliik) VALUES(NULLIF(:P, 0), :T, :K, :A, :L, :W) RETURNING UID"));
    // A fortnight's pattern repeated from 1 March, moved by a day per contract: a 12-hour
    // day with a 30-minute break, an evening into the night, a short morning after it, a
    // day off, a 24-hour shift, two days off (start, minutes, break start or -1).
    struct Shift {
      int day, alg, kestus, paus;
    };
    static const Shift pattern[] = {{0, 480, 720, 240},  {1, 1080, 600, -1}, {2, 480, 240, -1},  {4, 0, 1440, 600},
                                    {7, 420, 540, 240},  {8, 420, 540, 240}, {9, 420, 540, 240}, {10, 1320, 480, -1},
                                    {11, 1320, 480, -1}, {12, 840, 480, 180}};
    auto write = [&](int parent, int leping, vix::TIntDate day, int alg, int kestus, int tooliik) {
      item.setInt(u"P", parent);
      item.setInt(u"T", leping);
      item.setInt(u"K", day);
      item.setInt(u"A", alg);
      item.setInt(u"L", kestus);
      item.setInt(u"W", tooliik);
      item.execute();
      return item.asInt(0);
    };
    for (int c = 0; c < kContracts; ++c) {
      const int id = kFirstContract + c;
      contracts.add(id, 45292);
      for (int from = 0; from < 28; from += 14)
        for (const Shift& sh : pattern) {
          const vix::TIntDate day = kMarch1 + from + sh.day + c % 3;
          const int root = write(0, id, day, sh.alg, sh.kestus, kVahetus);
          if (sh.paus >= 0) write(root, id, day, sh.paus, 30, kVaheaeg);
        }
    }
    tr.commit();
  }
  return db;
}

struct Session : test::DmSession {
  Session() : DmSession(Db().params().database) {
    for (int id = kFirstContract; id < kFirstContract + kContracts; ++id)
      contracts.push_back(vix::opf::GetBOOf<TBOTooleping>(*dm, id));
    piirangud = vix::opf::NewBOOf<TBOPiirangud>(*dm);
    piirangud->MaxPidevToovahetus.Set(360);
    piirangud->MaxPidevTooVahPaus.Set(30);
    piirangud->NoutavPaus24h.Set(660);
    piirangud->NoutavPaus7d.Set(2160);
  }
  std::vector<IBOTooleping> contracts;
  IBOPiirangud piirangud;
};

Session& S() {
  static Session s;
  return s;
}

// The three checks of every contract over March; the argument 1 reads the schedules anew
// (the identity cache of schedule items and the contracts' month caches emptied, untimed).
void BM_RestrictionChecksMonth(benchmark::State& state) {
  Session& s = S();
  const bool cold = state.range(0) != 0;
  std::int64_t found = 0;
  auto checkAll = [&] {
    found = 0;
    for (const auto& c : s.contracts) {
      if (auto l = CheckPidevToo(*s.piirangud, *c, kMarch1, kMarch31)) found += l->GetCount();
      if (auto l = CheckPaus24h(*s.piirangud, *c, kMarch1, kMarch31)) found += l->GetCount();
      found += static_cast<std::int64_t>(CheckPaus7d(*s.piirangud, *c, kMarch1, kMarch31).size());
    }
  };
  if (!cold) checkAll();  // the schedules cached before timing
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
      for (const auto& c : s.contracts) c->Refresh();
      state.ResumeTiming();
    }
    checkAll();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.counters["contract"] = benchmark::Counter(
      static_cast<double>(kContracts), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RestrictionChecksMonth)->Arg(0)->Arg(1)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
