// The extra-pay reports over the report benchmarks' database with its extra pays
// (ReportExtraPays: two a month for each of the 1000 annexes, ten kinds, half carrying the
// annex's subunit), March 2024, cold, each from Execute to the finished bytes; and beside
// each, in the same run, what it has to do done directly: the same queries, conversions
// and reads together, and the folding of the extra pays into the rows' values, without
// the layout and the PDF:
//   BM_LisatasuSaanud (id 4, every kind) against BM_LisatasuSaanudDirect;
//   BM_YksuseLisatasudeKoond (id 5 by subunit: 101 tables) against ...Direct;
//   BM_LepinguLisatasudeKoond (id 6 over the 1000 contracts: 1000 tables) against ...Direct;
//   BM_TLepinguteLisatasudeKoond (id 19 over the 1000 contracts, Tootunnid) against ...Direct.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>

#include "lib/intdate.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "reports/lisatasuelement.h"
#include "reports/qorpdfreport.h"
#include "schedule/bolisatasu.h"
#include "schedule/botooleping.h"
#include "schedule/filtertl2blr.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/listconvert.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;
using vix::opf::TVariant;

namespace {

// Both ends count as part of the month: the filter terms compare with >= and <=, and the same pair
// is passed on as the range of the conversions and sums.
const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);

// Copies a list into a typed vector, in the list's order. The cast is static and unchecked, so T
// has to be the class the list was made for. A null list gives an empty vector, which lets callers
// pass a filter's result straight in.
template <class T>
std::vector<std::shared_ptr<T>> Items(const vix::opf::IAnyBOList& list) {
  std::vector<std::shared_ptr<T>> items;
  for (int i = 0; list && i < list->GetCount(); ++i) items.push_back(std::static_pointer_cast<T>(list->GetItem(i)));
  return items;
}

// A DISTINCT filter over `cls` with the terms of extra pay in March 2024 (`full`: whole rows).
vix::opf::IFilterPtr MarchFilter(vix::opf::IOPF& dm, const vix::opf::TGUID& cls, bool full) {
  // The date terms name the extra-pay class even when the rows asked for are contracts or kinds,
  // so the result is the rows of `cls` with an extra pay in the month. Such a row can match
  // through several pays, which is why the filter is DISTINCT: a contract with two pays in March
  // should come once.
  const vix::opf::TGUID payClass = TBOLisatasu::StaticClass().GUID();
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(cls);
  // With IDs only, the callers fetch the data afterwards in one bulk load; the caller that asks
  // for whole rows uses them as they come.
  filter->SetIDsOnly(!full);
  filter->SetDistinct(true);
  filter->GetRoot()->AddTermAND(payClass, QStringLiteral("Kuupaev"), vix::opf::ftoGTEq, TVariant(std::int32_t{kFirst}));
  filter->GetRoot()->AddTermAND(payClass, QStringLiteral("Kuupaev"), vix::opf::ftoLTEq, TVariant(std::int32_t{kLast}));
  return filter;
}

// The default elements of a row's extra pays.
struct TRowValues {
  TElementValue Summa, Tunnid, Count;
  // The three values take the same pair of sum and hours; the first argument decides what is
  // gathered from it.
  void Fold(const TBOLisatasu& pay) {
    FoldLisatasu(laeSumma, pay.Summa(), pay.Tunnid(), Summa);
    FoldLisatasu(laeTunnid, pay.Summa(), pay.Tunnid(), Tunnid);
    FoldLisatasu(laeCount, pay.Summa(), pay.Tunnid(), Count);
  }
  // Adds raw money, minutes and a count into one number. It has no meaning as a quantity and
  // serves just as a checksum that depends on all three folds.
  std::int64_t Check() const { return Summa.Summa.raw + Tunnid.Minutid + Count.Count; }
};

