/*
 * Keeps the edited values of a routine's activity consistent with each other. Each setter stores
 * its value and then clears or forces the fields that the value rules out. Fill loads a record and
 * runs the two rule setters over it, and Write parses the length text and stores everything back.
 * RoutineItemAsks stands apart: it reads from an activity what is to be asked for an item made
 * from it, and where the focus goes.
 */
#include "views/schedule/rutiinitoorules.h"

#include <algorithm>

#include "model/registers.h"
#include "schedule/borutiin.h"
#include "views/base/guitypes.h"
#include "views/schedule/toohitemrules.h"

namespace qor {

const std::vector<std::pair<TRutiiniTooAlgus, QString>>& RutiiniTooAlgusItems() {
  // Each caption is paired with its enum value, so a row's position need not equal the stored
  // number. The list is built once, and the returned reference stays valid.
  static const std::vector<std::pair<TRutiiniTooAlgus, QString>> items{
      {rtaFixAlgus, QStringLiteral("fikseeritud algusaeg")},
      {rtaKysi, QStringLiteral("sisestatakse")},
      {rtaPaevVabaKoht, QStringLiteral("vaba koht antud päeval")},
      {rtaVahAlgusest, QStringLiteral("peale vahetuse algust")},
      {rtaVahLopust, QStringLiteral("enne vahetuse lõppu")},
      {rtaVahKeskel, QStringLiteral("vahetuse keskel")},
      {rtaNormToopaev, QStringLiteral("normtööpäeva pikkus vahetuse algusest")},
      {rtaVahNormTooH, QStringLiteral("päeva normtöötundide täitumine vahetuse algusest")},
      {rtaVahPealeTooH, QStringLiteral("peale töötundide täitumist")},
  };
  return items;
}

const std::vector<std::pair<TRutiiniTooLopp, QString>>& RutiiniTooLoppItems() {
  static const std::vector<std::pair<TRutiiniTooLopp, QString>> items{
      {rtlKysiKell, QStringLiteral("sisestatakse lõppkellaaeg")},
      {rtlKysiKestus, QStringLiteral("sisestatakse kestus")},
      {rtlVahLopp, QStringLiteral("vahetuse lõpuni")},
      {rtlNormToopaev, QStringLiteral("normtööpäeva pikkus")},
      {rtlVahNormTooH, QStringLiteral("päeva normtöötundide täitumine vahetuse algusest")},
      {rtlVahPealeTooH, QStringLiteral("peale töötundide täitumist")},
  };
  return items;
}

bool TRutiiniTooRules::StartRuleEnabled() const {
  // With no work type chosen nothing is restricted.
  if (!Tooliik) return true;
  const TTegevuseLiik liik = Tooliik->Liik();
  return liik == tlToo || liik == tlLahetus || liik == tlTooluus;
}

bool TRutiiniTooRules::AlgusEnabled() const {
  if (!StartRuleEnabled()) return false;
  // The start rules missing here, such as rtaKysi and rtaVahKeskel, use no minute value, and
  // SetAlgusRule empties Algus for them.
  return AlgusRule == rtaFixAlgus || AlgusRule == rtaPaevVabaKoht || AlgusRule == rtaVahAlgusest ||
         AlgusRule == rtaVahLopust || AlgusRule == rtaVahPealeTooH;
}

bool TRutiiniTooRules::KestusEnabled() const {
  if (!StartRuleEnabled()) return false;
  return LoppRule == rtlKysiKell || LoppRule == rtlKysiKestus || LoppRule == rtlVahPealeTooH;
}

void TRutiiniTooRules::SetTooliik(const IBOTooliik& tooliik) {
  Tooliik = tooliik;
  // A null work type also returns here, because StartRuleEnabled is then true; the lines below
  // rely on that when they dereference it.
  if (StartRuleEnabled()) return;
  // Assigned directly, because SetAlgusRule would find the start disabled for this work type and
  // set Algus to -1.
  AlgusRule = rtaFixAlgus;
  // A negative start of the work type becomes 0, not the -1 that stands for no start.
  Algus = tooliik->AlgMinut() > 0 ? tooliik->AlgMinut() : 0;
  Kestus = KestusText(tooliik->Kestus());
}

void TRutiiniTooRules::SetAllyksus(const IBOAllyksus& allyksus) {
  Allyksus = allyksus;
  // A fixed subunit and asking for one exclude each other. Removing the subunit does not turn the
  // asking back on.
  if (allyksus) KysiYksus = false;
}

void TRutiiniTooRules::SetTasuliik(const IBOTasuliik& tasuliik) {
  Tasuliik = tasuliik;
  if (tasuliik) KysiTasu = false;
}

void TRutiiniTooRules::SetAlgusRule(TRutiiniTooAlgus rule) {
  AlgusRule = rule;
  // The old start is lost: going back to a rule that uses one leaves it at -1 until it is entered
  // again.
  if (!AlgusEnabled()) Algus = -1;
}

void TRutiiniTooRules::SetLoppRule(TRutiiniTooLopp rule) {
  LoppRule = rule;
  // The length goes the same way when the end rule, or the work type, allows none.
  if (!KestusEnabled()) Kestus.clear();
}

void TRutiiniTooRules::SetKysiAnal(bool on) {
  KysiAnal = on;
  // Turning the question on needs a count from 1 to 9, so 0 becomes 1 and 12 becomes 9; turning it
  // off resets the count to 0.
  AnalCnt = on ? std::clamp(AnalCnt, 1, 9) : 0;
}

void TRutiiniTooRules::Clear() { *this = TRutiiniTooRules(); }

void TRutiiniTooRules::Fill(TBOSisestusRutiiniToo& activity) {
  Tooliik = activity.Tooliik();
  Tasuliik = activity.Tasuliik();
  Allyksus = activity.Allyksus();
  AlgusRule = activity.AlguseLiik();
  LoppRule = activity.LopuLiik();
  // A start past midnight is reduced to a time of day: 1500 minutes become 60, which is 1:00. Any
  // negative value becomes -1.
  Algus = activity.AlgMinut() >= 0 ? activity.AlgMinut() % MinutesPerDay : -1;
  Kestus = KestusText(activity.Kestus());
  KysiYksus = activity.KysiAllyksus();
  KysiTasu = activity.KysiTasuliik();
  KysiAnal = activity.KysiAnalyytika() != 0;
  AnalCnt = activity.KysiAnalyytika();
  // These run last because they test Tooliik and the rules loaded above; they drop a start or
  // length that the loaded rules do not use.
  SetAlgusRule(AlgusRule);
  SetLoppRule(LoppRule);
}

void TRutiiniTooRules::Write(TBOSisestusRutiiniToo& activity) const {
  // Parsed before anything else is written, so that a malformed text throws while the activity is
  // still unchanged.
  activity.Kestus.Set(Kestus.trimmed().isEmpty() ? 0 : ParseTimeToMinutes(Kestus.trimmed()));
  activity.SetAlguseLiik(AlgusRule);
  activity.SetLopuLiik(LoppRule);
  activity.AlgMinut.Set(Algus);
  activity.Tooliik.Set(Tooliik);
  activity.Allyksus.Set(Allyksus);
  activity.Tasuliik.Set(Tasuliik);
  activity.SetKysiAllyksus(KysiYksus);
  activity.SetKysiTasuliik(KysiTasu);
  activity.KysiAnalyytika.Set(KysiAnal ? AnalCnt : 0);
}

void TRutiiniTooRules::Fill(const vix::opf::IBaseBO& bo) {
  if (const auto activity = std::dynamic_pointer_cast<TBOSisestusRutiiniToo>(bo)) Fill(*activity);
}

void TRutiiniTooRules::Write(const vix::opf::IBaseBO& bo) const {
  if (const auto activity = std::dynamic_pointer_cast<TBOSisestusRutiiniToo>(bo)) Write(*activity);
}

TRoutineItemAsks RoutineItemAsks(const IBOSisestusRutiiniToo& activity) {
  TRoutineItemAsks asks;
  asks.Tasuliik = activity->KysiTasuliik();
  asks.Allyksus = activity->KysiAllyksus();
  asks.Analytics = activity->KysiAnalyytika();
  // The start comes before the end: a start that is asked for, or is 0, takes the focus even when
  // the end is asked for too. A start of 480 with rtaFixAlgus and rtlKysiKell goes to the end
  // time. When neither applies, Focus keeps its default.
  if (activity->AlguseLiik() == rtaKysi || activity->AlgMinut() == 0)
    asks.Focus = TRoutineItemAsks::AlgKell;
  else if (activity->LopuLiik() == rtlKysiKell)
    asks.Focus = TRoutineItemAsks::LopKell;
  return asks;
}

}  // namespace qor
