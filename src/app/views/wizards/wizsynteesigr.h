#pragma once
#include <QStringList>
#include <vector>

#include "views/wizards/wizardmodel.h"

// "Graafiku sünteesimine" without a window: for the ticked contracts and a date range, a new
// schedule synthesized from a source plan and a log by a rule set, merged into what the
// destination plan already holds by one of the five merge modes and saved into it, one
// transaction per contract.
namespace qor {

class TSynteesiGrWizardModel final : public TDateRngWizardModel {
 public:
  // The destination starts as the plan name of identity 2 (the schedule itself); no source
  // plan, log or rule set; no merge mode chosen.
  TSynteesiGrWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates, vix::TIntDate kuni);

  QString Caption() const override { return QStringLiteral("Graafiku sünteesimine"); }
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // The setup page: a destination, a source plan, a log, a rule set, a merge mode and
  // PeriodEnd >= PeriodStart.
  bool PageIsComplete(int page) const override;
  // Leaving the setup page forward: the lock check; into the schedule itself also the
  // schedule-entry right ("Sinu roll ei luba graafikuid sisestada.") and the role's day
  // limit on the first day.
  bool PageLeaving(int page, bool forward) override;
  // Entering the confirmation page: the ticked annexes and the confirmation text.
  void PageShown(int page, bool forward) override;

  // The plan names the three pickers offer: every one not chosen in any of them, by name.
  vix::opf::IAnyBOList GetSShotNameList() const;
  // nullptr: the plan name of identity 2.
  void SetDestSnapshotName(const IBOSnapshotName& plan);
  void SetSrcPlan(const IBOSnapshotName& plan) { srcPlan_ = plan; }
  void SetSrcLogi(const IBOSnapshotName& plan) { srcLogi_ = plan; }
  void SetSynRule(const IBOGrSynthesisRule& rule) { synRule_ = rule; }
  const IBOSnapshotName& DestSnapshotName() const { return dest_; }
  const IBOSnapshotName& SrcPlan() const { return srcPlan_; }
  const IBOSnapshotName& SrcLogi() const { return srcLogi_; }
  const IBOGrSynthesisRule& SynRule() const { return synRule_; }
  // The rule set's caption; empty without one.
  QString SynRuleCaption() const;
  // The pickers: a plan from GetSShotNameList, a rule set from the register's picker; a
  // choice is taken, a cancel keeps what was there.
  void PickDestSnapshotName();
  void PickSrcPlan();
  void PickSrcLogi();
  void PickSynRule();

  // "K&ui sünteesitava planeeringu graafik on juba olemas siis": the merge modes 0..4 with
  // their captions; -1 while none is chosen.
  static const QStringList& OnConflictItems();
  int OnConflict() const { return onConflict_; }
  void SetOnConflict(int index) { onConflict_ = index >= 0 && index < 5 ? index : -1; }

  // The confirmation for `count` contracts (set when the last page is shown).
  const QString& ConfirmText() const { return confirmText_; }
  QString MakeConfirmText(int count) const;

 protected:
  // Per ticked annex (a contract once, however many of its annexes are ticked): the
  // destination's items of the contract in the range; mode 0 skips a contract with more
  // than one item or one dated from the range's first day on; the synthesis; the merge
  // (into another plan than the schedule against the plan's items in stored form when the
  // merge would delete any); the save when items or deletions remain; two steps.
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override;

 private:
  // Reads the months of the range of the three plans for every contract of `annexes`
  // together, before the run asks them one contract at a time.
  void ReadMonthsTogether(const std::vector<IBOToolepinguLisa>& annexes) const;
  // Steps 3..7 of one contract, with its two steps.
  void SynthesizeContract(TBOTooleping& leping, vix::opf::IProgressIndicator& indicator);

  IBOSnapshotName dest_;
  IBOSnapshotName srcPlan_;
  IBOSnapshotName srcLogi_;
  IBOGrSynthesisRule synRule_;
  int onConflict_ = -1;
  std::vector<IBOToolepinguLisa> annexes_;
  QString confirmText_;
};

}  // namespace qor