// The rows of one table by their kind or subunit, sorted by Name (nullptr first), folded.
template <class Key>
std::int64_t FoldByName(const std::vector<IBOLisatasu>& pays, Key key) {
  // Rows are told apart by object identity, so two pays share a row only if `key` returns the same
  // object for both. Pays without a key object gather under nullptr. The map does not own its
  // keys: they must stay alive elsewhere until Name() is read below.
  std::map<vix::opf::TBaseNamedExBO*, TRowValues> rows;
  for (const IBOLisatasu& pay : pays) rows[key(*pay).get()].Fold(*pay);
  std::vector<std::pair<QString, std::int64_t>> sorted;
  for (const auto& [row, values] : rows) sorted.emplace_back(row ? row->Name() : QString(), values.Check());
  // The order cannot change the checksum, which is a plain sum; sorting is here as part of the
  // work being measured.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
  std::int64_t check = 0;
  for (const auto& row : sorted) check += row.second;
  return check;
}

// A report from Execute to the bytes, each iteration in a new session.
void Report(benchmark::State& state, const char* file,
            const std::function<void(ReportRun&, bench::AnnexSession&)>& setup) {
  bench::ReportExtraPays();
  // Not static, because this function serves several reports: a static would keep the definition
  // of whichever file came first.
  const QByteArray definition = test::report::ReportFolderFile(QString::fromLatin1(file));
  bench::TimeReportNewSession(state, definition, [&](ReportRun& run, bench::AnnexSession& s) {
    run.Param(QStringLiteral("Alates"), TVariant(std::int32_t{kFirst}));
    run.Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kLast}));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID"));
    // Runs after the common parameters are set. It may be empty, as for id 4, and calling an empty
    // std::function would throw.
    if (setup) setup(run, s);
  });
}

// The direct work, each iteration in a new session as the reports.
void Direct(benchmark::State& state, const std::function<std::int64_t(bench::AnnexSession&)>& work) {
  bench::ReportExtraPays();
  bench::TimeNewSession(state, work);
}

// --- id 4 ---

