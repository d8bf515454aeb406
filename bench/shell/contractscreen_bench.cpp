// The contract screen of a contract with 20 years of fixed-norm annexes (2007..2026, one
// annex a year), offscreen, against one month's norm of the same contract (BM_MonthNorm, in
// the same run): opening the screen until its first paint, and on to its norm tab, every
// cache emptied first; the norm tab computes the months of the current year only (goal:
// under 20x the month's norm).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTabBar>
#include <QTreeWidget>

#include "dm/dm.h"
#include "lib/intdate.h"
#include "model/ids.h"
#include "opf/guid.h"
#include "schedule/botooleping.h"
#include "schedule/normtunnid.h"
#include "shell/base/appcontext.h"
#include "shell/people/dlgtoolepingekr.h"
#include "support/dmsession.h"
#include "support/size.h"
#include "support/testdb.h"
#include "support/widgetbench.h"

using namespace qor;

namespace {

constexpr int kContract = 500;

vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db([] {
    QString sql = QStringLiteral(
        "INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Eesti');\n"
        "INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
        "VALUES (313, 'Fikseeritud', 300, 3, 'F', 'F', 28);\n"
        "INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (700, 'Täpne', 1, 'F');\n"
        "INSERT INTO TAB_Isik (UID, Eesnimi, Perenimi) VALUES (400, 'Mari', 'Maasikas');\n");
    const int first = bench::Sized(2007, 2024);
    sql += QStringLiteral("INSERT INTO TAB_Tooleping (UID, Isik, Alates) VALUES (500, 400, %1);\n")
               .arg(vix::lib::EncodeDate(first, 1, 1));
    for (int y = first; y <= 2026; ++y)
      sql += QStringLiteral(
                 "INSERT INTO TAB_ToolepLisa (UID, Tooleping, THMeetod, Alates, Kuni, NHMeetod, NormPH, Koormus, "
                 "YHPeriood, YHPAlgKuu) VALUES (%1, 500, 700, %2, %3, 313, 9600, 1, 1, 1);\n")
                 .arg(1000 + y)
                 .arg(vix::lib::EncodeDate(y, 1, 1))
                 .arg(y == 2026 ? QStringLiteral("NULL") : QString::number(vix::lib::EncodeDate(y, 12, 31)));
    return QStringList{sql};
  }());
  return db;
}

test::DmSession& S() {
  static test::DmSession s(Db().params().database);
  return s;
}

void Cold() {
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa, cid::IBONormtundideMeetod})
    S().dm->RefreshClass(vix::opf::BOClassGUID(id));
}

IBOTooleping Contract() { return vix::opf::GetBOOf<TBOTooleping>(*S().dm, kContract); }

void BM_MonthNorm(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Cold();
    const IBOTooleping contract = Contract();
    state.ResumeTiming();
    benchmark::DoNotOptimize(
        contract->GetNormtooaeg(vix::lib::EncodeDate(2026, 6, 1), vix::lib::EncodeDate(2026, 6, 30)));
  }
}
BENCHMARK(BM_MonthNorm)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opens the screen until the first paint of its list on the annex tab (arg 0), or goes on
// to the norm tab until its list is painted (arg 1).
void BM_OpenNormTab(benchmark::State& state) {
  TAppContext context;
  TSessionContext session;
  const TSessionScope sessionScope(session);
  session.DataManager = S().dm;
  context.Today = [] { return vix::lib::EncodeDate(2026, 6, 15); };
  TAppContextScope scope(context);
  int months = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold();
    const IBOTooleping contract = Contract();
    qor::bench::PaintWatch watch;
    state.ResumeTiming();
    TFDlgToolepingEkrWnd dialog(contract);
    dialog.VTList->viewport()->installEventFilter(&watch);
    dialog.show();
    while (!dialog.IsInitialized() || dialog.TabCntrlAlamObj->count() < 2 || !watch.painted)
      QCoreApplication::processEvents();
    if (state.range(0) == 1) {
      watch.painted = false;
      dialog.TabCntrlAlamObj->setCurrentIndex(1);
      while (!watch.painted) QCoreApplication::processEvents();
    }
    months = dialog.Model().NormTree().ComputedMonths();
    state.PauseTiming();
    dialog.hide();
    state.ResumeTiming();
  }
  state.counters["months"] = months;
}
BENCHMARK(BM_OpenNormTab)->ArgName("normtab")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qor::bench::RunOffscreenBenchmarks(argc, argv); }
