// The restriction reports and the registers over the report benchmarks' database with its
// restriction on every annex and its 1000 work types (ReportRestrictions), March 2024, cold,
// each from Execute to the finished bytes; and beside each, in the same run, what it has to
// do done directly, without the layout and the PDF:
//   BM_PiiranguteKontroll (id 16, the 1000 contracts, checks 1 to 4 from January) against
//     BM_PiiranguteKontrollDirect: the contracts' annexes read together, the months of
//     February to April and January loaded together, the four checks per contract;
//   BM_PerioodiKeskmine (id 15, the 1000 annexes from January) against ...Direct: the months
//     of the reference period loaded together and the averages;
//   BM_TooliikideRegister (id 11, the eight kinds offered, grouped) against ...Direct: the
//     work-type query;
//   BM_KehtivadToolepingud (id 17, Kaasa "2,3") against ...Direct: the contract filter, the
//     annexes read together and the field texts.
#include <benchmark/benchmark.h>

#include "lib/intdate.h"
#include "lib/months.h"
#include "model/boisik.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "reports/qorpdfreport.h"
#include "reports/regtooliik.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"
#include "schedule/piirangud.h"
#include "schedule/userrights.h"
#include "support/reportdb.h"

using namespace qor;
using qor::test::report::ReportRun;
using vix::opf::TVariant;

namespace {

// The months of all eight benchmarks hang on these three dates, both ends inclusive. The direct
// runs take March from kFirst and kLast, but Report sets no window: of the reports only id 17 is
// given the two dates as parameters, and ids 15 and 16 get just kJanuary as PerAlgus. Moving the
// month here alone would therefore leave a report and its direct counterpart measuring different
// periods.
const vix::TIntDate kJanuary = vix::lib::EncodeDate(2024, 1, 1);
const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);

// The restriction data and the definition file are made ready before the timing function is
// entered, so neither is part of what it times. `setup` runs after the shared columns are set and
// may be an empty function.
void Report(benchmark::State& state, const char* file,
            const std::function<void(ReportRun&, bench::AnnexSession&)>& setup) {
  bench::ReportRestrictions();
  const QByteArray definition = test::report::ReportFolderFile(QString::fromLatin1(file));
  bench::TimeReportNewSession(state, definition, [&](ReportRun& run, bench::AnnexSession& s) {
    run.Param(QStringLiteral("TLepVeerud"), QStringLiteral("coltEesnimi,coltPerenimi,coltIsikExtID"));
    if (setup) setup(run, s);
  });
}

// `work` has to return a number built from everything it computed, so that the results are used
// and the calls cannot be dropped as dead code.
void Direct(benchmark::State& state, const std::function<std::int64_t(bench::AnnexSession&)>& work) {
  bench::ReportRestrictions();
  bench::TimeNewSession(state, work);
}

// --- id 16 ---

