#pragma once
// The report benchmarks' database, used by every PDF report benchmark: 1000 persons (20 when
// run as a test), each with a contract and an annex of the same identity (1000..1999) from 1
// January 2024, annex i in subunit "Y001".."Y100" (i mod 100), counting hours by the exact
// method of the day-and-night seed (701), a fixed norm of 160:00 a month (method 330,
// nhmFix) and three-month overtime periods from January. January to April 2024 hold about
// 25 shifts a month each: "Päev" (P, tlVahetus) 8:00-17:00 with a 30-minute "Paus" (tlToo,
// no hours) inside, every fifth an "Öö" (Ö) 22:00-6:00; the annexes' days are shifted by
// their identity. A saved plan "Suvi" (plan name 150) of March for every other contract,
// its first shift starting an hour later; four special days in March; a grouping (70) of
// four sub-groups of 250 annexes (a quarter each when smaller); a saved filter "Kõik" (80)
// of all annexes; the seeded sums (1 worked hours, 2 norm, 3 month overtime ...). Made and
// filled on the first call, once per program. Later report benchmarks add their rows with their own functions here:
// ReportExtraPays (the extra-pay reports), ReportSecondShift (the hours-structure reports),
// ReportRestrictions (the restriction reports and the registers).
// ReportPayTypes (the worked-hours table).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <functional>
#include <initializer_list>
#include <vector>

#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "opf/dm.h"
#include "schedule/bogritem.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "support/annexrows.h"
#include "support/annexsession.h"
#include "support/reportrun.h"
#include "support/seed.h"
#include "support/size.h"
#include "support/testdb.h"

