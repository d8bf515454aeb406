/*
 * Deletes schedule data of one month for the checked contracts, as the logic of a wizard built on
 * TKuuWizardModel. The setup page collects flags for the schedule, absences, plans and extra pay,
 * optionally narrowed to one plan. On the last page they are spelled out as a sentence, and
 * DoFinalProccessing hands them to the data manager in a single call.
 */
#include "views/wizards/wizdelgr.h"

#include "dm/dm.h"
#include "lib/formatsettings.h"
#include "model/registers.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

TDelGrWizardModel::TDelGrWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates)
    : TKuuWizardModel(std::move(env), std::move(filter), alates), plan_(DefaultPlan()) {}

QString TDelGrWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup) return QStringLiteral("Palun vali mis kuu graafikust, ja milliseid andmeid, soovid kustutada.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud mille graafikust soovid andmeid kustutada.");
  return TKuuWizardModel::PageHelp(page, okCaption, cancelCaption);
}

bool TDelGrWizardModel::PageIsComplete(int page) const {
  // Absences do not count here, because SetGraafik lets them go with the schedule only.
  if (page == wpSetup && !(graafik_ || plaan_ || tasud_)) return false;
  return TKuuWizardModel::PageIsComplete(page);
}

bool TDelGrWizardModel::GraafikEnabled() const { return env_.Rights.GraafikuSisestamine(); }
bool TDelGrWizardModel::PlaanEnabled() const { return env_.Rights.PlaaniKinnitamine(); }
bool TDelGrWizardModel::TasudEnabled() const { return env_.Rights.LisatasudeSisestamine(); }

void TDelGrWizardModel::SetGraafik(bool on) {
  graafik_ = on && GraafikEnabled();
  // Absences depend on the schedule flag, so switching it off, or lacking the right to enter
  // schedules, clears them too.
  if (!graafik_) puudumised_ = false;
}

void TDelGrWizardModel::ChooseOnePlan() {
  onePlan_ = true;
  // If the user picks nothing, onePlan_ stays on with no plan, and DoFinalProccessing then deletes
  // no plans.
  if (!plan_) PickPlaneering();
}

void TDelGrWizardModel::SetPlaneering(const IBOSnapshotName& plan) {
  plan_ = plan;
  // Passing null clears the plan but leaves the one-plan choice as it was.
  if (plan_) onePlan_ = true;
}

void TDelGrWizardModel::PickPlaneering() {
  // A cancelled pick or an object of another class gives null, and the earlier plan is kept.
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetSShotNameList())))
    SetPlaneering(chosen);
}

void TDelGrWizardModel::PageShown(int page, bool forward) {
  TKuuWizardModel::PageShown(page, forward);
  // The text is made when the page appears, so it reflects the flags and checked contracts of that
  // moment.
  if (page == wpConfirm) confirmText_ = MakeConfirmText(int(GetCheckedLepingulisad().size()));
}

QString TDelGrWizardModel::MakeConfirmText(int count) const {
  QStringList parts;
  if (graafik_) parts << QStringLiteral("graafik");
  if (puudumised_) parts << QStringLiteral("puudumised");
  if (plaan_) parts << QStringLiteral("graafiku planeering");
  if (tasud_) parts << QStringLiteral("lisatasud");
  QString joined;
  for (int i = 0; i < parts.size(); ++i) {
    // The last part is joined with " ja " and the others with commas: three parts read "graafik,
    // puudumised ja lisatasud".
    if (i > 0) joined += i == parts.size() - 1 ? QStringLiteral(" ja ") : QStringLiteral(", ");
    joined += parts[i];
  }
  return QStringLiteral("Kustuta ") + QString::number(count) + QStringLiteral(" töölepingu ") + joined +
         QLatin1Char(' ') + QString::number(Aasta()) + QStringLiteral(". a. ") +
         vix::lib::FormatSettings().LongMonthNames[std::size_t(Kuu() - 1)] + QStringLiteral(" kuus.");
}

bool TDelGrWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  indicator.SetText(QStringLiteral("Kustutan graafikud..."));
  indicator.SetStepCount(int(GetCheckedLepingulisad().size()));
  const IBOSnapshotName plan = onePlan_ ? plan_ : nullptr;
  vix::opf::IAnyBOList contracts = env_.Dm.CreateListFor(TBOTooleping::StaticClass().GUID());
  for (const IBOTooleping& leping : GetCheckedLepingud()) contracts->AddBO(leping);
  // One-plan mode without a chosen plan must not reach the call as a plan deletion, since the null
  // plan passed then looks the same as no restriction to one plan.
  const bool deletePlan = plaan_ && ((onePlan_ && plan_) || !onePlan_);
  env_.Dm.DeleteSchedules(Aasta(), Kuu(), contracts, graafik_, puudumised_, deletePlan, tasud_, plan, &indicator);
  // Cancelling is reported as failure to the caller.
  return !indicator.IsCancelled();
}

}  // namespace qor
