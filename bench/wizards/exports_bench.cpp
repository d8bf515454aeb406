// The exports' writers, every cache emptied before each run:
//   - BM_KuuSummadFile: the monthly-sums file of the month benchmarks' 1000 annexes (20 as
//     a test) for March 2024 (the annexes given exact hours, a Monday-to-Friday norm of 8
//     hours and overtime periods of 3 months), written to a file; BM_KuuSummadSums computes
//     the same sums (the calculated variables, the period overtime, the combination trees
//     and their sums, the absences) without writing. Goal: the first under 1.3x the second.
//   - BM_TooHStructFile: the structured worked hours of 200 contracts (10 as a test) with
//     about 22 items each in March over the levels subunit, pay type and weekday (50
//     lines), written to a file; BM_TooHStructVariable1 computes calculated variable 1 once
//     per contract over the range. Goal: the first under 3x the second.
#include <benchmark/benchmark.h>

#include <QDir>

#include "exchange/kuusummad.h"
#include "exchange/toohstruct.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/ids.h"
#include "model/sysbo.h"
#include "opf/progress.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/bogritem.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/filtertl2blr.h"
#include "schedule/matchers.h"
#include "support/annexrows.h"
#include "support/annexsession.h"
#include "support/monthdb.h"
#include "support/seed.h"
#include "support/size.h"
#include "support/testdb.h"

using namespace qor;

namespace {

// Both ends belong to the range: the seeding loop below runs to kLast itself, so a month here is
// 31 days.
const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1), kLast = vix::lib::EncodeDate(2024, 3, 31);

// The month database with methods, norms and periods given to every annex.
bench::AnnexSession& MonthS() {
  // The lambda runs on the first call only, so the seed and the inserts with fixed UIDs are
  // executed once however often the benchmarks are started. The session is never deleted and lives
  // until the process ends.
  static bench::AnnexSession* s = [] {
    vix::test::TestDatabase& db = bench::MonthDatabase();
    // The seed is cut at every semicolon because each statement is executed by itself. A semicolon
    // inside a quoted text of the seed would therefore break it; blank pieces, such as the one
    // after the last statement, are skipped.
    for (const QString& sql : QString::fromUtf8(test::kDayAndNightHoursSeed).split(u';', Qt::SkipEmptyParts))
      if (!sql.trimmed().isEmpty()) db.execute(sql.trimmed());
    db.execute(QStringLiteral("INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'K')"));
    db.execute(
        QStringLiteral("INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) "
                       "VALUES (330, 'E-R', 300, 2, 'T', 'F', 28)"));
    // No WHERE, so every annex gets the same terms. NormPH is in minutes: 480 is the 8-hour day.
    // This has to stay before the session is made below, so that the session reads annexes that
    // already have their methods.
    db.execute(
        QStringLiteral("UPDATE TAB_ToolepLisa SET THMeetod = 701, NHMeetod = 330, NormPH = 480, Koormus = 1, "
                       "YHPeriood = 3, YHPAlgKuu = 1"));
    return new bench::AnnexSession(db.params().database, bench::kMonthFirstID, bench::MonthAnnexes());
  }();
  return *s;
}

// Called with the timing paused. Only these five classes are refreshed, so a benchmark that comes
// to depend on the data of another class needs its id added here to start cold.
void Cold(bench::AnnexSession& s) {
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa, cid::IBOTooliik, cid::IBOGraafikuItem})
    s.dm->RefreshClass(vix::opf::BOClassGUID(id));
}

