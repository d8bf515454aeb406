// The working-time test report over the 1000 annexes of the month database (bench/support/
// monthdb.h) for March 2024: five contract fields on two lines, 31 shaded day columns and
// the sums worked hours by hour kind, norm hours and item count, from Execute to the
// finished bytes, against loading the same annexes' months together (BM_LoadTogetherMonth)
// in the same run. Both start cold: the report on a new session each iteration (made
// untimed), the load with the item cache emptied. Counters: the report's size and the
// statements it ran.
#include <benchmark/benchmark.h>

#include "lib/intdate.h"
#include "model/sysbo.h"
#include "model/useroptions.h"
#include "reports/tlrowsreport.h"
#include "schedule/kuugraafik.h"
#include "support/annexsession.h"
#include "support/monthdb.h"
#include "support/seed.h"

using namespace qor;

namespace {

const int kAnnexes = bench::MonthAnnexes();
const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);

// The month database with hour kinds, a work-hours and a norm-hours method given to every
// annex, and the variables 1020 norm and 1021 items.
vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase& db = [] {
    vix::test::TestDatabase& d = bench::MonthDatabase();
    for (const QString& sql : QString::fromUtf8(test::kDayAndNightHoursSeed).split(u';'))
      if (!sql.trimmed().isEmpty()) d.execute(sql);
    d.execute(QStringLiteral("INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Test')"));
    d.execute(
        QStringLiteral("INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
                       "VALUES (330, 'E-R', 300, 2, 'T', 'F', 28)"));
    d.execute(
        QStringLiteral("UPDATE TAB_ToolepLisa SET THMeetod = 701, NHMeetod = 330, NormPH = 480, Koormus = 1, "
                       "YHPeriood = 1, YHPAlgKuu = 1"));
    d.execute(QStringLiteral(
        "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1020, 'Norm', 4, 0, 'cvsGraafik')"));
    d.execute(QStringLiteral(
        "INSERT INTO TAB_CalcVar (UID, Name, VarType, Flags, Source) VALUES (1021, 'Elemendid', 1, 0, 'cvsGraafik')"));
    return std::ref(d);
  }();
  return db;
}

vix::opf::IAnyBOList Rows(const bench::AnnexSession& s) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  for (const IBOToolepinguLisa& annex : s.annexes) list->Add(annex);
  return list;
}

void BM_TLRowsReport(benchmark::State& state) {
  std::int64_t bytes = 0;
  vix::fb::Attachment::Counts used;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<bench::AnnexSession>(Db().params().database, bench::kMonthFirstID, kAnnexes);
    dynamic_cast<TBOSysUser&>(*s->dm->GetCurrentUser()).Options().SetGrNVBC(0x00D0E0FF);
    const QString fields = QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID,coltLepAlates,coltLepKuni");
    test::TLRowsRun run(*s->dm, Rows(*s), kFirst, kLast, test::TLRowsDefinition(fields, true));
    run.report->Sums = QStringLiteral("1,1020,1021");
    const vix::fb::Attachment::Counts before = s->dm->GetDatabase().counts();
    state.ResumeTiming();
    run.Execute();
    bytes = run.report->SaveToBytes().size();
    state.PauseTiming();
    used = s->dm->GetDatabase().counts() - before;
    run.report.reset();
    s.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = double(bytes);
  state.counters["executes"] = double(used.executes);
  state.counters["annex"] = benchmark::Counter(
      static_cast<double>(kAnnexes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TLRowsReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The months of all annexes loaded together, the item cache emptied first (untimed).
void BM_LoadTogetherMonth(benchmark::State& state) {
  static bench::AnnexSession s(Db().params().database, bench::kMonthFirstID, kAnnexes);
  for (auto _ : state) {
    state.PauseTiming();
    s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    state.ResumeTiming();
    benchmark::DoNotOptimize(TLepingulisaKuuGrItems::CreateForMonths(s.annexes, 2024, 3).size());
  }
  state.counters["annex"] = benchmark::Counter(
      static_cast<double>(kAnnexes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadTogetherMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
