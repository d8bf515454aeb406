#pragma once
#include "views/wizards/wizardmodel.h"

// "Graafiku planeeringu kinnitamine" without a window: saves the ticked contracts' live
// schedules of a month as a named plan and confirms it, optionally emptying the live month.
namespace qor {

class TKinnitaPlaanWizardModel final : public TKuuWizardModel {
 public:
  // The plan starts as the plan name of identity 1; "kinnita olemasolev graafik uue
  // planeeringuna" chosen; the delete box cleared and enabled only with the schedule-entry
  // right.
  TKinnitaPlaanWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates);

  QString Caption() const override { return QStringLiteral("Graafiku planeeringu kinnitamine"); }
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  void PageShown(int page, bool forward) override;

  // The plan names offered: all but identities 2 and 3, by name.
  vix::opf::IAnyBOList GetSShotNameList() const { return PlanNames({2, 3}); }
  // nullptr: the plan name of identity 1.
  void SetSnapshotName(const IBOSnapshotName& plan);
  const IBOSnapshotName& SnapshotName() const { return plan_; }
  // The plan picker over GetSShotNameList; a choice becomes the plan.
  void PickSnapshotName();
  // "jäta olemasolev planeering kehtima" (true) or "kinnita olemasolev graafik uue
  // planeeringuna" (false).
  bool Skip() const { return skip_; }
  void SetSkip(bool skip) { skip_ = skip; }
  bool DelGr() const { return delGr_; }
  bool DelGrEnabled() const;
  void SetDelGr(bool on) { delGr_ = on && DelGrEnabled(); }

  // The confirmation page's text for the ticked annexes (set when the page is shown).
  const QString& ConfirmText() const { return confirmText_; }
  QString MakeConfirmText() const;

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override { return delGr_; }

 private:
  IBOSnapshotName plan_;
  bool skip_ = false;
  bool delGr_ = false;
  std::vector<IBOToolepinguLisa> annexes_;
  QString confirmText_;
};

}  // namespace qor
