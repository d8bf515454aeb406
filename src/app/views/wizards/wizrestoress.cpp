/*
 * Restores a month's schedule from a named plan for the ticked contracts, optionally saving the
 * current schedule under another plan first. The setters keep the source plan and the save target
 * apart, and the source also decides which contract rows are shown. Entering the confirmation page
 * converts the ticked annexes to contracts and builds the text; the run works on that converted
 * list alone, then refreshes the month on each contract. Without a completed conversion the run
 * refuses to start.
 */
#include "views/wizards/wizrestoress.h"

#include "dm/dm.h"
#include "lib/formatsettings.h"
#include "model/ids.h"
#include "model/registers.h"
#include "opf/questions.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/listconvert.h"

namespace qor {

namespace {

// Gives 0 for no plan, so plans can be compared by identity even when they are different objects
// for the same plan name.
vix::TBOID IdOf(const IBOSnapshotName& plan) { return plan ? plan->GetID() : 0; }

}  // namespace

TRestoreSnapshotWizardModel::TRestoreSnapshotWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates)
    : TKuuWizardModel(std::move(env), std::move(filter), alates), restore_(DefaultPlan()) {}

QString TRestoreSnapshotWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup)
    return QStringLiteral("Palun vali mis kuu graafikut ja millisest planeeringust soovid taastada.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud mille graafikut soovid taastada.");
  return TKuuWizardModel::PageHelp(page, okCaption, cancelCaption);
}

vix::opf::IAnyBOList TRestoreSnapshotWizardModel::GetRestorableSShotList() const {
  std::vector<vix::TBOID> except{ReservedPlanName2Id};
  // The save target is withheld only while saving is switched on; otherwise it may be offered as
  // the source, and SetRestoreSnapshot then clears it.
  if (saveCurGr_ && save_) except.push_back(save_->GetID());
  return PlanNames(except);
}

vix::opf::IAnyBOList TRestoreSnapshotWizardModel::GetSaveToSShotList() const {
  std::vector<vix::TBOID> except{ReservedPlanName2Id};
  // The source is withheld whether or not saving is on, because a source is set from the
  // constructor onwards.
  if (restore_) except.push_back(restore_->GetID());
  return PlanNames(except);
}

void TRestoreSnapshotWizardModel::SetRestoreSnapshot(const IBOSnapshotName& plan) {
  restore_ = plan ? plan : DefaultPlan();
  // Source and target must differ, or the save would overwrite the plan about to be restored. The
  // newer choice wins: here the target is dropped, in SetSaveToSnapshot the source returns to the
  // default.
  if (save_ && IdOf(save_) == IdOf(restore_)) save_ = nullptr;
}

void TRestoreSnapshotWizardModel::SetSaveToSnapshot(const IBOSnapshotName& plan) {
  save_ = plan;
  if (save_ && IdOf(save_) == IdOf(restore_)) restore_ = DefaultPlan();
}

void TRestoreSnapshotWizardModel::PickRestoreSnapshot() {
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetRestorableSShotList())))
    SetRestoreSnapshot(chosen);
}

void TRestoreSnapshotWizardModel::PickSaveToSnapshot() {
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetSaveToSShotList())))
    SetSaveToSnapshot(chosen);
}

void TRestoreSnapshotWizardModel::SetSaveCurGr(bool on) {
  saveCurGr_ = on;
  // Leaving the picker without a choice keeps the switch on with no target; PageLeaving then holds
  // the user on the setup page.
  if (on && !save_) PickSaveToSnapshot();
}

QStringList TRestoreSnapshotWizardModel::ActMissingItems() {
  return {QStringLiteral("säilita olemasolev graafik"), QStringLiteral("kustuta olemasolev graafik")};
}

QStringList TRestoreSnapshotWizardModel::OlemasActItems() {
  return {QStringLiteral("säilita olemasolev planeering"),
          QStringLiteral("asenda olemasolev planeering hetkel kehtiva graafikuga")};
}

bool TRestoreSnapshotWizardModel::PageLeaving(int page, bool forward) {
  if (!TKuuWizardModel::PageLeaving(page, forward)) return false;
  if (page == wpSetup && forward && saveCurGr_ && !save_) {
    env_.UI.Questions().Message(QStringLiteral("Palun vali mis planeeringuna soovid olemasoleva graafiku salvestada"));
    return false;
  }
  return true;
}

