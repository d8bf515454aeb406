// The analysis reports over the report benchmarks' database with its extra pays
// (ReportExtraPays), March 2024, cold, each from Execute to the finished bytes; and beside
// each, in the same run, what it has to do done directly (the same queries, the months and
// extra pays read together, the sums computed), without the layout and the PDF:
//   BM_AllyksusesTootanud (id 12 over the 100 subunits, worked hours with hour kinds and the
//   extra pays' money) against BM_AllyksusesTootanudDirect;
//   BM_TLTooHVordlustabel (id 18 over the 1000 annexes with a pay type on every second shift
//   (ReportPayTypes), the blocks of subunits and pay types, the extra pays' minutes and amounts,
//   worked hours with hour kinds) against BM_TLTooHVordlustabelDirect (the rows and their
//   month read together, each block's combination tree, each value's hours per row, the extra
//   pays per row and the sum per row and over all);
//   BM_AllyksusteTunnidPaevadel (id 21, the 100 subunits by the 31 days, worked hours) against
//   BM_AllyksusteTunnidPaevadelDirect (the annexes and their month read together, each day's
//   items resolved to their subunits and each reached cell summed).
#include <benchmark/benchmark.h>

#include <map>
#include <set>

#include "lib/intdate.h"
#include "lib/months.h"
#include "model/bocalcvar.h"
#include "model/boisik.h"
#include "model/botnhmeetod.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "reports/qorpdfreport.h"
#include "schedule/analyytikakombinatsioonid.h"
#include "schedule/bogritem.h"
#include "schedule/bolisatasu.h"
#include "schedule/botooleping.h"
#include "schedule/calcvar.h"
#include "schedule/lisatasudesumma.h"
#include "schedule/matchers.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;
using vix::opf::TVariant;

namespace {

const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);
constexpr int kLisatasud = 10;  // the seeded money sum of the extra pays

void BM_AllyksusesTootanud(benchmark::State& state) {
  bench::ReportExtraPays();
  const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("AYPerToot.ini"));
  bench::TimeReportNewSession(state, definition, [](ReportRun& run, bench::AnnexSession&) {
    run.Param(QStringLiteral("Alates"), TVariant(std::int32_t{kFirst}));
    run.Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kLast}));
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID"));
    run.Param(QStringLiteral("Summad"), QStringLiteral("1,%1").arg(kLisatasud));
    run.Param(QStringLiteral("TooHDetails"), TVariant(true));
  });
}
BENCHMARK(BM_AllyksusesTootanud)->Unit(benchmark::kMillisecond)->UseRealTime();

// The contracts one DISTINCT filter over contracts finds with `terms`.
std::vector<IBOTooleping> Found(vix::opf::IOPF& dm, const std::function<void(const vix::opf::IFilterNodePtr&)>& terms) {
  vix::opf::IFilterPtr filter = dm.CreateFilterFor(TBOTooleping::StaticClass().GUID());
  filter->SetIDsOnly(true);
  filter->SetDistinct(true);
  terms(filter->GetRoot());
  const vix::opf::IAnyBOList list = filter->Execute();
  std::vector<IBOTooleping> result;
  for (int i = 0; list && i < list->GetCount(); ++i)
    result.push_back(std::static_pointer_cast<TBOTooleping>(list->GetItem(i)));
  return result;
}