namespace qor::bench {

inline int ReportAnnexes() { return Sized(1000, 20); }
inline constexpr int kReportFirstID = 1000;
inline constexpr int kReportPaev = 200, kReportOo = 201, kReportPaus = 202;
inline constexpr int kReportSuvi = 150, kReportGrouping = 70, kReportFilter = 80;
inline constexpr int kReportTooH = 1, kReportNormH = 2, kReportKuuYleH = 3;

inline vix::test::TestDatabase& ReportDatabase() {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), QStringLiteral(R"sql(
INSERT INTO TAB_Kalender (UID, Name) VALUES (300, 'Eesti');
INSERT INTO TAB_NrmHMeetod (UID, Name, Kalender, Tyyp, LyhMode, LyhMaxTH, PPuhkusP) VALUES (330, 'Fikseeritud', 300, 3, 'F', 'F', 28);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (200, 'Päev', 'P', 7, 'F', 'T', 'F', 480, 540);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) VALUES (201, 'Öö', 'Ö', 7, 'F', 'T', 'F', 1320, 480);
INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH) VALUES (202, 'Paus', 'PS', 0, 'F', 'F', 'F');
INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (150, 'Suvi');
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (60, 'Naistepäev', 45359);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (61, 'Emakeelepäev', 45366);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (62, 'Suur reede', 45380);
INSERT INTO TAB_Eripaev (UID, Name, Kuupaev) VALUES (63, 'Lihavõtted', 45382);
INSERT INTO TAB_Grupp (UID, Owner, Name) VALUES (70, 1, 'Neljandikud');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (71, 70, 'Esimene');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (72, 70, 'Teine');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (73, 70, 'Kolmas');
INSERT INTO TAB_GruppSub (UID, Grupp, Name) VALUES (74, 70, 'Neljas');
INSERT INTO TAB_Filter (UID, Name, BOClass, IsStatic) VALUES (80, 'Kõik', 3, 'F');
)sql")});
  static bool filled = false;
  if (filled) return db;
  filled = true;
  const int count = ReportAnnexes();
  vix::fb::Transaction tr(db.attachment());
  vix::fb::Statement subunit(tr, QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name, ExtID) VALUES (:U, :N, :N)"));
  for (int k = 0; k < 100; ++k) {
    subunit.setInt(u"U", 100 + k);
    subunit.setText(u"N", QStringLiteral("Y%1").arg(k + 1, 3, 10, QLatin1Char('0')));
    subunit.execute();
  }
  AnnexRows annexes(tr, QStringLiteral(", Allyksus, THMeetod, NHMeetod, NormPH, Koormus, YHPeriood, YHPAlgKuu"),
                    QStringLiteral(", :S, 701, 330, 9600, 1, 3, 1"));
  vix::fb::Statement shift(tr, QStringLiteral("INSERT INTO TAB_Graafik (Tooleping, Kuupaev, AlgMinut, Kestus, Tooliik) "
                                              "VALUES (:T, :K, :A, :L, :W) RETURNING UID"));
  vix::fb::Statement pause(tr, QStringLiteral("INSERT INTO TAB_Graafik (Parent, Tooleping, Kuupaev, AlgMinut, Kestus, "
                                              "Tooliik) VALUES (:P, :T, :K, 240, 30, 202)"));
  vix::fb::Statement plan(tr, QStringLiteral("INSERT INTO TAB_GrSnapshot (Name, Aasta, Kuu, Tooleping, Olek, Loodud) "
                                             "VALUES (150, 2024, 3, :T, 2, '2024-02-20 10:00') RETURNING UID"));
  vix::fb::Statement planShift(tr, QStringLiteral("INSERT INTO TAB_GrSSGraafik (GrSShot, Kuupaev, AlgMinut, Kestus, "
                                                  "Tooliik) VALUES (:S, :K, :A, :L, :W) RETURNING UID"));
  vix::fb::Statement planPause(tr, QStringLiteral("INSERT INTO TAB_GrSSGraafik (GrSShot, Parent, Kuupaev, AlgMinut, "
                                                  "Kestus, Tooliik) VALUES (:S, :P, :K, 240, 30, 202)"));
  vix::fb::Statement member(tr, QStringLiteral("INSERT INTO TAB_GruppItem (Grupp, LepLisa) VALUES (:G, :L)"));
  for (int a = 0; a < count; ++a) {
    const int id = kReportFirstID + a;
    annexes.annex().setInt(u"S", 100 + id % 100);
    annexes.add(id, vix::lib::EncodeDate(2024, 1, 1));
    member.setInt(u"G", 71 + a * 4 / count);
    member.setInt(u"L", id);
    member.execute();
    int snapshot = 0;
    if (a % 2 == 0) {
      plan.setInt(u"T", id);
      plan.execute();
      snapshot = plan.asInt(0);
    }
    for (int month = 1; month <= 4; ++month) {
      const vix::TIntDate first = vix::lib::EncodeDate(2024, month, 1);
      for (int d = 0; d < 25; ++d) {
        const bool night = d % 5 == 4;
        const vix::TIntDate day = first + d + (a % 6);
        shift.setInt(u"T", id);
        shift.setInt(u"K", day);
        shift.setInt(u"A", night ? 22 * 60 : 8 * 60);
        shift.setInt(u"L", night ? 480 : 540);
        shift.setInt(u"W", night ? kReportOo : kReportPaev);
        shift.execute();
        if (!night) {
          pause.setInt(u"P", shift.asInt(0));
          pause.setInt(u"T", id);
          pause.setInt(u"K", day);
          pause.execute();
        }
        if (month != 3 || !snapshot || vix::lib::MonthOf(day) != 3) continue;
        // The plan: the same shifts, the first an hour later.
        planShift.setInt(u"S", snapshot);
        planShift.setInt(u"K", day);
        planShift.setInt(u"A", (night ? 22 * 60 : 8 * 60) + (d == 0 ? 60 : 0));
        planShift.setInt(u"L", night ? 480 : 540);
        planShift.setInt(u"W", night ? kReportOo : kReportPaev);
        planShift.execute();
        if (night) continue;
        planPause.setInt(u"S", snapshot);
        planPause.setInt(u"P", planShift.asInt(0));
        planPause.setInt(u"K", day);
        planPause.execute();
      }
    }
  }
  tr.commit();
  return db;
}

// Runs `statements` (UTF-8 SQL) in turn in `tr`.
inline void ExecuteAll(vix::fb::Transaction& tr, std::initializer_list<const char*> statements) {
  for (const char* sql : statements) {
    vix::fb::Statement st(tr, QString::fromUtf8(sql));
    st.execute();
  }
}

