#pragma once
#include "views/wizards/wizardmodel.h"

// "Kustuta graafikust" without a window: deletes, for the ticked contracts and one month, any
// of the live schedule, the absences, a plan (one named plan or all) and the extra pay, all
// contracts in one transaction.
namespace qor {

class TDelGrWizardModel final : public TKuuWizardModel {
 public:
  // Every box cleared; the boxes the user's rights do not allow disabled (extra pay:
  // LisatasudeSisestamine; schedule and absences: GraafikuSisestamine; plan:
  // PlaaniKinnitamine); the plan is the plan name of identity 1 with "Planeering" chosen.
  TDelGrWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates);

  QString Caption() const override { return QStringLiteral("Kustuta graafikust"); }
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  bool PageIsComplete(int page) const override;
  void PageShown(int page, bool forward) override;

  // The boxes; a disabled box stays cleared. "Puudumised" is enabled only while "Graafik" is
  // ticked and cleared when it is cleared.
  bool Graafik() const { return graafik_; }
  bool Puudumised() const { return puudumised_; }
  bool Plaan() const { return plaan_; }
  bool Tasud() const { return tasud_; }
  void SetGraafik(bool on);
  void SetPuudumised(bool on) { puudumised_ = on && PuudumisedEnabled(); }
  void SetPlaan(bool on) { plaan_ = on && PlaanEnabled(); }
  void SetTasud(bool on) { tasud_ = on && TasudEnabled(); }
  bool GraafikEnabled() const;
  bool PuudumisedEnabled() const { return GraafikEnabled() && graafik_; }
  bool PlaanEnabled() const;
  bool TasudEnabled() const;
  // The plan controls ("Planeering" with its picker, "Kõik planeeringud") follow "Graafiku plaan".
  bool PlanControlsEnabled() const { return plaan_; }

  // "Planeering" (true) or "Kõik planeeringud" (false). Choosing "Planeering" without a plan
  // opens the plan picker.
  bool OnePlan() const { return onePlan_; }
  void ChooseOnePlan();
  void ChooseAllPlans() { onePlan_ = false; }
  // The plan names offered: all but identity 2, by name.
  vix::opf::IAnyBOList GetSShotNameList() const { return PlanNames({2}); }
  // Keeps `plan` and chooses "Planeering"; nullptr empties the plan.
  void SetPlaneering(const IBOSnapshotName& plan);
  const IBOSnapshotName& Planeering() const { return plan_; }
  void PickPlaneering();

  const QString& ConfirmText() const { return confirmText_; }
  // "Kustuta <n> töölepingu <parts> yyyy. a. mmmm kuus." for `count` annexes.
  QString MakeConfirmText(int count) const;

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override { return graafik_ || puudumised_; }

 private:
  bool graafik_ = false;
  bool puudumised_ = false;
  bool plaan_ = false;
  bool tasud_ = false;
  bool onePlan_ = true;
  IBOSnapshotName plan_;
  QString confirmText_;
};

}  // namespace qor
