// "Määra lisatasu" over the month benchmarks' database (1000 annexes, each with a shift on
// 10 March 2024), every cache emptied and the extra pays of the day deleted first:
//   - BM_LisatasuWizard: the wizard's run for every annex: the hours condition ("on sel
//     kuupäeval töötunde"), the search for an extra pay of the same kind ("ära lisa talle
//     seda lisatasu"), the hours of the shifts beginning on the date and each extra pay
//     saved on its own;
//   - BM_SaveLisatasud: the same extra pays made and saved one by one, nothing decided.
// Goal: the first under 2x the second.
#include <benchmark/benchmark.h>

#include "dm/dm.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "schedule/bolisatasu.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"
#include "support/annexfilter.h"
#include "support/annexsession.h"
#include "support/monthdb.h"
#include "support/runwizardui.h"
#include "views/wizards/wizlisatasu.h"

using namespace qor;

namespace {

constexpr int kKind = 900;

// The extra-pay kind, and a work-hours method (the whole day one kind of hours) for every
// annex, so that the day's worked hours are found.
void Seed() {
  auto& db = bench::MonthDatabase();
  for (const char* sql :
       {"INSERT INTO TAB_LisatasuLiik (UID, Name) VALUES (900, 'Öötasu')",
        "INSERT INTO TAB_TooHLiik (UID, Name, ExtID) VALUES (900, 'Päev', 'P')",
        "INSERT INTO TAB_TooHMeetod (UID, Name, THKuulub, PyhaHKoik) VALUES (900, 'Täpne', 1, 'F')",
        "INSERT INTO TAB_TooHOsaPaevast (UID, Meetod, Liik, AlgMinut, Kestus) VALUES (900, 900, 900, 0, 1440)",
        "UPDATE TAB_ToolepLisa SET THMeetod = 900"})
    db.execute(QString::fromUtf8(sql));
}

bench::AnnexSession& S() {
  static const bool seeded = (Seed(), true);
  (void)seeded;
  static bench::AnnexSession s(bench::MonthDatabase().params().database, bench::kMonthFirstID, bench::MonthAnnexes());
  return s;
}

vix::TIntDate Day() { return vix::lib::EncodeDate(2024, 3, 10); }

// No extra pay of the day, nothing of the schedules or extra pays kept in memory.
void Cold() {
  bench::MonthDatabase().execute(QStringLiteral("DELETE FROM TAB_Lisatasu"));
  for (int id : {cid::IBOIsik, cid::IBOTooleping, cid::IBOToolepinguLisa, cid::IBOLisatasu})
    S().dm->RefreshClass(vix::opf::BOClassGUID(id));
}

int PaysOfTheDay() {
  return bench::MonthDatabase().queryInt(QStringLiteral("SELECT COUNT(*) FROM TAB_Lisatasu WHERE Kuupaev = :D"),
                                         {{u"D", Day()}});
}

struct TYes final : vix::opf::IUserQuestions {
  bool Confirm(const QString&) override { return true; }
  void Message(const QString&) override {}
  void Error(const QString& text) override { throw vix::Exception(text); }
};

void BM_LisatasuWizard(benchmark::State& state) {
  TYes yes;
  bench::TRunWizardUI ui;
  ui.questions = &yes;
  const TUserRights rights(true, 0x7F, 0, {});
  static const IBOFilter filter =
      bench::SaveAllAnnexesFilter(*S().dm, QStringLiteral("Lisatasu"), QStringLiteral("Kõik lisad"));
  TLisatasuWizardModel wizard(
      TWizardEnv{*S().dm, ui, rights, [] { return QDate(2024, 4, 10); }, [] { return vix::NoDate; }}, filter, Day());
  wizard.SetTasuliik(vix::opf::GetBOOf<TBOLisatasuLiik>(*S().dm, kKind));
  wizard.SetSummaText(QStringLiteral("12,5"));
  wizard.SetTooHLiik(lthAlgavad);
  if (!wizard.PageLeaving(ltpSetup, true)) state.SkipWithError("the setup page was not left");
  wizard.PageShown(ltpItems, true);
  wizard.SetAllChecked(true);
  wizard.PageShown(ltpConfirm, true);
  for (auto _ : state) {
    state.PauseTiming();
    Cold();
    state.ResumeTiming();
    if (!wizard.Finish()) state.SkipWithError("the run failed");
  }
  state.counters["annexes"] = double(wizard.Lepingulisad().size());
  state.counters["pays"] = PaysOfTheDay();
}
BENCHMARK(BM_LisatasuWizard)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveLisatasud(benchmark::State& state) {
  const IBOLisatasuLiik kind = vix::opf::GetBOOf<TBOLisatasuLiik>(*S().dm, kKind);
  for (auto _ : state) {
    state.PauseTiming();
    Cold();
    state.ResumeTiming();
    for (const IBOToolepinguLisa& annex : S().annexes) {
      const IBOLisatasu pay = vix::opf::NewBOOf<TBOLisatasu>(*S().dm);
      pay->Tooleping.Set(annex->Tooleping());
      pay->Tasuliik.Set(kind);
      pay->Kuupaev.Set(Day());
      pay->Summa.Set(vix::Currency::fromRaw(125000));
      pay->Tunnid.Set(540);
      pay->Save();
    }
  }
  state.counters["pays"] = PaysOfTheDay();
}
BENCHMARK(BM_SaveLisatasud)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