void BM_KuuSummadFile(benchmark::State& state) {
  bench::AnnexSession& s = MonthS();
  // The mask sets the lowest 21 bits (2097151), one for each contract data field the rights can
  // name.
  const TUserRights rights(true, 0x7F, 0, TToolepinguAndmevaljad((1U << 21) - 1));
  auto user = std::dynamic_pointer_cast<TBOSysUser>(s.dm->GetCurrentUser());
  // Made once outside the loop, so making the folder is not timed and each run writes to the same
  // path.
  vix::test::TempDir dir;
  qint64 size = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    state.ResumeTiming();
    // Made inside the timing, so its own preparation counts as part of the export. It takes the
    // month before the year, the reverse of the GetKuu... calls below.
    TXMLExporterKuuSummad exporter(*s.dm, user, rights, nullptr, 3, 2024);
    for (const IBOToolepinguLisa& lisa : s.annexes) exporter.AddBO(lisa);
    exporter.ExportToFile(dir.file(QStringLiteral("kuu.xml")));
    size = QFileInfo(dir.file(QStringLiteral("kuu.xml"))).size();
  }
  state.counters["bytes"] = double(size);
}
// Wall-clock time is what counts, since waiting for the disk or the database would not show in the
// CPU time of this thread.
BENCHMARK(BM_KuuSummadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writer's computations alone, in its order.
void BM_KuuSummadSums(benchmark::State& state) {
  bench::AnnexSession& s = MonthS();
  // Returns a new TCalcVariable at each call; the loop calls it after Cold, so no variable carries
  // results over from an earlier run.
  const auto variable = [&](int id) { return TCalcVariable(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, id)); };
  const auto klass = [](TTegevuseLiik liik) { return std::make_shared<TTooliigiKlassFilter>(liik); };
  // CreateOR joins two matchers at a time, hence the nesting: any one of the four activity classes
  // is enough. It is built once, untimed, and must outlive the loop, which passes it on as a raw
  // pointer.
  const ITootajaFilterMatcherPtr absences =
      TTootajaFilterEngine::CreateOR(TTootajaFilterEngine::CreateOR(klass(tlPuhkus), klass(tlHaigus)),
                                     TTootajaFilterEngine::CreateOR(klass(tlPeatatud), klass(tlPuudumine)));
  const TOrderOfGrAnalyysLevels levels{gaiAllyksus, gaiTasuliik, gaiAnalyytika};
  std::int64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    state.ResumeTiming();
    TCalcVariable norm = variable(2), kuuYleH = variable(3), saldoKA = variable(4), saldoKL = variable(5),
                  plaan = variable(9), tooH = variable(1), luusH = variable(7), pyhaH = variable(8),
                  lisaTasu = variable(10);
    // The three lists go from annex to contract to person, and the order matters: each list is
    // filled by following a reference held by the objects loaded just before it.
    auto annexes = std::make_shared<vix::opf::TBOList>(TBOToolepinguLisa::StaticClass().GUID());
    for (const IBOToolepinguLisa& lisa : s.annexes) annexes->AddBO(lisa);
    s.dm->LoadBOData(annexes);
    auto lepingud = std::make_shared<vix::opf::TBOList>(TBOTooleping::StaticClass().GUID());
    for (const IBOToolepinguLisa& lisa : s.annexes) lepingud->AddBO(lisa->Tooleping());
    s.dm->LoadBOData(lepingud);
    auto isikud = std::make_shared<vix::opf::TBOList>(TBOIsik::StaticClass().GUID());
    for (const IBOToolepinguLisa& lisa : s.annexes) isikud->AddBO(lisa->Tooleping()->Isik());
    s.dm->LoadBOData(isikud);
    // Reads the month for all annexes together, before the loop below asks for it annex by annex.
    TBOToolepinguLisa::ReadAhead(s.annexes, kFirst, kLast);
    for (const IBOToolepinguLisa& lisa : s.annexes) {
      TBOTooleping& leping = *lisa->Tooleping();
      const auto tree = lisa->GetAnalyytikaKombinatsioonid(kFirst, kLast, levels, nullptr);
      tree->NormalizeItems();
      tree->ForEach(akfLeaves, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& leaf) {
        const ITootajaFilterMatcherPtr matcher = leaf->GetMatcher();
        // The list holds pointers, so the same three variables serve every leaf instead of being
        // copied for each. A variable with no hours for a leaf gives null and adds nothing.
        for (TCalcVariable* calc : {&tooH, &luusH, &pyhaH})
          if (const ITootunnid t = calc->GetElemendiTundideSumma(*lisa, kFirst, kLast, matcher)) total += t->GetKokku();
      });
      const auto extra = lisa->GetLisatasuKombinatsioonid(kFirst, kLast, levels, nullptr);
      extra->NormalizeItems();
      extra->ForEach(akfLeaves, [&](const IBaseAnalyytikaKombinatsiooniElementPtr& leaf) {
        if (const auto sum = lisaTasu.GetLisatasudeSummad(*lisa, kFirst, kLast, leaf->GetMatcher()))
          total += sum->GetMinutidKokku();
      });
      // The two balances are added only when the contract has period overtime for March; otherwise
      // all three are left out.
      if (const IPerioodiYletunnid per = leping.GetPerioodiYletunnid(2024, 3)) {
        total += per->GetYletundeKokku() + saldoKA.GetKuuValue(leping, 2024, 3) + saldoKL.GetKuuValue(leping, 2024, 3);
      }
      if (const INormtunnid n = norm.GetKuuNormiInfo(leping, 2024, 3)) total += n->GetNormtunnid();
      if (const ITootunnid p = plaan.GetKuuTundideSumma(leping, 2024, 3)) total += p->GetKokku();
      if (const IYletunnid y = kuuYleH.GetKuuYletundideInfo(leping, 2024, 3)) total += y->GetYletundeKokku();
      if (const auto items = leping.GetGraafik(kFirst, kLast, absences.get())) total += items->GetCount();
    }
  }
  // Once after the loop is enough: total grows through all runs, so none of their work can be
  // dropped as unused.
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_KuuSummadSums)->Unit(benchmark::kMillisecond)->UseRealTime();

// -- Structured worked hours ----------------------------------------------------------------

int StructContracts() { return bench::Sized(200, 10); }
// The contracts take consecutive IDs from here, 5000 to 5199 in a full run, because the session is
// given just the first ID and a count.
constexpr int kStructFirstID = 5000;