// The extra pays of the report benchmarks' database, added on the first call: ten kinds
// "LT01".."LT10" (identities 600..609, their codes the same) and two extra pays per annex and
// month of January to April 2024, the first of each month carrying the annex's subunit, the
// second none; kinds, days, amounts and minutes vary with the annex and the month.
inline constexpr int kReportFirstKind = 600, kReportKinds = 10;
inline void ReportExtraPays() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = ReportDatabase();
  vix::fb::Transaction tr(db.attachment());
  vix::fb::Statement kind(tr, QStringLiteral("INSERT INTO TAB_LisatasuLiik (UID, Name, ExtID) VALUES (:U, :N, :N)"));
  for (int k = 0; k < kReportKinds; ++k) {
    kind.setInt(u"U", kReportFirstKind + k);
    kind.setText(u"N", QStringLiteral("LT%1").arg(k + 1, 2, 10, QLatin1Char('0')));
    kind.execute();
  }
  vix::fb::Statement pay(tr, QStringLiteral("INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, Allyksus, TooH, "
                                            "Summa) VALUES (:T, :K, :L, :S, :H, :M)"));
  vix::fb::Statement payWithout(tr, QStringLiteral("INSERT INTO TAB_Lisatasu (Tooleping, Kuupaev, Lisatasu, TooH, "
                                                   "Summa) VALUES (:T, :K, :L, :H, :M)"));
  for (int a = 0; a < ReportAnnexes(); ++a) {
    const int id = kReportFirstID + a;
    for (int month = 1; month <= 4; ++month) {
      const vix::TIntDate first = vix::lib::EncodeDate(2024, month, 1);
      for (int j = 0; j < 2; ++j) {
        vix::fb::Statement& st = j == 0 ? pay : payWithout;
        st.setInt(u"T", id);
        st.setInt(u"K", first + (a * 7 + j * 11 + month) % 28);
        st.setInt(u"L", kReportFirstKind + (a + month * 3 + j * 5) % kReportKinds);
        if (j == 0) st.setInt(u"S", 100 + id % 100);
        st.setInt(u"H", 30 * ((a + j) % 5));
        st.setCurrency(u"M", vix::Currency{(5 + (a + month) % 20) * 10000 + (a * 25) % 100 * 100});
        st.execute();
      }
    }
  }
  tr.commit();
}

// The hours-structure reports' rows, added on the first call: a second shift type "Õhtu"
// (203, Õ, 14:00-22:00) in place of every third day shift of January to April (its pause
// stays inside it), and the sum 1008 "Vahetused" (VH, cvkRootCount of the items whose work
// type gives hours).
inline constexpr int kReportOhtu = 203, kReportVahetused = 1008;
inline void ReportSecondShift() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = ReportDatabase();
  vix::fb::Transaction tr(db.attachment());
  ExecuteAll(
      tr, {"INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, AlgMinut, Kestus) "
           "VALUES (203, 'Õhtu', 'Õ', 7, 'F', 'T', 'F', 840, 480)",
           "UPDATE TAB_Graafik SET Tooliik = 203, AlgMinut = 840, Kestus = 480 "
           "WHERE Tooliik = 200 AND Parent IS NULL AND MOD(UID, 3) = 0",
           "INSERT INTO TAB_CalcVar (UID, Name, ExtID, VarType, Flags, Source, BLR) VALUES (1008, 'Vahetused', 'VH', "
           "2, 0, 'cvsGraafik', x'03010000000100000000030001000000041601')"});
  tr.commit();
}

