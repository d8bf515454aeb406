#pragma once
#include "views/wizards/wizardmodel.h"

// "Taasta graafik planeeringust" without a window: replaces the ticked contracts' live
// schedules of a month with a saved plan, optionally saving the live month as another plan
// first, all contracts in one transaction.
namespace qor {

class TRestoreSnapshotWizardModel final : public TKuuWizardModel {
 public:
  // Restore plan: the plan name of identity 1; no save plan, the save box cleared, both
  // choices on their first item.
  TRestoreSnapshotWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates);

  QString Caption() const override { return QStringLiteral("Taasta graafik planeeringust"); }
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // Leaving the setup page: the lock and rights checks, then a save box without a save plan
  // gives "Palun vali mis planeeringuna soovid olemasoleva graafiku salvestada".
  bool PageLeaving(int page, bool forward) override;
  void PageShown(int page, bool forward) override;

  // The plans offered, by name, without identity 2: to restore, also without the save plan
  // while the save box is ticked; to save into, also without the restore plan.
  vix::opf::IAnyBOList GetRestorableSShotList() const;
  vix::opf::IAnyBOList GetSaveToSShotList() const;
  // The two plans are never the same: a restore plan equal to the save plan clears the save
  // plan; a save plan equal to the restore plan sets the restore plan back to identity 1.
  void SetRestoreSnapshot(const IBOSnapshotName& plan);  // nullptr: identity 1
  void SetSaveToSnapshot(const IBOSnapshotName& plan);   // nullptr: none
  const IBOSnapshotName& RestoreSnapshot() const { return restore_; }
  const IBOSnapshotName& SaveToSnapshot() const { return save_; }
  void PickRestoreSnapshot();
  void PickSaveToSnapshot();
  // "Enne taastamist salvesta olemasolev graafik planeeringuna": ticking it without a save
  // plan opens the save plan's picker. The save controls are enabled only while it is ticked.
  bool SaveCurGr() const { return saveCurGr_; }
  void SetSaveCurGr(bool on);

  // 0 "säilita olemasolev graafik" (rows only of contracts whose restore plan is stored and
  // confirmed for the month), 1 "kustuta olemasolev graafik".
  static QStringList ActMissingItems();
  int ActMissing() const { return actMissing_; }
  void SetActMissing(int index) { actMissing_ = index == 1 ? 1 : 0; }
  // 0 "säilita olemasolev planeering", 1 "asenda olemasolev planeering hetkel kehtiva
  // graafikuga".
  static QStringList OlemasActItems();
  int OlemasAct() const { return olemasAct_; }
  void SetOlemasAct(int index) { olemasAct_ = index == 1 ? 1 : 0; }

  const QString& ConfirmText() const { return confirmText_; }
  // The confirmation for `count` contracts.
  QString MakeConfirmText(int count) const;

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override { return true; }
  void InitRow(TWizardRow& row) override;

 private:
  IBOSnapshotName restore_;
  IBOSnapshotName save_;
  bool saveCurGr_ = false;
  int actMissing_ = 0;
  int olemasAct_ = 0;
  vix::opf::IAnyBOList contracts_;
  QString confirmText_;
};

}  // namespace qor
