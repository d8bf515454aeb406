// Generating a month from one template schedule for 1000 contracts and saving each
// contract's schedule with its regime (one transaction per contract, as the schedule
// wizard saves), against inserting the same rows through the access layer with prepared
// statements, one transaction per contract. The template-schedule wizard's benchmark
// (bench/wizards/tyypgrwiz_bench.cpp) is built with this file, to run beside these.
#include <benchmark/benchmark.h>

#include <memory>

#include "fb/statement.h"
#include "schedule/botooleping.h"
#include "schedule/generatedb.h"
#include "schedule/grgenereerimine.h"

using namespace qor;

namespace {

using namespace bench::generate;

// Generation of March 2024 for every contract in a fresh session (the contract, its annex
// and its month read for the merge, the items made), each saved when `save` says so (the
// items with their breaks and the regime written, one transaction per contract).
void GenerateMonths(benchmark::State& state, bool save) {
  const vix::TBOID templateID = TemplateID();
  for (auto _ : state) {
    state.PauseTiming();
    ClearMonth();
    auto s = std::make_unique<test::DmSession>(Db().params().database);
    auto t = vix::opf::GetBOOf<TBOTyypgraafik>(*s->dm, templateID);
    state.ResumeTiming();
    TGrGenereerimiseParams params;
    params.MergeMode = gmmAsendaKoik;
    int items = 0;
    for (int c = 0; c < kContracts; ++c) {
      auto leping = vix::opf::GetBOOf<TBOTooleping>(*s->dm, kFirstID + c);
      const IGenereeritudGraafik g = t->GenerateGraafik(kFirst, kLast, leping, params, 1, vix::NoDate);
      items += g->GetCount();
      if (save) SaveGraafikuMuudatused(*leping, g);
    }
    benchmark::DoNotOptimize(items);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kContracts);
  state.counters["rows"] = RowsPerContract();
}

void BM_GenerateAndSaveMonth(benchmark::State& state) { GenerateMonths(state, true); }
BENCHMARK(BM_GenerateAndSaveMonth)->Unit(benchmark::kMillisecond)->Iterations(2);

// Generation alone: what of the above is not the save.
void BM_GenerateMonth(benchmark::State& state) { GenerateMonths(state, false); }
BENCHMARK(BM_GenerateMonth)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same rows (20 shifts with a break each, the shortened day's shift without, and the
// regime row) written with prepared statements, one transaction per contract.
void BM_PlainInsertMonth(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ClearMonth();
    state.ResumeTiming();
    for (int c = 0; c < kContracts; ++c) {
      const int leping = kFirstID + c;
      vix::fb::Transaction tr(Db().attachment());
      vix::fb::Statement shift(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, "
                                                  "Tooliik) VALUES(:T, :K, 480, :L, 200) RETURNING UID"));
      vix::fb::Statement pause(tr, QStringLiteral("INSERT INTO TAB_Graafik(Parent, Tooleping, Kuupaev, AlgMinut, "
                                                  "Kestus, Tooliik) VALUES(:P, :T, :K, 240, 30, 201)"));
      vix::fb::Statement regime(tr, QStringLiteral("UPDATE OR INSERT INTO TAB_ToolepinguReziim(Tooleping, Reziim, "
                                                   "NextDay, DayIdx, YksusFlag) VALUES(:T, :R, :N, 1, 'ggpfIgnore') "
                                                   "MATCHING(Tooleping, NextDay)"));
      for (vix::TIntDate day = kFirst; day <= kLast; ++day) {
        // 29 March is a holiday (not worked), 28 March the shortened day before it.
        if (vix::lib::DayOfTheWeek(day) > 5 || day == vix::lib::EncodeDate(2024, 3, 29)) continue;
        const bool shortened = day == vix::lib::EncodeDate(2024, 3, 28);
        shift.setInt(u"T", leping);
        shift.setInt(u"K", day);
        shift.setInt(u"L", shortened ? 360 : 540);
        shift.execute();
        if (shortened) continue;
        pause.setInt(u"P", shift.asInt(0));
        pause.setInt(u"T", leping);
        pause.setInt(u"K", day);
        pause.execute();
      }
      regime.setInt(u"T", leping);
      regime.setInt(u"R", TemplateID());
      regime.setInt(u"N", kLast + 1);
      regime.execute();
      tr.commit();
    }
  }
  state.SetItemsProcessed(state.iterations() * kContracts);
  state.counters["rows"] = RowsPerContract();
}
BENCHMARK(BM_PlainInsertMonth)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
