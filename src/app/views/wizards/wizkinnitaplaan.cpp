/*
 * Confirms a month's live schedule as a named plan for the ticked contracts. Entering the
 * confirmation page takes the ticked annexes and builds the text shown; the run then reduces those
 * annexes to distinct contracts, passes them to one system command and refreshes the month on each
 * contract. The plan, the skip choice and the delete choice feed both the text and the run, so a
 * change to how one reads them must be made in the other too.
 */
#include "views/wizards/wizkinnitaplaan.h"

#include <algorithm>

#include "dm/dm.h"
#include "lib/formatdatetime.h"
#include "model/boisik.h"
#include "model/registers.h"
#include "schedule/botleplisa.h"
#include "schedule/botooleping.h"
#include "schedule/userrights.h"

namespace qor {

TKinnitaPlaanWizardModel::TKinnitaPlaanWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates)
    : TKuuWizardModel(std::move(env), std::move(filter), alates), plan_(DefaultPlan()) {}

QString TKinnitaPlaanWizardModel::PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const {
  if (page == wpSetup) return QStringLiteral("Palun vali mis kuu graafiku planeeringut soovid kinnitada.");
  if (page == wpItems) return QStringLiteral("Palun vali töölepingud mille graafiku plaani soovid kinnitada.");
  return TKuuWizardModel::PageHelp(page, okCaption, cancelCaption);
}

void TKinnitaPlaanWizardModel::SetSnapshotName(const IBOSnapshotName& plan) { plan_ = plan ? plan : DefaultPlan(); }

void TKinnitaPlaanWizardModel::PickSnapshotName() {
  // When no plan name comes back the current plan stays; passing null on to the setter would reset
  // it to the default plan.
  if (auto chosen = std::dynamic_pointer_cast<TBOSnapshotName>(env_.UI.PickFromList(GetSShotNameList())))
    SetSnapshotName(chosen);
}

bool TKinnitaPlaanWizardModel::DelGrEnabled() const { return env_.Rights.GraafikuSisestamine(); }

void TKinnitaPlaanWizardModel::PageShown(int page, bool forward) {
  TKuuWizardModel::PageShown(page, forward);
  if (page != wpConfirm) return;
  // Taken on entry from either direction, so ticks changed after going back are picked up before
  // the run.
  annexes_ = GetCheckedLepingulisad();
  confirmText_ = MakeConfirmText();
}

QString TKinnitaPlaanWizardModel::MakeConfirmText() const {
  const std::vector<IBOToolepinguLisa> annexes = GetCheckedLepingulisad();
  QString who;
  // One annex is shown by its person's name; every other number, zero included, is shown as a
  // count, as in "valitud 3 töölepingul".
  if (annexes.size() == 1) {
    if (const IBOTooleping leping = annexes.front()->Tooleping())
      if (const auto isik = leping->Isik()) who = isik->Taisnimi();
  } else {
    who = QStringLiteral("valitud ") + QString::number(annexes.size()) + QStringLiteral(" töölepingul");
  }
  QString text =
      QStringLiteral("Kinnita ") + who + vix::lib::FormatIntDate(QStringLiteral(" mmmm yyyy"), PeriodStart()) +
      QStringLiteral(" graafiku planeering \"") + (plan_ ? plan_->Name() : QString()) + QStringLiteral("\" ") +
      (skip_ ? QStringLiteral("juhul kui see ei ole veel kinnitatud.")
             : QStringLiteral("asendades vajadusel olemasoleva planeeringu uuega."));
  if (delGr_) text += QStringLiteral("\r\nNB! Peale planeeringu kinnitamist olemasolev graafik kustutatakse!");
  return text;
}

bool TKinnitaPlaanWizardModel::DoFinalProccessing(vix::opf::IProgressIndicator& indicator) {
  // The list kept from the confirmation page wins; the current ticks serve only when that list is
  // empty.
  const std::vector<IBOToolepinguLisa> annexes = annexes_.empty() ? GetCheckedLepingulisad() : annexes_;
  const int count = int(annexes.size());
  indicator.SetText(QStringLiteral("Valitud ") + QString::number(count) + QStringLiteral(" töölepingut."));
  indicator.SetStepCount(3 * count);
  vix::opf::IAnyBOList contracts = env_.Dm.CreateListFor(TBOTooleping::StaticClass().GUID());
  std::vector<IBOTooleping> listed;
  for (const IBOToolepinguLisa& lisa : annexes) {
    if (indicator.IsCancelled()) return false;
    const IBOTooleping leping = lisa->Tooleping();
    const auto isik = leping ? leping->Isik() : nullptr;
    indicator.SetText((isik ? isik->Taisnimi() : QString()) + QLatin1Char(' ') + lisa->GetCaption());
    // A contract is listed once, whatever number of its annexes is ticked: a second run of
    // the database block would store the month its first run emptied as the plan.
    const bool already = std::find(listed.begin(), listed.end(), leping) != listed.end();
    if (skip_ && !already) {
      const TKuuPlaaniOlek olek = lisa->GetKuuPlaaniOlek(Aasta(), Kuu(), plan_);
      // With the skip choice, a plan already confirmed or changed since keeps the contract out of
      // the command.
      if (olek == kpoKinnitatud || olek == kpoMuudetud) {
        indicator.StepBy(2);
        continue;
      }
    }
    // Both lists get the same contracts: one serves the duplicate search and the refresh, the
    // other is the command's argument. Three annexes, two of them of one contract, give two
    // entries.
    if (leping && !already) {
      listed.push_back(leping);
      contracts->AddBO(leping);
    }
    indicator.Step();
  }
  // Every contract may have been skipped; that counts as a finished run, without calling the
  // command.
  if (listed.empty()) return true;
  indicator.SetText(QStringLiteral("Kinnitan planeeringud."));
  TSysCommandArgs results;
  env_.Dm.ExecuteSysCommand(
      sckGrPlaanOlek,
      {true, std::int32_t(Aasta()), std::int32_t(Kuu()), contracts, vix::opf::IBaseBO(plan_), std::int32_t{2}, delGr_},
      &indicator, results);
  if (indicator.IsCancelled()) return false;
  indicator.SetText(QStringLiteral("Värskendan töölepingute andmeid."));
  for (const IBOTooleping& leping : listed) {
    leping->ResetKuu(Aasta(), Kuu());
    indicator.Step();
  }
  return true;
}

}  // namespace qor
