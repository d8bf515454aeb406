// Generating a month from one template schedule for 1000 contracts and saving each
// contract's schedule with its regime (one transaction per contract, as the schedule
// wizard saves), against inserting the same rows through the access layer with prepared
// statements, one transaction per contract.
#include <benchmark/benchmark.h>

#include <memory>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "opf/dm.h"
#include "schedule/botooleping.h"
#include "schedule/botyypgr.h"
#include "schedule/grgenereerimine.h"
#include "support/annexrows.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"
#include "support/tyypitems.h"

using namespace qor;

namespace {

const int kContracts = bench::Sized(1000, 10);
constexpr int kFirstID = 1000;
const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);
const TTyypGrOptions kWeekdays{tgoEsmaspaev, tgoTeisipaev, tgoKolmapaev, tgoNeljapaev, tgoReede};

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db({QStringLiteral(
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
      "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');\n"
      "INSERT INTO TAB_TyypGrCategory (UID, Name) VALUES (120, 'Vahetused');\n"
      "INSERT INTO TAB_Kalender (UID, Name) VALUES (140, 'Kalender');\n"
      "INSERT INTO TAB_Pyhad (UID, Name, Kalender, Liik, CalcAlgo, Kuu, Paev, AlgAasta, LopAasta, Lyhendus, Param) "
      "VALUES (141, 'Kevadpüha', 140, 1, 'calFixDate', 3, 29, 2000, 0, 180, 0);\n"
      "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
      "VALUES (150, 'Graafik', 140, 1, 'T', 'F', 28);\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    vix::fb::Transaction tr(db.attachment());
    bench::AnnexRows annexes(tr, QStringLiteral(", NHMeetod"), QStringLiteral(", 150"));
    for (int c = 0; c < kContracts; ++c) annexes.add(kFirstID + c, 45292);
    tr.commit();
  }
  return db;
}

// A five-day Monday-to-Friday template: 8:00-17:00 with a half-hour break at 12:00,
// 8:00-14:00 on a shortened day.
vix::TBOID TemplateID() {
  static vix::TBOID id = [] {
    test::DmSession s(Db().params().database);
    auto t = test::NewTemplate(*s.dm, QStringLiteral("Viis päeva"), 120, 5, kWeekdays);
    TTyypGrOptions normal = kWeekdays;
    normal.insert(tgoPyhadel);
    for (int d = 1; d <= 5; ++d) {
      test::NewGrItem(*s.dm, t, d, 240, 30, 201, normal, test::NewGrItem(*s.dm, t, d, 480, 540, 200, normal));
      test::NewGrItem(*s.dm, t, d, 480, 360, 200, TTyypGrOptions{tgoLyhendatud});
    }
    t->Save();
    return t->GetID();
  }();
  return id;
}

// Rows written per contract (shifts and breaks), to show both benchmarks write the same.
double RowsPerContract() {
  return Db().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Graafik WHERE Tooleping BETWEEN :A AND :B"),
                       {{u"A", kFirstID}, {u"B", kFirstID + kContracts - 1}}) /
         static_cast<double>(kContracts);
}

void ClearMonth() {
  Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Tooleping BETWEEN :A AND :B AND Parent IS NULL"),
               {{u"A", kFirstID}, {u"B", kFirstID + kContracts - 1}});
  Db().execute(QStringLiteral("DELETE FROM TAB_ToolepinguReziim"));
}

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