void BM_AllyksusesTootanudDirect(benchmark::State& state) {
  bench::ReportExtraPays();
  bench::TimeNewSession(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    const TVariant first(std::int32_t{kFirst}), last(std::int32_t{kLast});
    const vix::opf::TGUID items = TBOGraafikuItem::StaticClass().GUID();
    const vix::opf::TGUID annexes = TBOToolepinguLisa::StaticClass().GUID();
    const vix::opf::TGUID pays = TBOLisatasu::StaticClass().GUID();
    struct TTable {
      IBOAllyksus subunit;
      std::vector<IBOTooleping> contracts;
    };
    std::vector<TTable> tables;
    std::vector<IBOTooleping> all;
    for (const IBOAllyksus& subunit : LoadAllByName<TBOAllyksus>(dm)) {
      const TVariant id(std::int32_t{subunit->GetID()});
      std::vector<IBOTooleping> contracts = Found(dm, [&](const vix::opf::IFilterNodePtr& root) {
        root->AddTermAND(items, QStringLiteral("Allyksus"), vix::opf::ftoEq, id);
        root->AddTermAND(items, QStringLiteral("Kuupaev"), vix::opf::ftoGTEq, first);
        root->AddTermAND(items, QStringLiteral("Kuupaev"), vix::opf::ftoLTEq, last);
      });
      std::set<TBOTooleping*> seen;
      for (const IBOTooleping& c : contracts) seen.insert(c.get());
      for (const vix::opf::TGUID& cls : {annexes, pays})
        for (const IBOTooleping& c : Found(dm, [&](const vix::opf::IFilterNodePtr& root) {
               root->AddTermAND(cls, QStringLiteral("Allyksus"), vix::opf::ftoEq, id);
               if (cls == annexes) {
                 root->AddAND(
                     root->NewRangeOverlap(annexes, QStringLiteral("Alates"), QStringLiteral("Kuni"), kFirst, kLast));
               } else {
                 root->AddTermAND(pays, QStringLiteral("Kuupaev"), vix::opf::ftoGTEq, first);
                 root->AddTermAND(pays, QStringLiteral("Kuupaev"), vix::opf::ftoLTEq, last);
               }
             }))
          if (seen.insert(c.get()).second) contracts.push_back(c);
      LoadTogether(dm, contracts);
      all.insert(all.end(), contracts.begin(), contracts.end());
      tables.push_back({subunit, std::move(contracts)});
    }
    std::vector<IBOToolepinguLisa> rows;
    std::set<TBOToolepinguLisa*> seen;
    for (const IBOTooleping& contract : all)
      for (int i = 0; i < contract->LisadeArv(); ++i)
        if (const IBOToolepinguLisa annex = contract->GetLisa(i); annex && seen.insert(annex.get()).second)
          rows.push_back(annex);
    LoadTogether(dm, rows);
    TBOToolepinguLisa::LoadMonthsTogether(rows, {vix::lib::MonthNumber(2024, 3)}, nullptr, true);
    TCalcVariable hours(vix::opf::GetBOOf<TBOCalcVar>(dm, 1));
    TCalcVariable money(vix::opf::GetBOOf<TBOCalcVar>(dm, kLisatasud));
    std::int64_t check = 0;
    for (const TTable& table : tables) {
      const ITootajaFilterMatcherPtr matcher = std::make_shared<TAllyksuseFilter>(table.subunit);
      for (const IBOTooleping& contract : table.contracts) {
        if (const ITootunnid t = hours.GetElemendiTundideSumma(*contract, kFirst, kLast, matcher))
          check += t->GetKokku();
        check += money.GetRahaValue(*contract, kFirst, kLast, matcher).raw;
      }
    }
    return check;
  });
}
BENCHMARK(BM_AllyksusesTootanudDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TLTooHVordlustabel(benchmark::State& state) {
  bench::ReportExtraPays();
  bench::ReportPayTypes();
  const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("TLTHVT.ini"));
  bench::TimeReportNewSession(state, definition, [](ReportRun& run, bench::AnnexSession&) {
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID"));
    run.Param(QStringLiteral("2RowsPerIsik"), TVariant(false));
    run.Param(QStringLiteral("Reanumbrid"), TVariant(false));
    run.Param(QStringLiteral("TundideVeerud"), QStringLiteral("1,2,5,6"));
    run.Param(QStringLiteral("Summad"), QStringLiteral("1"));
    run.Param(QStringLiteral("TooHDetails"), TVariant(true));
  });
}
BENCHMARK(BM_TLTooHVordlustabel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TLTooHVordlustabelDirect(benchmark::State& state) {
  bench::ReportExtraPays();
  bench::ReportPayTypes();
  bench::TimeNewSession(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    const std::vector<IBOToolepinguLisa>& rows = s.annexes;
    std::vector<IBOTooleping> contracts;
    for (const IBOToolepinguLisa& annex : rows) contracts.push_back(annex->Tooleping());
    LoadTogether(dm, contracts);
    std::vector<IBOIsik> persons;
    for (const IBOTooleping& contract : contracts) persons.push_back(contract->Isik());
    LoadTogether(dm, persons);
    TBOToolepinguLisa::LoadMonthsTogether(rows, {vix::lib::MonthNumber(2024, 3)}, nullptr, true);
    std::int64_t check = 0;
    for (TGrAnalyytikaItem level : {gaiKuluYksus, gaiTasuliik}) {
      IAnalyytikaKombinatsioonidPtr tree;
      for (const IBOToolepinguLisa& annex : rows)
        if (IAnalyytikaKombinatsioonidPtr answer = annex->GetAnalyytikaKombinatsioonid(kFirst, kLast, {level}, tree))
          tree = std::move(answer);
      if (!tree) continue;
      tree->NormalizeItems();
      for (int i = 0; i < tree->GetCount(); ++i) {
        const IBaseAnalyytikaKombinatsiooniElementPtr element = tree->GetItem(i);
        if (element->IsEmpty()) continue;
        TTootunnidFilterEx matcher(element->GetMatcher());
        for (const IBOToolepinguLisa& annex : rows)
          if (const ITootunnid t = annex->GetTootunnid(kFirst, kLast, &matcher)) check += t->GetKokku();
      }
    }
    TLisatasudeSumma pays;
    for (const IBOToolepinguLisa& annex : rows) pays.AddSummad(annex->GetLisatatasudeSumma(kFirst, kLast, nullptr));
    check += pays.GetMinutidKokku();
    TCalcVariable hours(vix::opf::GetBOOf<TBOCalcVar>(dm, 1));
    TCalcVariable::TObjects objects(rows.begin(), rows.end());
    for (const IBOToolepinguLisa& annex : rows)
      if (const ITootunnid t = hours.GetElemendiTundideSumma(*annex, kFirst, kLast, nullptr)) check += t->GetKokku();
    if (const ITootunnid t = hours.SumTundideSumma(objects, kFirst, kLast, nullptr)) check += t->GetKokku();
    return check;
  });
}
BENCHMARK(BM_TLTooHVordlustabelDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllyksusteTunnidPaevadel(benchmark::State& state) {
  const QByteArray definition = test::report::ReportFolderFile(QStringLiteral("AYHPaevadel.ini"));
  bench::TimeReportNewSession(state, definition, [](ReportRun& run, bench::AnnexSession&) {
    run.Param(QStringLiteral("Alates"), TVariant(std::int32_t{kFirst}));
    run.Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kLast}));
    run.Param(QStringLiteral("Summa"), QStringLiteral("1"));
    run.Param(QStringLiteral("AYVeerud"), QStringLiteral("1,2"));
  });
}
BENCHMARK(BM_AllyksusteTunnidPaevadel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllyksusteTunnidPaevadelDirect(benchmark::State& state) {
  bench::TimeNewSession(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    const vix::opf::TGUID annexClass = TBOToolepinguLisa::StaticClass().GUID();
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(annexClass);
    filter->SetIDsOnly(false);
    filter->SetDistinct(true);
    filter->GetRoot()->AddAND(filter->GetRoot()->NewRangeOverlap(annexClass, QStringLiteral("Alates"),
                                                                 QStringLiteral("Kuni"), kFirst, kLast));
    const vix::opf::IAnyBOList found = filter->Execute();
    std::vector<IBOToolepinguLisa> annexes;
    for (int i = 0; found && i < found->GetCount(); ++i)
      annexes.push_back(std::static_pointer_cast<TBOToolepinguLisa>(found->GetItem(i)));
    std::vector<IBOTooleping> contracts;
    for (const IBOToolepinguLisa& annex : annexes) contracts.push_back(annex->Tooleping());
    LoadTogether(dm, contracts);
    TBOToolepinguLisa::LoadMonthsTogether(annexes, {vix::lib::MonthNumber(2024, 3)}, nullptr, false);
    const std::vector<IBOAllyksus> subunits = LoadAllByName<TBOAllyksus>(dm);
    std::map<TBOAllyksus*, std::size_t> rowOf;
    std::vector<ITootajaFilterMatcherPtr> matchers;
    for (std::size_t r = 0; r < subunits.size(); ++r) {
      rowOf[subunits[r].get()] = r;
      matchers.push_back(std::make_shared<TAllyksuseFilter>(subunits[r]));
    }
    TCalcVariable hours(vix::opf::GetBOOf<TBOCalcVar>(dm, 1));
    std::int64_t check = 0;
    for (vix::TIntDate day = kFirst; day <= kLast; ++day) {
      std::vector<TCalcVariable::TObjects> reaching(subunits.size());
      for (const IBOToolepinguLisa& annex : annexes) {
        const vix::opf::IBOList<TBOGraafikuItem> items = annex->GetGraafik(day, day, nullptr);
        if (!items || items->GetCount() == 0) continue;
        const IBOAllyksus own = annex->Allyksus();
        std::set<std::size_t> rows;
        for (int i = 0; i < items->GetCount(); ++i) {
          const IBOAllyksus subunit = items->GetItem(i)->Allyksus() ? items->GetItem(i)->Allyksus() : own;
          if (const auto it = subunit ? rowOf.find(subunit.get()) : rowOf.end(); it != rowOf.end())
            rows.insert(it->second);
        }
        for (std::size_t r : rows) reaching[r].push_back(annex);
      }
      for (std::size_t r = 0; r < subunits.size(); ++r)
        if (!reaching[r].empty())
          if (const ITootunnid t = hours.SumTundideSumma(reaching[r], day, day, matchers[r])) check += t->GetKokku();
    }
    return check;
  });
}
BENCHMARK(BM_AllyksusteTunnidPaevadelDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
