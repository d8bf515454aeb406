#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "lib/timefmt.h"
#include "lib/types.h"
#include "model/bofwd.h"
#include "schedule/tootajamatcher.h"
#include "views/wizards/wizardmodel.h"

// The wizard "Lisatasu määramine" without a window: one extra pay (kind, subunit, amount,
// hours) given on one date to the ticked contracts, by the worked hours of the day and by
// what the contract already has of that kind on that date; each extra pay saved on its
// own. Qt Core only; the widget lives in shell/wizards.
namespace qor {

// The wizard's pages in order (the base's setup, contract and confirmation pages with the
// conditions page between the contracts and the confirmation).
enum TLisatasuPage : int { ltpSetup = 0, ltpItems = 1, ltpTingimus = 2, ltpConfirm = 3 };

// Where the hours of the extra pay come from (CBTooHLiik by index).
enum TLisatasuTooH : int { lthFixed = 0, lthAlgavad = 1, lthPaeval = 2 };

// What an extra pay of the same kind already there on the date does (the radio buttons).
enum TLisatasuOlemas : int { ltoNone = -1, ltoReplace = 0, ltoAdd = 1, ltoSkip = 2 };

class TLisatasuWizardModel : public TDayWizardModel {
 public:
  // On the day `kuupaev` (NoDate: today), no kind or subunit, fixed hours, the worked-hours
  // condition, "on sel kuupäeval töötunde" and "ära lisa talle seda lisatasu".
  TLisatasuWizardModel(TWizardEnv env, IBOFilter filter, vix::TIntDate kuupaev);

  QString Caption() const override { return QStringLiteral("Lisatasu määramine"); }

  // -- The setup page -----------------------------------------------------------------------
  IBOLisatasuLiik Tasuliik() const { return tasuliik_; }
  void SetTasuliik(const IBOLisatasuLiik& tasuliik) { tasuliik_ = tasuliik; }
  IBOAllyksus Yksus() const { return yksus_; }
  void SetYksus(const IBOAllyksus& yksus) { yksus_ = yksus; }
  // The texts of the amount and hours edits, read when the setup page is left.
  const QString& SummaText() const { return summaText_; }
  void SetSummaText(const QString& text) { summaText_ = text; }
  const QString& TooHText() const { return tooHText_; }
  void SetTooHText(const QString& text) { tooHText_ = text; }
  int TooHLiik() const { return tooHLiik_; }
  void SetTooHLiik(int index) { tooHLiik_ = index; }
  // The captions of CBTooHLiik by index.
  static const QStringList& TooHLiikCaptions();
  // The fixed hours are typed only for lthFixed; the condition is shown for the others.
  bool TooHEnabled() const { return tooHLiik_ == lthFixed; }
  bool TingimusVisible() const { return tooHLiik_ == lthAlgavad || tooHLiik_ == lthPaeval; }
  // The condition's variable (nullptr: the standard worked hours) and its name as shown.
  IBOCalcVariable Tingimus() const { return tingimus_; }
  QString TingimusText() const;
  // Takes `variable` (nullptr: the standard worked hours) and its compiled condition as the
  // matcher of the hours.
  void SetTingimus(const IBOCalcVariable& variable);
  // The calculated variables the condition picker offers: of the schedule ("cvsGraafik"),
  // kind 0 and flags 0, without the identities 2..10, by name.
  vix::opf::IAnyBOList TingimusChoices() const;
  // The condition picker (UI.PickFromList over TingimusChoices); cancel keeps the value.
  void PickTingimus();

  // What leaving the setup page took: the minutes of the hours edit and the amount.
  int Minutid() const { return minutid_; }
  vix::Currency Summa() const { return summa_; }
  // A typed amount (a signed number with the decimal separator of the format settings) as
  // money: the number x 10000 rounded, a half to the even neighbour; 0 for an empty text.
  // A text that is no number raises lib::EConvertError "'<text>' is not a valid floating
  // point value".
  static vix::Currency SummaOf(const QString& text);

  // -- The conditions page ------------------------------------------------------------------
  bool OnTooH() const { return onTooH_; }
  bool NoTooH() const { return noTooH_; }
  void SetOnTooH(bool on) { onTooH_ = on; }
  void SetNoTooH(bool on) { noTooH_ = on; }
  int Olemas() const { return olemas_; }
  void SetOlemas(int policy) { olemas_ = policy; }

  // -- Pages ---------------------------------------------------------------------------------
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  // The setup page needs a kind; the conditions page a box and a policy.
  bool PageIsComplete(int page) const override;
  // Leaving the setup page forward: a missing date ("Palun vali kuupäev millele soovid
  // lisatasu sisestada.", the focus to the date through FocusDate), the lock date, a date
  // before the role's days back (DaysBackRefusal); then the minutes and the amount are
  // taken, and an amount of 0 asks whether to go on.
  bool PageLeaving(int page, bool forward) override;
  // The contract page entered forward reloads the list; the confirmation page entered
  // forward takes the ticked annexes and makes its texts.
  void PageShown(int page, bool forward) override;

  // -- The confirmation page ----------------------------------------------------------------
  // The values shown: the date "d. mmmm yyyy", the kind's and the subunit's names, the
  // amount "%f", the hours (the minutes in TimeFormat, or the hours source's caption).
  QString InfKuup() const;
  QString InfTasu() const;
  QString InfYksus() const;
  QString InfSumma() const;
  QString InfTooH() const;
  // "Lisatasu lisatakse ..." with the conditions and the policy.
  QString TxtTingimus() const;
  // The user's time format of the hours shown (tfTime unless set).
  void SetTimeFormat(vix::lib::TTimeFormatKind format) { timeFormat_ = format; }
  // The annexes the run goes through (the ticked ones when the confirmation page was entered).
  const std::vector<IBOToolepinguLisa>& Lepingulisad() const { return annexes_; }

  // Gives the focus to the date edit (set by the widget).
  std::function<void()> FocusDate;

 protected:
  // "Valitud <n> töölepingut.", then per annex: the cancel poll, the person's full name and
  // the annex's caption, the decision, the extra pay saved (each on its own), a step.
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;

 private:
  static int BasePage(int page);
  bool LeaveSetup();
  // Gives the extra pay to one annex when its conditions allow it.
  void Anna(const IBOToolepinguLisa& annex);

  IBOLisatasuLiik tasuliik_;
  IBOAllyksus yksus_;
  QString summaText_;
  QString tooHText_;
  int tooHLiik_ = lthFixed;
  IBOCalcVariable tingimus_;
  ITootajaFilterMatcherPtr matcher_;
  int minutid_ = 0;
  vix::Currency summa_{};
  bool onTooH_ = true;
  bool noTooH_ = false;
  int olemas_ = ltoSkip;
  vix::lib::TTimeFormatKind timeFormat_ = vix::lib::tfTime;
  std::vector<IBOToolepinguLisa> annexes_;
};

}  // namespace qor
