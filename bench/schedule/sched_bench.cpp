// Month schedules of 1000 annexes with about 25 shifts each: the month load (one by one,
// all together, and the raw fetch of the same rows for comparison), the counts
// of every day cell and of the month, the items of every day, and the minute-map day count
// against counting the same bits with the bit array directly; a month of half of them saved
// by a user who is not the administrator against the administrator's save; the saves with
// and without the check of the rows they replace (what a server's sessions make, refusing
// a row another user changed since it was read), side by side.
#include <benchmark/benchmark.h>

#include <functional>

#include "dm/dm.h"
#include "dm/managers.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/bits.h"
#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/sysbo.h"
#include "opf/firebird/fbquery.h"
#include "schedule/botleplisa.h"
#include "schedule/kuugraafik.h"
#include "schedule/minutemap.h"
#include "support/annexsession.h"
#include "support/items.h"
#include "support/monthdb.h"
#include "support/testdb.h"

using namespace qor;

namespace {

const int kAnnexes = bench::MonthAnnexes();
constexpr int kFirstID = bench::kMonthFirstID;
const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);

vix::test::TestDatabase& Db() { return bench::MonthDatabase(); }

bench::AnnexSession& S() {
  static bench::AnnexSession s(Db().params().database, kFirstID, kAnnexes);
  return s;
}

// What the month grid asks of one annex-month: every day cell and the month's sums.
int CountMonth(const TLepingulisaKuuGrItems& m) {
  int total = 0;
  for (vix::TIntDate d = kFirst; d <= kLast; ++d) total += m.CountDayMinutes(d, 2 | 4 | 8, nullptr);
  total += m.CountMinutes(kFirst, kLast, 1 | 8 | 16 | 32, nullptr);
  total += m.CountRootItems(kFirst, kLast, 0, nullptr);
  return total;
}