// The restriction reports' and the registers' rows of the report benchmarks' database,
// added on the first call: restriction 1700 "Piirang" (reference period of 3 months, 7 days,
// 40:00; continuous work 6:00 with breaks of 0:30, daily rest 11:00, weekly rest 36:00) on
// every annex, and 1000 work types "T0001".."T1000" (identities 3000..3999, their codes the
// same) of the nine kinds in turn, the shifts among them from 6:00 for 8:00.
inline constexpr int kReportPiirang = 1700, kReportFirstWorkType = 3000, kReportWorkTypes = 1000;
inline void ReportRestrictions() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = ReportDatabase();
  vix::fb::Transaction tr(db.attachment());
  ExecuteAll(tr, {"INSERT INTO TAB_Piirangud (UID, Name, PerAvTooH, PerAvPer, PerAvLen, MaxPidevTH, MaxPidevPL, "
                  "Paus24h, Paus7d) VALUES (1700, 'Piirang', 2400, 3, 7, 360, 30, 660, 2160)",
                  "UPDATE TAB_ToolepLisa SET Piirang = 1700"});
  vix::fb::Statement type(tr, QStringLiteral("INSERT INTO TAB_Tooliik (UID, Name, Tahis, Liik, SysToo, TooH, NegNH, "
                                             "AlgMinut, Kestus) VALUES (:U, :N, :N, :L, 'F', 'T', 'F', :A, :K)"));
  for (int k = 0; k < kReportWorkTypes; ++k) {
    const int kind = k % 9;
    type.setInt(u"U", kReportFirstWorkType + k);
    type.setText(u"N", QStringLiteral("T%1").arg(k + 1, 4, 10, QLatin1Char('0')));
    type.setInt(u"L", kind);
    type.setInt(u"A", kind == 7 ? 360 : -1);
    type.setInt(u"K", kind == 7 ? 480 : 0);
    type.execute();
  }
  tr.commit();
}

// The pay type of the worked-hours table, added on the first call: "Lisatöö" (LT, 160) on
// every second shift of January to April (the shifts of even identity).
inline constexpr int kReportLisatoo = 160;
inline void ReportPayTypes() {
  static bool added = false;
  if (added) return;
  added = true;
  vix::test::TestDatabase& db = ReportDatabase();
  vix::fb::Transaction tr(db.attachment());
  ExecuteAll(tr, {"UPDATE OR INSERT INTO TAB_Tasuliik (UID, Name, ExtID) VALUES (160, 'Lisatöö', 'LT') "
                  "MATCHING (UID)",
                  "UPDATE TAB_Graafik SET Tasuliik = 160 WHERE Parent IS NULL AND MOD(UID, 2) = 0"});
  tr.commit();
}

// A session holding the benchmark's annexes.
inline AnnexSession ReportSession() {
  return AnnexSession(ReportDatabase().params().database, kReportFirstID, ReportAnnexes());
}

// The contracts of the session's annexes (the same identities), known by identity only, as
// a launch hands them to a report.
inline std::vector<IBOTooleping> ReportContracts(AnnexSession& s) {
  std::vector<IBOTooleping> contracts;
  for (const IBOToolepinguLisa& annex : s.annexes)
    contracts.push_back(vix::opf::GetBOOf<TBOTooleping>(*s.dm, annex->GetID()));
  return contracts;
}

// `contracts` as a list (a contract report's rows).
inline vix::opf::IAnyBOList ContractList(const std::vector<IBOTooleping>& contracts) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (const IBOTooleping& contract : contracts) list->Add(contract);
  return list;
}

// The data a report reads cold: the schedule items and the annexes' month caches dropped.
inline void MakeCold(AnnexSession& s) {
  s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
  for (const IBOToolepinguLisa& annex : s.annexes) annex->ResetCache(0, 0);
}

// The session's annexes as a list (the query's rows).
inline vix::opf::IAnyBOList ReportRows(const AnnexSession& s) {
  auto list = std::make_shared<vix::opf::TBaseBOList<TBOToolepinguLisa>>();
  for (const IBOToolepinguLisa& annex : s.annexes) list->Add(annex);
  return list;
}

// One timed run of a report over the session `s`: the run set up untimed (`setup`: its
// parameters, window and rows; the period March 2024, the rows the session's annexes), then
// Execute to the finished bytes timed; the pages, bytes and the statements and transactions
// of the timed part into the last four arguments.
inline void TimeReportOnce(benchmark::State& state, AnnexSession& s, const QByteArray& definition,
                           const std::function<void(test::report::ReportRun&)>& setup, std::int64_t& bytes,
                           std::int64_t& pages, vix::fb::Attachment::Counts& used) {
  test::report::ReportRun run(s.dm, definition);
  run.Window.Start = vix::lib::EncodeDate(2024, 3, 1);
  run.Window.End = vix::lib::EncodeDate(2024, 3, 31);
  run.Rows = ReportRows(s);
  if (setup) setup(run);
  std::unique_ptr<vix::rep::TPDFReport> report = run.Make();
  const vix::fb::Attachment::Counts before = s.dm->GetDatabase().counts();
  state.ResumeTiming();
  report->Execute(run.Data());
  bytes = report->SaveToBytes().size();
  state.PauseTiming();
  pages = report->TPDFDocument::Pages()->Count();
  used = s.dm->GetDatabase().counts() - before;
  report.reset();
}