// Contracts from 5000, each with an annex of exact hours and a shift on every weekday of
// March 2024 (8:00 for 8 hours) in one of 5 subunits with one of 2 pay types by its day.
vix::test::TestDatabase& StructDatabase() {
  static vix::test::TestDatabase db(
      {QString::fromUtf8(test::kDayAndNightHoursSeed) +
       QStringLiteral(
           "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
           "INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (120, 'Põhipalk', 'P1', 'F');\n"
           "INSERT INTO TAB_Tasuliik (UID, Name, ExtID, Yletunnid) VALUES (121, 'Öötasu', 'P2', 'F');\n"
           "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (100, 'Üks', 'Y1');\n"
           "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (101, 'Kaks', 'Y2');\n"
           "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (102, 'Kolm', 'Y3');\n"
           "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (103, 'Neli', 'Y4');\n"
           "INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (104, 'Viis', 'Y5');\n")});
  // The rows need the finished database object, so they are added in a separate step that this
  // flag limits to the first call.
  static bool filled = false;
  if (!filled) {
    filled = true;
    vix::fb::Transaction tr(db.attachment());
    // The two texts are spliced into the annex insert as an extra column and its value, so each
    // starts with a comma and they must match in number.
    bench::AnnexRows annexes(tr, QStringLiteral(", THMeetod"), QStringLiteral(", 701"));
    vix::fb::Statement shift(tr, QStringLiteral("INSERT INTO TAB_Graafik(Tooleping, Kuupaev, AlgMinut, Kestus, "
                                                "Tooliik, Allyksus, Tasuliik) VALUES(:T, :K, 480, 480, 200, :Y, :P)"));
    for (int c = 0; c < StructContracts(); ++c) {
      const int id = kStructFirstID + c;
      annexes.add(id, vix::lib::EncodeDate(2024, 1, 1));
      for (vix::TIntDate d = kFirst; d <= kLast; ++d) {
        // Days 6 and 7 are the weekend. March 2024 starts on a Friday, which leaves 21 shifts per
        // contract.
        if (vix::lib::DayOfTheWeek(d) > 5) continue;
        shift.setInt(u"T", id);
        shift.setInt(u"K", d);
        // Moves on one subunit a day. Day numbers put Monday 4 March at 45355, so contract 0 gets
        // 100 that day and 104 on Friday: a working week visits all five.
        shift.setInt(u"Y", 100 + (c + d) % 5);
        // d / 7 changes on Saturdays, so a contract keeps one pay type for a whole working week:
        // contract 0 has 121 on 4-8 March and 120 on 11-15 March, its neighbour the reverse. With
        // the line above, ten consecutive contracts cover all 5 x 2 pairs on each weekday, so even
        // the small size gives 50 lines.
        shift.setInt(u"P", 120 + (c + d / 7) % 2);
        shift.execute();
      }
    }
    tr.commit();
  }
  return db;
}

bench::AnnexSession& StructS() {
  // The arguments are evaluated first, so the shifts are committed before the session opens.
  static bench::AnnexSession s(StructDatabase().params().database, kStructFirstID, StructContracts());
  return s;
}

// Keeps the order of the annexes. The callers run it before their loop, so collecting the
// contracts is not timed.
std::vector<IBOTooleping> StructContractsOf(bench::AnnexSession& s) {
  std::vector<IBOTooleping> lepingud;
  for (const IBOToolepinguLisa& lisa : s.annexes) lepingud.push_back(lisa->Tooleping());
  return lepingud;
}

void BM_TooHStructFile(benchmark::State& state) {
  bench::AnnexSession& s = StructS();
  const TUserRights rights(true, 0x7F, 0, TToolepinguAndmevaljad((1U << 21) - 1));
  const std::vector<IBOTooleping> lepingud = StructContractsOf(s);
  vix::test::TempDir dir;
  int lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    state.ResumeTiming();
    TTooHStructExport exporter(
        *s.dm, rights, kFirst, kLast,
        TTooHStructSeaded{{gaiKuluYksus, gaiTasuliik, gaiNadalapaev}, u',', LevelValueFormat(true, true), 65001});
    vix::opf::TLogProgress progress;
    exporter.Export(lepingud, dir.file(QStringLiteral("s.csv")), progress);
    // The progress is stepped once per contract and once per line, so taking off the contracts
    // leaves the lines: 250 steps for 200 contracts mean 50.
    lines = progress.Steps() - int(lepingud.size());
  }
  state.counters["lines"] = lines;
}
BENCHMARK(BM_TooHStructFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TooHStructVariable1(benchmark::State& state) {
  bench::AnnexSession& s = StructS();
  const std::vector<IBOTooleping> lepingud = StructContractsOf(s);
  std::int64_t total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Cold(s);
    state.ResumeTiming();
    // Made anew after Cold in each run, like the exporter it is compared with, so both pay for
    // their own setup.
    TCalcVariable tooH(vix::opf::GetBOOf<TBOCalcVar>(*s.dm, TootunnidCalcVarId));
    // One call per contract over the whole range, with no split by level: the least work that the
    // export could need.
    for (const IBOTooleping& leping : lepingud) total += tooH.GetValue(*leping, kFirst, kLast);
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_TooHStructVariable1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
