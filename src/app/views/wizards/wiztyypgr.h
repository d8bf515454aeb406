#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "schedule/grgenereerimine.h"
#include "views/wizards/wizardmodel.h"

// The two template-schedule wizards without their windows. "Graafiku loomine" applies one
// template schedule to the ticked contracts over a date range from a chosen cycle day,
// replacing what they had there except absences; "Jätka tüüpgraafikuid" continues, for one
// month, the template each contract was last generated with (its regime record). Both save
// each contract once, in its own transaction, with its new regime. The widgets live in
// shell/wizards/wiztyypgr.h. Qt Core only.
namespace qor {

// "Graafiku loomine"'s pages in order: the base's setup, contract and confirmation pages
// with the subunit page between the setup and the contracts.
enum TTyypGrPage : int { tgpSetup = 0, tgpParams = 1, tgpItems = 2, tgpConfirm = 3 };

// One line of the confirmation page's day list.
struct TTyypGrPaev {
  vix::TIntDate Day = vix::NoDate;
  QString Kuupaev;  // "ddd d mmm"
  QString Vahetus;  // the day's preview items "hh:nn..hh:nn <work type>" joined by "; "
};

class TTyypGrWizardModel final : public TDateRngWizardModel {
 public:
  // No template, no subunit, cbYksus on its first item.
  TTyypGrWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates, vix::TIntDate kuni);
  // Drops the preview and the kept lists.
  ~TTyypGrWizardModel() override;

  QString Caption() const override { return QStringLiteral("Graafiku loomine"); }
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // The setup page: a template, a first day and DEKuni >= DEAlates; the contract page as
  // the base's; the others always.
  bool PageIsComplete(int page) const override;
  // Leaving the setup page forward: the right to enter schedules, the lock date, the role's
  // first editable day.
  bool PageLeaving(int page, bool forward) override;
  void PageShown(int page, bool forward) override;

  // -- The setup page -----------------------------------------------------------------------
  // The template (nullptr: none): the day list gets the template's text of each cycle day
  // (1 .. Paevi), the first day chosen for a one-day cycle, none otherwise.
  void SetTyypgraafik(const IBOTyypgraafik& tyypgraafik);
  IBOTyypgraafik Tyypgraafik() const { return tyypgraafik_; }
  QString TyypgraafikName() const;  // the chosen template's caption, empty for none
  // Every template by name (UI.PickFromList); cancel keeps the template.
  void PickTyypgraafik();
  // CBDay: the cycle days' texts and the chosen one's index (-1: none).
  const QStringList& DayTexts() const { return dayTexts_; }
  int DayItem() const { return dayItem_; }
  void SetDayItem(int index) { dayItem_ = index >= 0 && index < dayTexts_.size() ? index : -1; }

  // -- The subunit page ---------------------------------------------------------------------
  // The three items of cbYksus, their flags (0 ggpfIgnore, 1 ggpfReplace, 2 ggpfDefault).
  static const QStringList& YksusItems();
  static TGrGenerParamFlag FlagOfItem(int item);
  int YksusItem() const { return yksusItem_; }
  // The subunit picker is enabled for items 1 and 2; the others clear the subunit.
  void SetYksusItem(int item);
  bool YksusEnabled() const { return yksusItem_ == 1 || yksusItem_ == 2; }
  IBOAllyksus Allyksus() const { return allyksus_; }
  void SetAllyksus(const IBOAllyksus& allyksus) { allyksus_ = allyksus; }
  // The subunits offered: the user's allowed ones, or every subunit by name when the user
  // has no restriction.
  vix::opf::IAnyBOList GetAllyksusteList() const;
  void PickAllyksus();
  // The user's entry defaults that preset the subunit page (unset: the schedule manager's
  // record of the current user).
  std::function<IBOTooDefaultSetup()> TooDefaults;

  // -- The rows and the confirmation ---------------------------------------------------------
  // The list generated for a contract when its rows were made (nullptr: none).
  IGenereeritudGraafik KeptList(vix::TBOID leping) const;
  std::size_t KeptCount() const { return kept_.size(); }
  // The preview of the confirmation page and its day list.
  const IGenereeritudGraafik& Preview() const { return preview_; }
  const std::vector<TTyypGrPaev>& Paevad() const { return paevad_; }
  // A preview item's text "hh:nn..hh:nn <work type>".
  static QString ItemText(const IBOGraafikuItem& item);
  // Drops the preview and the kept lists (the window's close).
  void Close();

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override { return true; }
  // The contract's list generated (once per contract) with the page's subunit and mode 2,
  // validated in list order; a contract whose list fails hides every row of it.
  void InitRow(TWizardRow& row) override;
  void PrepareRows(const std::vector<IBOToolepinguLisa>& annexes) override;

 private:
  struct TKept {
    IGenereeritudGraafik List;
    bool Valid = true;
  };
  static int BasePage(int page);
  TGrGenereerimiseParams RowParams() const;
  void BuildPreview();

  IBOTyypgraafik tyypgraafik_;
  QStringList dayTexts_;
  int dayItem_ = -1;
  int yksusItem_ = 0;
  IBOAllyksus allyksus_;
  std::map<vix::TBOID, TKept> kept_;
  std::vector<IBOToolepinguLisa> ticked_;
  IGenereeritudGraafik preview_;
  std::vector<TTyypGrPaev> paevad_;
};

// Whether the generated items may be written: each validated in list order, a finding of
// an overlap with an item the list deletes not counting. False at the first item that
// fails; true for nullptr.
bool GeneratedListValid(const IGenereeritudGraafik& list);

class TTyypGrJatkaWizardModel final : public TKuuWizardModel {
 public:
  // Merge mode 0 ("ignoreeri uut graafikut, säilita olemasolev").
  TTyypGrJatkaWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate alates);

  QString Caption() const override { return QStringLiteral("Jätka tüüpgraafikuid"); }
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // Leaving the setup page forward: the right to enter schedules, then the base's checks.
  bool PageLeaving(int page, bool forward) override;
  void PageShown(int page, bool forward) override;

  // The ticked radio button's value, 0..4 (MergeModeCaptions in this order).
  int MergeMode() const { return mergeMode_; }
  void SetMergeMode(int mode) {
    if (mode >= 0 && mode <= 4) mergeMode_ = mode;
  }
  // The confirmation labels: "<long month name> <year>", the full name for one ticked
  // contract else "<n> töölepingut" (n contracts), the merge mode's caption.
  const QString& KuuText() const { return kuuText_; }
  const QString& LepText() const { return lepText_; }
  QString TingimusText() const;

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override { return true; }
  // Hidden without a regime on PeriodStart; with mode 0 also when the annex has any item
  // in the month.
  void InitRow(TWizardRow& row) override;
  void PrepareRows(const std::vector<IBOToolepinguLisa>& annexes) override;

 private:
  int mergeMode_ = gmmSailitaOlemasolev;
  std::vector<IBOToolepinguLisa> ticked_;
  QString kuuText_;
  QString lepText_;
};

}  // namespace qor