void BM_LisatasuSaanud(benchmark::State& state) { Report(state, "LTSaanud.ini", {}); }
// Real time makes the result wall-clock time, so waiting is counted as well as processor time.
BENCHMARK(BM_LisatasuSaanud)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LisatasuSaanudDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    std::int64_t check = 0;
    const vix::opf::TGUID contractClass = TBOTooleping::StaticClass().GUID();
    const vix::opf::TGUID payClass = TBOLisatasu::StaticClass().GUID();
    // One pass per kind, so a contract with pays of two kinds in March is found, converted and
    // folded in both passes.
    for (const IBOLisatasuLiik& kind : LoadAllByName<TBOLisatasuLiik>(dm)) {
      vix::opf::IFilterPtr filter = MarchFilter(dm, contractClass, false);
      filter->GetRoot()->AddTermAND(payClass, QStringLiteral("Tasuliik"), vix::opf::ftoEq,
                                    TVariant(std::int32_t{kind->GetID()}));
      std::vector<IBOTooleping> contracts = Items<TBOTooleping>(filter->Execute());
      // The order matters: contracts are loaded before their persons are read from them, and
      // persons before the sort, which reads surnames in each comparison.
      LoadTogether(dm, contracts);
      std::vector<IBOIsik> persons;
      for (const IBOTooleping& contract : contracts) persons.push_back(contract->Isik());
      LoadTogether(dm, persons);
      // Stable, so contracts whose surnames differ at most in case keep the order in which the
      // filter returned them.
      std::stable_sort(contracts.begin(), contracts.end(), [](const IBOTooleping& a, const IBOTooleping& b) {
        return a->Isik()->Perenimi().compare(b->Isik()->Perenimi(), Qt::CaseInsensitive) < 0;
      });
      vix::opf::IAnyBOList annexList = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
      ConvertList(bench::ContractList(contracts), TBOToolepinguLisa::StaticClass().GUID(), kFirst, annexList, nullptr,
                  kLast);
      const std::vector<IBOToolepinguLisa> annexes = Items<TBOToolepinguLisa>(annexList);
      // Called for its effect on the annexes, with the result unused; it comes before the loop
      // that reads the month's pays annex by annex.
      TBOToolepinguLisa::GetKuuLisatasud(annexes, 2024, 3);
      for (const IBOToolepinguLisa& annex : annexes) {
        TRowValues row;
        annex->ForEachLisatasu(kFirst, kLast, nullptr, [&](const IBOLisatasu& pay) {
          // The walk covers the annex's pays of the month whatever their kind, so those of other
          // kinds are dropped here. They are counted in the pass of their own kind.
          if (pay->Tasuliik().get() == kind.get()) row.Fold(*pay);
        });
        check += row.Check();
      }
    }
    return check;
  });
}
BENCHMARK(BM_LisatasuSaanudDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- id 5 ---

void BM_YksuseLisatasudeKoond(benchmark::State& state) {
  Report(state, "LTAYKoond.ini",
         [](ReportRun& run, bench::AnnexSession&) { run.Param(QStringLiteral("Grupeeri"), QStringLiteral("yksus")); });
}
BENCHMARK(BM_YksuseLisatasudeKoond)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YksuseLisatasudeKoondDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    std::int64_t check = 0;
    const vix::opf::TGUID payClass = TBOLisatasu::StaticClass().GUID();
    std::vector<IBOAllyksus> groups = LoadAllByName<TBOAllyksus>(dm);
    // The extra nullptr group stands for pays without a subunit, which would otherwise be in no
    // table.
    groups.push_back(nullptr);
    for (const IBOAllyksus& group : groups) {
      vix::opf::IFilterPtr filter = MarchFilter(dm, payClass, false);
      // Equality never matches NULL in a database, so the group without a subunit needs its own IS
      // NULL term.
      if (group)
        filter->GetRoot()->AddTermAND(payClass, QStringLiteral("Allyksus"), vix::opf::ftoEq,
                                      TVariant(std::int32_t{group->GetID()}));
      else
        filter->GetRoot()->AddTermAND(payClass, QStringLiteral("Allyksus"), vix::opf::ftoIsNULL, TVariant::Null());
      const vix::opf::IAnyBOList pays = filter->Execute();
      // The filter brought IDs only; two or more pays are loaded together here. An empty or null
      // result passes on to the folding and adds 0.
      if (pays && pays->GetCount() > 1) dm.LoadBOData(pays->Copy());
      check += FoldByName(Items<TBOLisatasu>(pays), [](TBOLisatasu& pay) { return pay.Tasuliik(); });
    }
    return check;
  });
}
BENCHMARK(BM_YksuseLisatasudeKoondDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- id 6 ---

void BM_LepinguLisatasudeKoond(benchmark::State& state) {
  Report(state, "LTLepSum.ini",
         [](ReportRun& run, bench::AnnexSession& s) { run.Rows = bench::ContractList(bench::ReportContracts(s)); });
}
BENCHMARK(BM_LepinguLisatasudeKoond)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LepinguLisatasudeKoondDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    std::int64_t check = 0;
    // Unlike id 4, the contracts, persons and month's pays are loaded once for the whole run,
    // before the loop makes one table per contract.
    const std::vector<IBOTooleping> contracts = bench::ReportContracts(s);
    LoadTogether(dm, contracts);
    std::vector<IBOIsik> persons;
    for (const IBOTooleping& contract : contracts) persons.push_back(contract->Isik());
    LoadTogether(dm, persons);
    vix::opf::IAnyBOList annexList = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
    ConvertList(bench::ContractList(contracts), TBOToolepinguLisa::StaticClass().GUID(), kFirst, annexList, nullptr,
                kLast);
    TBOToolepinguLisa::GetKuuLisatasud(Items<TBOToolepinguLisa>(annexList), 2024, 3);
    // The returned list is dropped; the call precedes the folding, which reads the name of each
    // kind it meets.
    LoadAllByName<TBOLisatasuLiik>(dm);
    for (const IBOTooleping& contract : contracts) {
      // Reading the surname is part of the work; its length goes into the checksum so that the
      // read has a use.
      check += contract->Isik()->Perenimi().size();
      check += FoldByName(Items<TBOLisatasu>(contract->GetLisatasud(kFirst, kLast, nullptr)),
                          [](TBOLisatasu& pay) { return pay.Tasuliik(); });
    }
    return check;
  });
}
BENCHMARK(BM_LepinguLisatasudeKoondDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- id 19 ---

void BM_TLepinguteLisatasudeKoond(benchmark::State& state) {
  Report(state, "TLLTKoond.ini", [](ReportRun& run, bench::AnnexSession& s) {
    run.Rows = bench::ContractList(bench::ReportContracts(s));
    run.Param(QStringLiteral("Tootunnid"), TVariant(true));
  });
}
BENCHMARK(BM_TLepinguteLisatasudeKoond)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TLepinguteLisatasudeKoondDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    std::int64_t check = 0;
    const std::vector<IBOTooleping> contracts = bench::ReportContracts(s);
    // Picks the first annex of a contract that touches March: it overlaps the month, and the one
    // before it is absent or ended before 1 March. With annexes ending 15 March and starting 16
    // March, the second is refused because its predecessor's Kuni, 15 March, is not before 1
    // March. A predecessor with NoDate as its end has not ended, so it also refuses.
    const ITootajaFilterMatcherPtr first = TTootajaFilterEngine::WrapLepinguLisaMatcher([](const IBOToolepinguLisa& a) {
      const IBOToolepinguLisa before = a->GetEelmineLisa();
      return a->OverlapsRange(kFirst, kLast) && (!before || (before->Kuni() != vix::NoDate && before->Kuni() < kFirst));
    });
    vix::opf::IAnyBOList annexList = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
    ConvertBOListWithEngine(bench::ContractList(contracts), TBOToolepinguLisa::StaticClass().GUID(), first, annexList,
                            nullptr);
    const std::vector<IBOToolepinguLisa> annexes = Items<TBOToolepinguLisa>(annexList);
    TBOToolepinguLisa::GetKuuLisatasud(annexes, 2024, 3);
    const vix::opf::TGUID kindClass = TBOLisatasuLiik::StaticClass().GUID();
    const vix::opf::TGUID payClass = TBOLisatasu::StaticClass().GUID();
    // Whole rows this time, as the kinds are used directly with no bulk load after the query.
    vix::opf::IFilterPtr filter = MarchFilter(dm, kindClass, true);
    // Limits the kinds to those found on the given contracts. The vector is moved into the filter
    // term and must not be used afterwards.
    std::vector<TVariant> ids;
    for (const IBOTooleping& contract : contracts) ids.emplace_back(std::int32_t{contract->GetID()});
    filter->GetRoot()->AddTermAND(payClass, QStringLiteral("Tooleping"), vix::opf::ftoIN,
                                  TVariant::OfArray(vix::opf::varInteger, std::move(ids)));
    for (const IBOLisatasuLiik& kind : Items<TBOLisatasuLiik>(filter->Execute())) {
      // The lambda holds `kind` by reference, so the matcher must not outlive this turn of the
      // loop.
      const ITootajaFilterMatcherPtr matcher = TTootajaFilterEngine::WrapLisatasuMatcher(
          [&kind](const IBOLisatasu& pay) { return pay->Tasuliik().get() == kind.get(); });
      // The sum is asked of the annex's contract, not of the annex, so two annexes of one contract
      // would count its pays twice; the matcher above prevents that. A null sum adds nothing.
      for (const IBOToolepinguLisa& annex : annexes)
        if (const ILisatasudeSumma sum = annex->Tooleping()->GetLisatatasudeSumma(kFirst, kLast, matcher.get()))
          check += sum->GetSummaKokku().raw + sum->GetMinutidKokku();
    }
    return check;
  });
}
BENCHMARK(BM_TLepinguteLisatasudeKoondDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