inline void ReportCounters(benchmark::State& state, std::int64_t bytes, std::int64_t pages,
                           const vix::fb::Attachment::Counts& used) {
  state.counters["bytes"] = double(bytes);
  state.counters["pages"] = double(pages);
  state.counters["executes"] = double(used.executes);
  state.counters["transactions"] = double(used.transactions);
}

// Times a report of `definition` over the session's annexes from Execute to the finished
// bytes, cold: each iteration the caches are emptied and the run set up (`setup`: its
// parameters and window; the period March 2024) untimed. Counters: pages, bytes, the
// statements run and the transactions started.
inline void TimeReport(benchmark::State& state, AnnexSession& s, const QByteArray& definition,
                       const std::function<void(test::report::ReportRun&)>& setup) {
  std::int64_t bytes = 0, pages = 0;
  vix::fb::Attachment::Counts used;
  for (auto _ : state) {
    state.PauseTiming();
    MakeCold(s);
    TimeReportOnce(state, s, definition, setup, bytes, pages, used);
    state.ResumeTiming();
  }
  ReportCounters(state, bytes, pages, used);
}

// TimeReport in a new session each iteration (made untimed), so that every run finds the
// data manager as a report launched first after the login finds it: no contract, person,
// register or extra pay read yet. `setup` gets the iteration's session too.
inline void TimeReportNewSession(benchmark::State& state, const QByteArray& definition,
                                 const std::function<void(test::report::ReportRun&, AnnexSession&)>& setup) {
  std::int64_t bytes = 0, pages = 0;
  vix::fb::Attachment::Counts used;
  for (auto _ : state) {
    state.PauseTiming();
    {
      AnnexSession s = ReportSession();
      TimeReportOnce(
          state, s, definition, [&](test::report::ReportRun& run) { setup(run, s); }, bytes, pages, used);
    }
    state.ResumeTiming();
  }
  ReportCounters(state, bytes, pages, used);
}

// `work` timed in a new session each iteration (made untimed), as TimeReportNewSession
// runs a report. Counters: the statements run and the transactions started.
inline void TimeNewSession(benchmark::State& state, const std::function<std::int64_t(AnnexSession&)>& work) {
  vix::fb::Attachment::Counts used;
  std::int64_t check = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      AnnexSession s = ReportSession();
      const vix::fb::Attachment::Counts before = s.dm->GetDatabase().counts();
      state.ResumeTiming();
      check += work(s);
      state.PauseTiming();
      used = s.dm->GetDatabase().counts() - before;
    }
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(check);
  state.counters["executes"] = double(used.executes);
  state.counters["transactions"] = double(used.transactions);
}

// The months first..last of `year` of all the session's annexes loaded together, cold, then
// `compute` on them (both timed). Counters: the statements run and the transactions started.
inline void TimeLoadMonths(benchmark::State& state, AnnexSession& s, int year, int first, int last,
                           const std::function<void()>& compute) {
  vix::fb::Attachment::Counts used;
  for (auto _ : state) {
    state.PauseTiming();
    MakeCold(s);
    const vix::fb::Attachment::Counts before = s.dm->GetDatabase().counts();
    state.ResumeTiming();
    for (int month = first; month <= last; ++month)
      benchmark::DoNotOptimize(TBOToolepinguLisa::GetKuuGraafikud(s.annexes, year, month).size());
    if (compute) compute();
    state.PauseTiming();
    used = s.dm->GetDatabase().counts() - before;
    state.ResumeTiming();
  }
  state.counters["executes"] = double(used.executes);
  state.counters["transactions"] = double(used.transactions);
}

// The months of all the session's annexes loaded together, cold (BM_LoadTogetherMonth):
// the measure a report's time is compared with; `compute` then works on the loaded months
// (timed too).
inline void TimeLoadTogetherMonth(benchmark::State& state, AnnexSession& s, int year, int month,
                                  const std::function<void()>& compute = {}) {
  TimeLoadMonths(state, s, year, month, month, compute);
}

}  // namespace qor::bench