// Runs `loadAndCount` over the session's annexes each iteration, cold (the identity cache
// emptied first, untimed) for a non-zero argument.
void LoadAndCount(benchmark::State& state, const std::function<int(bench::AnnexSession&)>& loadAndCount) {
  bench::AnnexSession& s = S();
  const bool cold = state.range(0) != 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());  // empty the identity cache
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(loadAndCount(s));
  }
  state.counters["annex_month"] = benchmark::Counter(
      static_cast<double>(kAnnexes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LoadAndCountMonth(benchmark::State& state) {
  LoadAndCount(state, [](bench::AnnexSession& s) {
    int total = 0;
    for (const auto& annex : s.annexes) total += CountMonth(*TLepingulisaKuuGrItems::CreateForMonth(annex, 2024, 3));
    return total;
  });
}
BENCHMARK(BM_LoadAndCountMonth)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

// The months of all annexes loaded together (a few statements in one transaction), then
// counted as above.
void BM_LoadTogetherAndCountMonth(benchmark::State& state) {
  LoadAndCount(state, [](bench::AnnexSession& s) {
    int total = 0;
    for (const auto& m : TLepingulisaKuuGrItems::CreateForMonths(s.annexes, 2024, 3)) total += CountMonth(*m);
    return total;
  });
}
BENCHMARK(BM_LoadTogetherAndCountMonth)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

// The loading together alone: the months of all annexes read and built, not counted.
void BM_LoadTogetherMonth(benchmark::State& state) {
  LoadAndCount(state, [](bench::AnnexSession& s) {
    return static_cast<int>(TLepingulisaKuuGrItems::CreateForMonths(s.annexes, 2024, 3).size());
  });
}
BENCHMARK(BM_LoadTogetherMonth)->Arg(1)->Arg(0)->ArgName("cold")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows (every shift and break of the month, the load's columns) fetched through
// the access layer alone, in one statement and a read-only transaction: by the range of
// contracts and days, and (ByContract) each contract by its own day index as the load
// reads them.
void FetchRows(benchmark::State& state, const QString& sql) {
  vix::fb::Attachment& db = Db().attachment();
  std::int64_t rows = 0;
  for (auto _ : state) {
    vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnlySnapshot);
    vix::fb::Statement st(tr, sql);
    st.setInt(u"A", kFirstID);
    st.setInt(u"B", kFirstID + kAnnexes - 1);
    st.setInt(u"F", kFirst - 2);
    st.setInt(u"L", kLast);
    st.execute();
    std::int64_t sum = 0;
    rows = 0;
    while (st.fetch()) {
      ++rows;
      for (int c = 0; c < 8; ++c)
        if (!st.isNull(c)) sum += st.asInt(c);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
void BM_FetchMonthRows(benchmark::State& state) {
  FetchRows(state, QStringLiteral("SELECT UID,Parent,Kuupaev,Tooliik,Tasuliik,Allyksus,AlgMinut,Kestus,Flags FROM "
                                  "TAB_Graafik WHERE Tooleping BETWEEN :A AND :B AND Kuupaev BETWEEN :F AND :L"));
}
BENCHMARK(BM_FetchMonthRows)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_FetchMonthRowsByContract(benchmark::State& state) {
  FetchRows(state,
            QStringLiteral("SELECT G.UID,G.Parent,G.Kuupaev,G.Tooliik,G.Tasuliik,G.Allyksus,G.AlgMinut,G.Kestus,"
                           "G.Flags,L.UID FROM TAB_Tooleping L LEFT JOIN TAB_Graafik G ON(G.Tooleping = L.UID)AND"
                           "(G.Kuupaev BETWEEN :F AND :L) WHERE(L.UID BETWEEN :A AND :B)AND(G.UID IS NOT NULL)"));
}
BENCHMARK(BM_FetchMonthRowsByContract)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<std::shared_ptr<TLepingulisaKuuGrItems>>& Loaded() {
  static std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> months = [] {
    std::vector<std::shared_ptr<TLepingulisaKuuGrItems>> m;
    for (const auto& annex : S().annexes) m.push_back(TLepingulisaKuuGrItems::CreateForMonth(annex, 2024, 3));
    return m;
  }();
  return months;
}

void BM_CountMonthLoaded(benchmark::State& state) {
  auto& months = Loaded();
  for (auto _ : state) {
    int total = 0;
    for (const auto& m : months) total += CountMonth(*m);
    benchmark::DoNotOptimize(total);
  }
  state.counters["annex_month"] = benchmark::Counter(
      static_cast<double>(kAnnexes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CountMonthLoaded)->Unit(benchmark::kMillisecond);

// The items of every day of every month, as the month grid asks for each day it draws.
void BM_DayItemsLoaded(benchmark::State& state) {
  auto& months = Loaded();
  for (auto _ : state) {
    int total = 0;
    for (const auto& m : months)
      for (vix::TIntDate d = kFirst; d <= kLast; ++d)
        if (const auto items = m->GetDayItems(d)) total += items->GetCount();
    benchmark::DoNotOptimize(total);
  }
  state.counters["day_cell"] = benchmark::Counter(
      static_cast<double>(kAnnexes * 31), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DayItemsLoaded)->Unit(benchmark::kMillisecond);

// The day cells of every month through the month schedule (items found, flags decided,
// the matcher asked, a shared map painted and counted).
void BM_DayCellsMinuteMap(benchmark::State& state) {
  auto& months = Loaded();
  for (auto _ : state) {
    int total = 0;
    for (const auto& m : months)
      for (vix::TIntDate d = kFirst; d <= kLast; ++d) total += m->CountDayMinutes(d, 2 | 4 | 8, nullptr);
    benchmark::DoNotOptimize(total);
  }
  state.counters["day_cell"] = benchmark::Counter(
      static_cast<double>(kAnnexes * 31), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DayCellsMinuteMap)->Unit(benchmark::kMillisecond);

// The same bits painted and counted on a bit array directly, from spans worked out once.
void BM_DayCellsRawBits(benchmark::State& state) {
  struct Span {
    std::uint32_t start, count;
    bool value;
  };
  std::vector<std::vector<Span>> cells;  // per annex and day, in painting order
  for (const auto& m : Loaded())
    for (vix::TIntDate d = kFirst; d <= kLast; ++d) {
      std::vector<Span> spans;
      if (auto items = m->GetItemsReachingDay(d))
        for (int i = items->GetCount() - 1; i >= 0; --i) {
          auto root = items->GetItem(i);
          if (root->Kuupaev() != d) continue;
          const std::uint32_t start = MinuteMapMargin + static_cast<std::uint32_t>(root->AlgMinut());
          spans.push_back({start, static_cast<std::uint32_t>(root->Kestus()), true});
          auto child = root->GetChild(0);
          spans.push_back({start + static_cast<std::uint32_t>(child->AlgMinut()),
                           static_cast<std::uint32_t>(child->Kestus()), false});
        }
      cells.push_back(std::move(spans));
    }
  vix::lib::TBits bits(DayMapSize);
  for (auto _ : state) {
    std::uint64_t total = 0;
    for (const auto& spans : cells) {
      bits.SetRange(false, 0, DayMapSize);
      for (const Span& s : spans) bits.SetRange(s.value, s.start, s.count);
      total += bits.CountBits(true, 0, DayMapSize);
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["day_cell"] = benchmark::Counter(
      static_cast<double>(kAnnexes * 31), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DayCellsRawBits)->Unit(benchmark::kMillisecond);

// -- A month saved by a user who is not the administrator ---------------------------------

// The planner "PLANEERIJA" (role "Planeerija": enters schedules) sees the annexes of subunit
// B, the even identities (the odd ones are in A), through the views the program writes for
// him; the administrator makes the role and the views holding RDB$ADMIN, as on a server.
// Made on the first call.
test::DmSession& PlannerSession() {
  static std::unique_ptr<test::DmSession> s = [] {
    Db().execute(QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name) VALUES (11, 'A')"));
    Db().execute(QStringLiteral("INSERT INTO TAB_Allyksus (UID, Name) VALUES (12, 'B')"));
    Db().execute(QStringLiteral("UPDATE TAB_ToolepLisa SET Allyksus = 12 - MOD(UID, 2)"));
    Db().execute(QStringLiteral("GRANT RDB$ADMIN TO ZOVARERO"));
    auto conn = std::make_shared<TVIXFBUIBDB>(Db().params().database);
    QString error;
    if (!conn->Connect(QStringLiteral("ZOVARERO"), QString(), error, QStringLiteral("RDB$ADMIN")))
      throw vix::Exception(error);
    {
      TDataMngrFireBirdUIB& admin = *conn->DataManager();
      auto role = vix::opf::NewBOOf<TBOSysUserRole>(admin);
      role->Name.Set(QStringLiteral("Planeerija"));
      role->opf_URFlags.Set(1 << 3);
      role->Save();
      Db().execute(QStringLiteral("INSERT INTO SYS_User (UID, UserName) VALUES (50, 'PLANEERIJA')"));
      Db().execute(QStringLiteral("GRANT %1 TO PLANEERIJA").arg(role->SysName()));
      auto user = vix::opf::GetBOOf<TBOSysUser>(admin, 50);
      user->opf_Filter.Set(test::OnlySubunit(admin, 12));
      vix::opf::TFBQuery::Write(admin.GetDatabase(),
                                [&](vix::opf::TFBQuery& q) { admin.SystemManager()->GenerateUserViews(*user, q); });
    }
    conn->Disconnect();
    return std::make_unique<test::DmSession>(Db().params().database, QStringLiteral("PLANEERIJA"));
  }();
  return *s;
}

// The month of April 2024 of every annex the planner sees (25 shifts of 9 hours, each with
// a half-hour break) saved as one list by the administrator (0) or the planner (1), with
// the check of replaced rows (check 1) or without; the list is made before and the month
// deleted after, untimed. The database checks each of the planner's rows against his views.
// Goals: the planner's save within 1.3 times the administrator's; the checked save within
// 1.15 times the unchecked one.
void BM_SaveMonthAs(benchmark::State& state) {
  test::DmSession& planner = PlannerSession();
  TDataMngrFireBirdUIB& dm = *(state.range(0) != 0 ? planner.dm : S().dm);
  const bool checked = dm.ChecksStoredRows();
  dm.SetChecksStoredRows(state.range(1) != 0);
  const vix::TIntDate april = vix::lib::EncodeDate(2024, 4, 1);
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    rows = 0;
    for (int leping = kFirstID; leping < kFirstID + kAnnexes; leping += 2)
      for (int d = 0; d < 25; ++d) {
        auto shift = test::NewItem(dm, leping, april + d, 8 * 60, 540, 200);
        test::NewItem(dm, leping, april + d, 240, 30, 201, shift);
        list->Add(shift);
        rows += 2;
      }
    state.ResumeTiming();
    dm.SaveMonthSchedule(list, nullptr);
    state.PauseTiming();
    Db().execute(QStringLiteral("DELETE FROM TAB_Graafik WHERE Kuupaev BETWEEN %1 AND %2").arg(april).arg(april + 29));
    dm.RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    state.ResumeTiming();
  }
  dm.SetChecksStoredRows(checked);
  state.counters["row"] = benchmark::Counter(
      static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveMonthAs)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"planner", "check"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The stored month of March 2024 of half of the annexes (about 25 shifts and their breaks
// each) read, every shift made an hour shorter and every break a minute longer (untimed),
// then saved as one list: updates of every row, with the check of the rows they replace
// (check 1) or without. Goal: the checked save within 1.15 times the unchecked one.
void BM_ResaveMonth(benchmark::State& state) {
  bench::AnnexSession& s = S();
  const bool checked = s.dm->ChecksStoredRows();
  s.dm->SetChecksStoredRows(state.range(0) != 0);
  std::vector<IBOToolepinguLisa> half;
  for (size_t i = 0; i < s.annexes.size(); i += 2) half.push_back(s.annexes[i]);
  int rows = 0;
  static int step = 0;  // from run to run too: the repetitions take turns in lengthening and shortening
  for (auto _ : state) {
    state.PauseTiming();
    s.dm->RefreshClass(TBOGraafikuItem::StaticClass().GUID());
    auto list = std::make_shared<vix::opf::TBaseBOList<TBOGraafikuItem>>();
    rows = 0;
    step = step == 0 ? 1 : 0;
    for (const auto& month : TLepingulisaKuuGrItems::CreateForMonths(half, 2024, 3))
      for (int i = 0; i < month->GetCount(); ++i) {
        const IBOGraafikuItem shift = month->GetItem(i);
        shift->Kestus.Set(shift->Kestus() + (step ? -60 : 60));
        for (int c = 0; c < shift->ChildCount(); ++c) {
          const IBOGraafikuItem pause = shift->GetChild(c);
          pause->Kestus.Set(pause->Kestus() + (step ? 1 : -1));
          ++rows;
        }
        list->Add(shift);
        ++rows;
      }
    state.ResumeTiming();
    s.dm->SaveMonthSchedule(list, nullptr);
  }
  s.dm->SetChecksStoredRows(checked);
  state.counters["row"] = benchmark::Counter(
      static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResaveMonth)->Arg(0)->Arg(1)->ArgName("check")->Unit(benchmark::kMillisecond)->UseRealTime();

// One person's save (a changed name: one row in a transaction of its own), with the check
// of the row it replaces (check 1) or without; the change is made untimed. Goal: the checked
// save within 1.15 times the unchecked one.
void BM_PersonSave(benchmark::State& state) {
  bench::AnnexSession& s = S();
  const bool checked = s.dm->ChecksStoredRows();
  s.dm->SetChecksStoredRows(state.range(0) != 0);
  auto isik = vix::opf::GetBOOf<TBOIsik>(*s.dm, kFirstID);
  // The bench rows leave the personal code empty; a person is saved with one.
  if (isik->Isikukood().isEmpty()) {
    isik->Isikukood.Set(QStringLiteral("38001010000"));
    isik->Save();
  }
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    isik->Perenimi.Set(QStringLiteral("Perenimi %1").arg(++n % 2));
    state.ResumeTiming();
    isik->Save();
  }
  s.dm->SetChecksStoredRows(checked);
}
BENCHMARK(BM_PersonSave)->Arg(0)->Arg(1)->ArgName("check")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
