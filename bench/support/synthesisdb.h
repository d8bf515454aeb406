#pragma once
// The synthesis benchmarks' database and work, shared by the synthesis benchmark and the
// synthesis wizard's: 500 contracts (kContracts) with a saved plan and a saved log of March
// 2024 of about 22 shifts each (weekdays; every fifth log day in two shifts around a break,
// every Saturday an extra log shift that meets no planned shift), a rule set over them, and
// the month of every contract synthesized (or only read) in a fresh session.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "dm/dm.h"
#include "fb/statement.h"
#include "fb/transaction.h"
#include "lib/intdate.h"
#include "model/bocalcvar.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "schedule/bogrmerge.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/calcvarfilter.h"
#include "schedule/graafikugaobjekt.h"
#include "schedule/grgenereerimine.h"
#include "schedule/grplaan.h"
#include "schedule/listconvert.h"
#include "schedule/matchers.h"
#include "support/annexrows.h"
#include "support/dmsession.h"
#include "support/seed.h"
#include "support/size.h"
#include "support/testcore.h"
#include "support/testdb.h"

namespace qor::bench::synthesis {

inline const int kContracts = qor::bench::Sized(500, 5);
inline constexpr int kFirstID = 1000;
inline constexpr int kPlaan = 151, kLogi = 152;
inline const vix::TIntDate kFirst = vix::lib::EncodeDate(2024, 3, 1);
inline const vix::TIntDate kLast = vix::lib::EncodeDate(2024, 3, 31);

inline vix::test::TestDatabase& Db() {
  static vix::test::TestDatabase db(
      {QString::fromUtf8(qor::test::kDayAndNightHoursSeed),
       QStringLiteral(
           "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (200, 'Töö', 0, 'F', 'T', 'F');\n"
           "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (201, 'Paus', 0, 'F', 'F', 'F');\n"
           "INSERT INTO TAB_Tooliik (UID, Name, Liik, SysToo, TooH, NegNH) VALUES (220, 'Vahetus', 7, 'F', 'T', "
           "'F');\n"
           "INSERT INTO TAB_CalcVar (UID, Name) VALUES (700, 'Tunnid');\n"
           "INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (151, 'Sünteesi plaan');\n"
           "INSERT INTO TAB_GrSnapshotName (UID, Name) VALUES (152, 'Sünteesi logi');\n")});
  static bool filled = false;
  if (!filled) {
    filled = true;
    vix::fb::Transaction tr(db.attachment());
    qor::bench::AnnexRows annexes(tr, QStringLiteral(", THMeetod, NormPH, Koormus"), QStringLiteral(", 700, 480, 1"));
    vix::fb::Statement plan(tr, QStringLiteral("INSERT INTO TAB_GrSnapshot(Name, Aasta, Kuu, Tooleping, Olek) "
                                               "VALUES(:N, 2024, 3, :T, 2) RETURNING UID"));
    vix::fb::Statement item(tr, QStringLiteral("INSERT INTO TAB_GrSSGraafik(GrSShot, Kuupaev, AlgMinut, Kestus, "
                                               "Tooliik) VALUES(:S, :K, :A, :L, :W)"));
    const auto add = [&](int snapshot, vix::TIntDate day, int alg, int kestus, int tooliik) {
      item.setInt(u"S", snapshot);
      item.setInt(u"K", day);
      item.setInt(u"A", alg);
      item.setInt(u"L", kestus);
      item.setInt(u"W", tooliik);
      item.execute();
    };
    for (int c = 0; c < kContracts; ++c) {
      const int leping = kFirstID + c;
      annexes.add(leping, 45292);
      int snapshots[2];
      for (int k = 0; k < 2; ++k) {
        plan.setInt(u"N", k == 0 ? kPlaan : kLogi);
        plan.setInt(u"T", leping);
        plan.execute();
        snapshots[k] = plan.asInt(0);
      }
      for (vix::TIntDate day = kFirst; day <= kLast; ++day) {
        const int weekday = vix::lib::DayOfTheWeek(day);
        if (weekday == 6) add(snapshots[1], day, 600, 240, 220);
        if (weekday > 5) continue;
        add(snapshots[0], day, 480, 480, 200);
        if ((day + c) % 5 == 0) {
          add(snapshots[1], day, 470, 250, 220);
          add(snapshots[1], day, 750, 240, 220);
        } else {
          add(snapshots[1], day, 480 + (day + c) % 3 * 10, 460, 220);
        }
      }
    }
    tr.commit();
  }
  return db;
}

// Every calculated variable counts worked hours.
class TootunnidTingimus : public ICalcVarFilterSource {
 public:
  ITootajaFilterMatcherPtr GetFilter(TBOCalcVar&) override { return SharedTootunnidFilter(); }
};

// Cut by overlap; covered above 90 % gives the planned shift with a break from half an
// hour after the log shift's start, otherwise the log shift; unmatched log shifts copied.
inline IBOGrSynthesisRule RuleSet(TDataMngrFireBirdUIB& dm) {
  auto set = vix::opf::NewBOOf<TBOGrSynthesisRule>(dm);
  set->SplitKind.Set(ispSplit);
  set->SplitRule.Set(isrOverlap);
  set->SplitOperator.Set(sroNone);
  set->SetNoMatchRule(nmsrLogItem);
  const auto var = vix::opf::GetBOOf<TBOCalcVar>(dm, 700);
  for (int k = 0; k < 2; ++k) {
    auto rule = vix::opf::NewBOOf<TBOMergeMatchRule>(dm);
    rule->PlanCalcVar.Set(var);
    rule->LogiCalcVar.Set(var);
    rule->Vaartus.Set(k == 0 ? 90 : -90);
    rule->SynteesiReegel.Set(k == 0 ? srPlannedItem : srLogItem);
    rule->Rule.Set(set);
    rule->zOrder.Set(k + 1);
    set->Reeglid()->AddChild(rule);
    if (k == 0) {
      auto too = vix::opf::NewBOOf<TBOSynteesitavToo>(dm);
      too->Tooliik.Set(vix::opf::GetBOOf<TBOTooliik>(dm, 201));
      too->AlgHetk.Set(avpLogiVahAlgus);
      too->AlgMinut.Set(30);
      too->LopHetkeLiik.Set(lhlKestus);
      too->LopKestus.Set(skFixKestus);
      too->LopMinut.Set(60);
      too->Rule.Set(rule);
      too->zOrder.Set(1);
      rule->Tood()->AddChild(too);
    }
  }
  return set;
}

// Reads the plan's and the log's month of every contract together, as a synthesis over
// many contracts reads them first: the contracts converted to their annexes of the month
// (the list conversion: contracts, their annex lists and annexes in bulk), then each
// plan's months of all annexes (TBOToolepinguLisa::GetKuuGraafikud), kept in the annexes.
inline void ReadTogether(TDataMngrFireBirdUIB& dm, const std::vector<IBOSnapshotName>& plans) {
  auto contracts = std::make_shared<vix::opf::TBaseBOList<TBOTooleping>>();
  for (int c = 0; c < kContracts; ++c) contracts->Add(vix::opf::GetBOOf<TBOTooleping>(dm, kFirstID + c));
  vix::opf::IAnyBOList annexList;
  ConvertList(contracts, TBOToolepinguLisa::StaticClass().GUID(), kFirst, annexList, nullptr, kLast);
  std::vector<IBOToolepinguLisa> annexes;
  for (int i = 0; annexList && i < annexList->GetCount(); ++i)
    annexes.push_back(std::static_pointer_cast<TBOToolepinguLisa>(annexList->GetItem(i)));
  for (const IBOSnapshotName& plan : plans) TBOToolepinguLisa::GetKuuGraafikud(annexes, 2024, 3, plan);
}

// A new connection's first statements load the engine's character set modules and the
// tables' descriptions, which a program's session has long done when it synthesizes: done
// before the timing with statements of their own that read no row the benchmark reads.
inline void WarmUp(vix::fb::Attachment& db) {
  vix::fb::Transaction tr(db, vix::fb::TrMode::ReadOnly);
  for (const char* table : {"TAB_Tooleping", "TAB_ToolepLisa", "TAB_GrSnapshot", "TAB_GrSSGraafik", "TAB_Graafik"}) {
    vix::fb::Statement st(tr, QStringLiteral("SELECT * FROM %1 WHERE UID = 0").arg(QLatin1String(table)));
    while (st.fetch()) {
    }
  }
}

// The month of every contract in a fresh session: synthesized, or with `readOnly` only its
// plan and log read as the synthesis reads them; with `together` the plans' months of all
// contracts read together first.
inline void SynthesizeMonths(benchmark::State& state, bool readOnly, bool together = false) {
  Db();
  TootunnidTingimus tingimus;
  qor::test::TestCalcVarFilters().Use(&tingimus);
  double items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<qor::test::DmSession>(Db().params().database);
    const IBOGrSynthesisRule set = RuleSet(*s->dm);
    const IBOSnapshotName plan = vix::opf::GetBOOf<TBOSnapshotName>(*s->dm, kPlaan);
    const IBOSnapshotName log = vix::opf::GetBOOf<TBOSnapshotName>(*s->dm, kLogi);
    WarmUp(s->dm->GetDatabase());
    state.ResumeTiming();
    if (together) ReadTogether(*s->dm, {plan, log});
    for (int c = 0; c < kContracts; ++c) {
      const IBOTooleping leping = vix::opf::GetBOOf<TBOTooleping>(*s->dm, kFirstID + c);
      if (readOnly) {
        for (const IBOSnapshotName& name : {plan, log})
          items += leping->GetGraafikugaObjekt(name, kFirst, kLast)->GetGraafik(kFirst, kLast, nullptr)->GetCount();
      } else {
        items += set->Synthesize(leping, plan, log, kFirst, kLast)->GetCount();
      }
    }
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  qor::test::TestCalcVarFilters().Use(nullptr);
  state.SetItemsProcessed(state.iterations() * kContracts);
  state.counters["items"] = items / static_cast<double>(state.iterations() * kContracts);
}

}  // namespace qor::bench::synthesis