void TRestoreSnapshotWizardModel::InitRow(TWizardRow& row) {
  TKuuWizardModel::InitRow(row);
  // Rows are hidden only under choice 0, keeping the existing schedule, where a contract without
  // the plan has nothing to restore.
  if (actMissing_ != 0) return;
  const IBOTooleping leping = row.Lisa->Tooleping();
  // An annex without a contract counts as unconfirmed, so its row is hidden too.
  const TKuuPlaaniOlek olek = leping ? leping->GetKuuPlaaniOlek(Aasta(), Kuu(), restore_) : kpoKinnitamata;
  row.Hidden = olek != kpoKinnitatud && olek != kpoMuudetud;
}

void TRestoreSnapshotWizardModel::PageShown(int page, bool forward) {
  TKuuWizardModel::PageShown(page, forward);
  if (page != wpConfirm) return;
  confirmText_.clear();
  // Cleared before the conversion, so one that is cancelled leaves neither an old text nor an old
  // list for the run to use.
  contracts_ = nullptr;
  vix::opf::IAnyBOList annexes = env_.Dm.CreateListFor(TBOToolepinguLisa::StaticClass().GUID());
  for (const IBOToolepinguLisa& lisa : GetCheckedLepingulisad()) annexes->AddBO(lisa);
  // Filled as a local and stored only after success, which keeps a partly converted list out of
  // contracts_.
  vix::opf::IAnyBOList contracts;
  if (!env_.UI.RunWithProgress([&](vix::opf::IProgressIndicator& indicator) {
        ConvertList(annexes, TBOTooleping::StaticClass().GUID(), PeriodStart(), contracts, &indicator, PeriodEnd());
      }))
    return;
  contracts_ = contracts;
  confirmText_ = MakeConfirmText(contracts ? contracts->GetCount() : 0);
}

QString TRestoreSnapshotWizardModel::MakeConfirmText(int count) const {
  QString text = QStringLiteral("Taasta ") + QString::number(count) + QStringLiteral(" töölepingu ") +
                 vix::lib::FormatSettings().LongMonthNames[std::size_t(Kuu() - 1)] + QLatin1Char(' ') +
                 QString::number(Aasta()) + QStringLiteral(" graafik planeeringust \"") +
                 (restore_ ? restore_->Name() : QString()) +
                 QStringLiteral("\". Juhul kui töölepingul antud planeering puudub siis ") +
                 ActMissingItems()[actMissing_] + QLatin1Char('.');
  if (saveCurGr_ && save_)
    text += QStringLiteral("\r\nEnne graafiku taastamist salvesta olemasolev graafik \"") + save_->Name() +
            QStringLiteral("\" planeeringuna") +
            (olemasAct_ == 1 ? QStringLiteral(", vajadusel asendades olemasoleva planeeringu uuega")
                             : QStringLiteral(", v.a juhul kui töölepingul on see planeering juba olemas")) +
            QLatin1Char('.');
  return text;
}

bool TRestoreSnapshotWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  // A null list means the conversion did not finish, which is a failure; an empty list further
  // down is a run with nothing to do.
  if (!contracts_) return false;
  const int count = contracts_->GetCount();
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(count) + QStringLiteral(" töölepingut."));
  indicator.SetStepCount(2 * count);
  if (count == 0) return true;
  TSysCommandArgs params{true,       std::int32_t(Aasta()),       std::int32_t(Kuu()),
                         contracts_, vix::opf::IBaseBO(restore_), std::int32_t{kpmTaasta}};
  // The same test as in MakeConfirmText, so the command gets a save target exactly when the text
  // announced one. The arguments go by position, hence the target before its flag.
  if (saveCurGr_ && save_) {
    params.emplace_back(vix::opf::IBaseBO(save_));
    // True keeps a plan the contract already has under the target name; choice 1 sends false, to
    // replace it.
    params.emplace_back(olemasAct_ == 0);
  }
  TSysCommandArgs results;
  env_.Dm.ExecuteSysCommand(sckGrPlaanOlek, params, &indicator, results);
  // Returns before the refresh, so after a cancel the contracts' month is not reset here.
  if (indicator.IsCancelled()) return false;
  indicator.SetText(QStringLiteral("Värskendan töölepingute andmeid."));
  for (const vix::opf::IBaseBO& bo : contracts_->Items()) {
    if (auto leping = std::dynamic_pointer_cast<TBOTooleping>(bo)) leping->ResetKuu(Aasta(), Kuu());
    indicator.Step();
  }
  return true;
}

}  // namespace qor