void BM_PiiranguteKontroll(benchmark::State& state) {
  Report(state, "pkPiirang.ini", [](ReportRun& run, bench::AnnexSession& s) {
    // The contracts come from the session handed to this run, not from one kept between runs,
    // since each run is to start cold.
    run.Rows = bench::ContractList(bench::ReportContracts(s));
    run.Param(QStringLiteral("Kontrollid"), QStringLiteral("1,2,3,4"));
    run.Param(QStringLiteral("PerAlgus"), TVariant(std::int32_t{kJanuary}));
    run.Param(QStringLiteral("AinultRikkujad"), TVariant(false));
  });
}
// Real time is used so that waiting for the database counts, which CPU time of this process would
// miss. The direct benchmark is registered right after its report, so the two run next to each
// other.
BENCHMARK(BM_PiiranguteKontroll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PiiranguteKontrollDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    const std::vector<IBOTooleping> contracts = bench::ReportContracts(s);
    vix::opf::IAnyBOList converted = s.dm->CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
    // This is the joint read of the annexes. The converted list is not used again here: the
    // annexes are collected from the contracts below, limited to those in the date range.
    ConvertBOListWithEngine(bench::ContractList(contracts), TBOToolepinguLisa::StaticClass().GUID(), nullptr, converted,
                            nullptr);
    std::vector<IBOToolepinguLisa> annexes;
    // The range is a week wider than March on both sides, 23 February to 7 April, so an annex that
    // touches only those margins is collected too.
    for (const IBOTooleping& contract : contracts)
      contract->ForEachLisa(kFirst - 7, kLast + 7, [&](const IBOToolepinguLisa& annex, vix::TIntDate, vix::TIntDate) {
        annexes.push_back(annex);
      });
    std::vector<int> months = TQORPDFReport::MonthsOf(kFirst - 7, kLast + 7);
    // MonthsOf gives February, March and April for the widened range. The average starts at
    // kJanuary, so January is added by hand to get it into the same bulk load instead of a later
    // read of its own.
    months.push_back(vix::lib::MonthNumber(kJanuary));
    TBOToolepinguLisa::LoadMonthsTogether(annexes, months, nullptr, false);
    std::int64_t check = 0;
    for (const IBOToolepinguLisa& annex : annexes) {
      // The restriction is dereferenced without a test, so every annex must have one; the
      // ReportRestrictions call in Direct provides it.
      const IBOPiirangud piirang = annex->Piirangud();
      const IBOTooleping contract = annex->Tooleping();
      // A null list adds nothing to the sum. CheckPaus7d returns a container instead, so its size
      // is added directly.
      if (auto list = CheckPidevToo(*piirang, *contract, kFirst, kLast)) check += list->GetCount();
      if (auto list = CheckPaus24h(*piirang, *contract, kFirst, kLast)) check += list->GetCount();
      check += std::int64_t(CheckPaus7d(*piirang, *contract, kFirst, kLast).size());
      check += GetPerioodiKeskmine(piirang, contract, kJanuary)->IsYletatud();
    }
    return check;
  });
}
BENCHMARK(BM_PiiranguteKontrollDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- id 15 ---

void BM_PerioodiKeskmine(benchmark::State& state) {
  Report(state, "pkPerAvTH.ini", [](ReportRun& run, bench::AnnexSession&) {
    // Rows is left alone here, so the report runs over the annexes the run already holds.
    run.Param(QStringLiteral("PerAlgus"), TVariant(std::int32_t{kJanuary}));
    run.Param(QStringLiteral("Veerud"), QStringLiteral("1,2,3"));
  });
}
BENCHMARK(BM_PerioodiKeskmine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PerioodiKeskmineDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    const std::vector<IBOTooleping> contracts = bench::ReportContracts(s);
    vix::opf::IAnyBOList converted = s.dm->CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
    ConvertBOListWithEngine(bench::ContractList(contracts), TBOToolepinguLisa::StaticClass().GUID(), nullptr, converted,
                            nullptr);
    std::vector<IBOToolepinguLisa> annexes;
    // All converted annexes are taken, with no date limit. The static cast relies on the list
    // having been created for the TBOToolepinguLisa class.
    for (int i = 0; i < converted->GetCount(); ++i)
      annexes.push_back(std::static_pointer_cast<TBOToolepinguLisa>(converted->GetItem(i)));
    // January to March go in one load ahead of the loop, so that the averages find their months
    // there and do not read them annex by annex.
    TBOToolepinguLisa::LoadMonthsTogether(annexes, TQORPDFReport::MonthsOf(kJanuary, kLast), nullptr, false);
    std::int64_t check = 0;
    for (const IBOToolepinguLisa& annex : annexes) {
      const IPerioodiKeskmineTooH average = GetPerioodiKeskmine(annex->Piirangud(), annex->Tooleping(), kJanuary);
      check += average->GetKeskmine() + average->GetKuni();
    }
    return check;
  });
}
BENCHMARK(BM_PerioodiKeskmineDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- id 11 ---

void BM_TooliikideRegister(benchmark::State& state) {
  Report(state, "regTooliik.ini", [](ReportRun& run, bench::AnnexSession&) {
    run.Rows = nullptr;
    // The same eight kinds stand in the direct query below, in another order; a kind changed in
    // one place must be changed in the other.
    run.Param(QStringLiteral("Liigid"),
              QStringLiteral("tlVahetus,tlToo,tlPuhkus,tlHaigus,tlLahetus,tlTooluus,tlPeatatud,tlKellTagasi"));
    run.Param(QStringLiteral("Info"), QStringLiteral("tlcNimi,tlcTahis,tlcAlgKell,tlcLopKell,tlcKestus"));
    run.Param(QStringLiteral("Grupeeri"), TVariant(true));
  });
}
BENCHMARK(BM_TooliikideRegister)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TooliikideRegisterDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    return std::int64_t(
        TPDFReportTooliikideRegister::LoadWorkTypes(
            *s.dm, {tlToo, tlPuhkus, tlHaigus, tlLahetus, tlTooluus, tlPeatatud, tlKellTagasi, tlVahetus}, tlcNimi)
            .size());
  });
}
BENCHMARK(BM_TooliikideRegisterDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- id 17 ---

void BM_KehtivadToolepingud(benchmark::State& state) {
  Report(state, "regToolep.ini", [](ReportRun& run, bench::AnnexSession&) {
    run.Rows = nullptr;
    run.Param(QStringLiteral("Alates"), TVariant(std::int32_t{kFirst}));
    run.Param(QStringLiteral("Kuni"), TVariant(std::int32_t{kLast}));
    run.Param(QStringLiteral("Kaasa"), QStringLiteral("2,3"));
  });
}
BENCHMARK(BM_KehtivadToolepingud)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KehtivadToolepingudDirect(benchmark::State& state) {
  Direct(state, [](bench::AnnexSession& s) {
    vix::opf::IOPF& dm = *s.dm;
    const vix::opf::TGUID guid = TBOTooleping::StaticClass().GUID();
    vix::opf::IFilterPtr filter = dm.CreateFilterFor(guid);
    filter->SetIDsOnly(false);
    // The filter keeps contracts whose Alates to Kuni range meets March: one from 10 January to 5
    // March is found, one that ended on 29 February is not.
    filter->GetRoot()->AddAND(
        filter->GetRoot()->NewRangeOverlap(guid, QStringLiteral("Alates"), QStringLiteral("Kuni"), kFirst, kLast));
    const vix::opf::IAnyBOList found = filter->Execute();
    std::vector<IBOTooleping> contracts;
    // A null result skips the loop and leaves `contracts` empty, so the check stays 0.
    for (int i = 0; found && i < found->GetCount(); ++i)
      contracts.push_back(std::static_pointer_cast<TBOTooleping>(found->GetItem(i)));
    // The order matters: the contracts are loaded before Isik() is asked of them, and the persons
    // before the name texts are needed, which keeps both out of the loop as single reads.
    LoadTogether(dm, contracts);
    std::vector<IBOIsik> persons;
    for (const IBOTooleping& contract : contracts) persons.push_back(contract->Isik());
    LoadTogether(dm, persons);
    vix::opf::IAnyBOList annexes = dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
    ConvertBOListWithEngine(bench::ContractList(contracts), TBOToolepinguLisa::StaticClass().GUID(), nullptr, annexes,
                            nullptr);
    const TUserRights rights(true, 0xFFFFFFFF, 0, TToolepinguAndmevaljad(0xFFFFFFFF));
    std::int64_t check = 0;
    for (const IBOTooleping& contract : contracts) {
      bool overlaps = false;
      const auto list = contract->GetLisad();
      // Once one annex overlaps, the `||` stops further OverlapsRange calls: with the second of
      // three overlapping, the third is not asked. A contract without annexes counts as not
      // overlapping.
      for (int i = 0; list && i < list->GetCount(); ++i)
        overlaps = overlaps || list->GetItem(i)->OverlapsRange(kFirst, kLast);
      check += overlaps;
      // These are the three columns Report passes as TLepVeerud; both must name the same ones for
      // the comparison to hold.
      for (TToolepinguAndmevali field : {coltEesnimi, coltPerenimi, coltIsikExtID})
        check += rights.ContractFieldText(*contract, field).size();
    }
    return check;
  });
}
BENCHMARK(BM_KehtivadToolepingudDirect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
