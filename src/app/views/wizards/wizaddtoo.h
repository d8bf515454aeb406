#pragma once
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bolist.h"
#include "opf/validity.h"
#include "views/wizards/wizardmodel.h"

// The wizard "Tegevuse sisestamine" without a window: one activity on one date added to
// the live schedules of the ticked contracts, each part of the activity fixed on the setup
// page or asked per employee, one of four policies deciding what an overlap with the
// existing schedule does, the rows reviewed and the ticked ones saved in one transaction.
// Existing items are shared with every window through the object cache: a shift the
// placement lengthens or an activity it puts inside an existing shift changes them in
// memory, so every row dropped without being saved refreshes the existing items it changed
// from the database. Qt Core only; the widget lives in shell/wizards.
namespace qor {

class TTooHItemAnalyytika;

// The wizard's pages in order (the base's setup, contract and confirmation pages with the
// settings page between the setup and the contracts).
enum TAddTooPage : int { atpSetup = 0, atpConf = 1, atpItems = 2, atpConfirm = 3 };

// The overlap policies, by their values in the combo.
enum TAddTooOverlap : int { atoNone = 0, atoFollow = 1, atoInside = 2, atoReplace = 3, atoSkip = 4 };
// The fit policies of atoInside, by index.
enum TAddTooFit : int { atfNone = -1, atfLengthen = 0, atfShorten = 1, atfSkip = 2 };

// One result row: a contract's new activity and what placing it found.
struct TAddTooRow {
  IBOGraafikuItem Item;                             // the new activity, the contract set
  IBOGraafikuItem Pikendatud;                       // an existing shift lengthened to hold it (saved with it)
  bool Lisatav = false;                             // placed
  vix::opf::IBOList<TBOGraafikuItem> Kustutatavad;  // existing items the save deletes
  vix::opf::IBOValidityInfoList Vead;               // the failed validation's findings
  QString Teade;                                    // why it was not placed
  bool Checked = false;
};

// The captions of the existing items a row's save deletes, in order.
QStringList DeletedCaptions(const TAddTooRow& row);

// The time edits' minutes and the rules between them (the setup page's and the data entry
// dialog's): a change of the start or the end sets the duration (a day more when the end is
// not after the start); a duration, capped at 2160 minutes, moves the end.
struct TAddTooTimes {
  int Alg = 0, Lop = 0, Kestus = 0;
  void SetAlg(int minutes);
  void SetLop(int minutes);
  void SetKestus(int minutes);
  // The start and the duration; the end follows.
  void Set(int alg, int kestus);
  // The times a work type brings: a whole-day kind 0 for 1440 minutes, a shift type its
  // start and duration; true when it brought them (nothing for another kind or nullptr).
  bool TakeFrom(const IBOTooliik& tooliik);
};

// What is asked per employee instead of being fixed on the template.
struct TAddTooAsked {
  bool AlgKell = false;
  bool LopKell = false;
  bool Kestus = false;
  bool Tooliik = false;  // no work type fixed
  bool Yksus = false;
  bool Tasuliik = false;
  int AnalCount = 0;  // analytics codes asked (0..10)
};

// A row's texts in the confirmation list: the employee's full name, the work type when it
// is asked, the start and end time ("h:nn"), then the subunit and the pay type when asked.
QStringList ConfirmationTexts(const IBOGraafikuItem& item, const TAddTooAsked& asked);
// The confirmation list's column captions, one per text of ConfirmationTexts: "Töötaja",
// "Tegevus" when the work type is asked, "Alates", "Kuni", then "Allüksus" and "Tasuliik"
// when asked.
QStringList ConfirmationHeaders(const TAddTooAsked& asked);

class TAddTooWizardModel : public TDayWizardModel {
 public:
  // Started on today with a new template item, no work type, subunit or pay type.
  TAddTooWizardModel(TWizardEnv env, IBOFilter filter);
  // Drops the rows (refreshing the existing items they changed).
  ~TAddTooWizardModel() override;

  QString Caption() const override { return QStringLiteral("Tegevuse sisestamine"); }

  // -- The setup page -----------------------------------------------------------------------
  IBOGraafikuItem Too() const { return too_; }
  IBOTooliik Tegevus() const { return tegevus_; }
  IBOAllyksus Yksus() const { return yksus_; }
  IBOTasuliik TasuliikValue() const { return tasuliik_; }
  // The work type (nullptr: asked per employee) and what its kind does to the template:
  // tlToo gives its pay type when none is fixed; a whole-day kind starts the template at 0
  // for 1440 minutes without subunit, pay type or codes and clears the subunit, pay type
  // and code asks; a shift type gives its start and duration. The time asks are cleared
  // unless TimesEnabled.
  void SetTooliik(const IBOTooliik& tooliik);
  // The pickers of "&Tegevus", "&Allüksus" and "Tasuliik" (UI.PickFromList): every work
  // type by name; AllyksusteList; the pay types by name. Cancel keeps the value.
  void PickTooliik();
  void PickAllyksus();
  void PickTasuliik();
  // The subunits offered: the user's own or, when the user has none, the top subunits.
  vix::opf::IAnyBOList AllyksusteList() const;
  void SetAllyksus(const IBOAllyksus& yksus) { yksus_ = yksus; }
  void SetTasuliik(const IBOTasuliik& tasuliik) { tasuliik_ = tasuliik; }
  // The time edits' values in minutes: a change of the start or end sets the duration
  // (one day more when the end is not after the start); SetKestus caps at 2160 and moves
  // the end.
  int AlgKell() const { return times_.Alg; }
  int LopKell() const { return times_.Lop; }
  int Kestus() const { return times_.Kestus; }
  void SetAlgKell(int minutes);
  void SetLopKell(int minutes);
  void SetKestus(int minutes);
  // The duration edit left with `text`: completed ("40" is 40 hours), capped at 2160
  // minutes and the end moved; a text that is no time leaves the duration as it was.
  void KestusLeft(const QString& text);
  // The minutes of a completed duration text; -1 when it is no time.
  static int KestusMinutes(const QString& text);
  // "%d:%.2d" of minutes.
  static QString TimeText(int minutes);
  TAddTooAsked& Asked() { return asked_; }
  const TAddTooAsked& Asked() const { return asked_; }
  // "Küsi <n> analüütikakoodi": ticked asks at least one code, cleared none; the count
  // (1..10) changes only while ticked.
  void SetAskCodes(bool ask) { asked_.AnalCount = ask ? std::max(1, asked_.AnalCount) : 0; }
  void SetAskedCodeCount(int count) {
    if (asked_.AnalCount > 0) asked_.AnalCount = std::clamp(count, 1, 10);
  }
  // Whether the time edits and their ask boxes are enabled: no work type, or one of kind
  // tlToo, tlLahetus, tlTooluus or tlKellTagasi.
  bool TimesEnabled() const;
  // Whether the subunit, pay type and code controls are enabled: not a whole-day kind.
  bool ExtrasEnabled() const;
  // The analytics codes fixed on the template. "Lisa": needs a date, else the error "Enne
  // analüütikakoodide valikut sisesta palun kuupäev millele soovid tegevust lisada!" and
  // false (the focus goes to the date); otherwise a code valid on the date is picked and
  // added (true). "Kustuta": the code at `index` removed.
  std::shared_ptr<TTooHItemAnalyytika> FixedCodes() const;
  bool AddFixedCode();
  void RemoveFixedCode(int index);
  // Whether the settings' work type is nil or of a kind that has times.
  static bool IsTimeKind(const IBOTooliik& tooliik);
  static bool IsWholeDayKind(const IBOTooliik& tooliik);

  // -- The settings page --------------------------------------------------------------------
  // The overlap combo's values: 1..4 when the work type is nil or a time kind and a time is
  // asked, else 3 and 4.
  std::vector<int> OverlapChoices() const;
  static QString OverlapCaption(int value);
  static const QStringList& FitCaptions();
  int Overlap() const { return overlap_; }
  int Fit() const { return fit_; }
  void SetOverlap(int value) { overlap_ = value; }
  void SetFit(int index) { fit_ = index; }
  bool FitEnabled() const { return overlap_ == atoInside; }

  // -- Pages ---------------------------------------------------------------------------------
  QString PageHelp(int page, const QString& okCaption, const QString& cancelCaption) const override;
  bool PageIsComplete(int page) const override;
  // Leaving the setup page forward: the template takes the date and values; a missing
  // date, the lock date, the role's day limit, a time kind without a duration and the
  // 00:00 question refuse in that order. Leaving the confirmation page back with rows asks
  // and clears them.
  bool PageLeaving(int page, bool forward) override;
  // The settings page entered forward keeps the chosen overlap policy only when it is still
  // offered; the contract page reloads the list; the confirmation page entered forward
  // generates the rows when everything is fixed, else calls RunDataEntry.
  void PageShown(int page, bool forward) override;
  // The confirmation page's labels under the date, one per fixed value: the work type's
  // name, the subunit's and the pay type's when fixed, the fixed codes joined by ", " when
  // the template has codes and none are asked.
  QStringList FixedValueTexts() const;
  // Whether nothing is asked per employee (DoGenerateGraafik makes the rows).
  bool AllFixed() const;
  // The work types the data entry dialog offers: the time kinds when the policy is
  // atoInside or a time is asked, else the whole-day kinds and tlVahetus; by name.
  vix::opf::IAnyBOList DataEntryWorkTypes() const;

  // -- Rows ----------------------------------------------------------------------------------
  const std::vector<TAddTooRow>& Rows() const { return results_; }
  // A copy of the template for the annex's contract (the data entry's fresh item).
  IBOGraafikuItem NewActivity(const IBOToolepinguLisa& annex) const;
  // Places the activity (its contract set) by the policies and answers its row (not kept).
  TAddTooRow Place(const IBOGraafikuItem& item);
  // Appends a row, ticked when placed.
  void AddRow(TAddTooRow row);
  // Every ticked annex: a copy of the template placed, every row kept; false when the
  // indicator was cancelled.
  bool DoGenerateGraafik(vix::opf::IProgressIndicator& indicator);
  // The data entry dialog's OK for one employee: the row placed is kept (true, next
  // employee); a refused one asks "Tegevust ei saa graafikusse lisada kuna:..." and is
  // dropped either way (true: Yes, go on; false: No, the same employee again).
  enum TEntryResult { erNext, erSkipped, erAgain };
  TEntryResult EnterActivity(const IBOGraafikuItem& item);
  // The data entry's start and duration from the asked values (S, E, D: start, end and
  // duration in minutes) against the template's start TS, end minute TE and duration TD.
  // `dayBefore` is set when the start falls on the day before the date.
  static void StartAndDuration(bool askS, bool askE, bool askD, int s, int e, int d, int ts, int te, int td, int& start,
                               int& duration, bool& dayBefore);
  // A tick of a confirmation row (ChecksChanged): refused (an error with the reason, the
  // row stays clear) for a row not placed.
  bool SetRowChecked(int row, bool checked);
  // Drops a row, refreshing the existing items it changed.
  void RemoveRow(int row);
  // Drops every row that way.
  void ClearRows();
  // The wizard's cancel: on the confirmation page with ticked rows asks "Kas soovid
  // sisestatud tegevuste salvestamisest loobuda?"; true closes (rows dropped).
  bool CanCancel(int page);
  // The OK of the last page: the save behind the progress window, then "Tegevused
  // salvestatud!..." asked. fsStay: not saved, rows kept; fsNext: back to the setup page
  // with every setting kept; fsClose: close with OK.
  enum TFinishResult { fsStay, fsNext, fsClose };
  TFinishResult FinishAdd();

  // Runs the data entry dialog over GetInputList (set by the widget).
  std::function<void()> RunDataEntry;
  // The ticked annexes, sorted by SortBy when it is set (else in list order).
  std::vector<IBOToolepinguLisa> GetInputList() const;

  // -- The order of the data entry (FSortBy) ---------------------------------------------------
  const std::vector<TToolepinguAndmevali>& SortBy() const { return sortBy_; }
  void SetSortBy(std::vector<TToolepinguAndmevali> order) { sortBy_ = std::move(order); }
  // The order edit's text: the captions joined by " » "; its hint: one per line, each line
  // indented three blanks more than the one before, " » " before all but the first.
  QString SortByText() const;
  QString SortByHint() const;
  // "..." of the order edit: the ordered choice over every contract field.
  void ChooseSortBy();
  // The two annexes by the chosen fields' values as the role shows them (a field it hides
  // compares equal), the first difference deciding (negative: `a` first).
  int CompareBySortBy(TBOToolepinguLisa& a, TBOToolepinguLisa& b) const;

 protected:
  bool DoFinalProccessing(vix::opf::IProgressIndicator& indicator) override;
  bool WritesLiveSchedule() const override { return true; }
  // The contract list in the chosen order of contract fields (when one is chosen).
  void OrderLoadedRows(std::vector<TWizardRow>& rows) override;

 private:
  friend class TGetTegevusDataModel;  // the data entry dialog asks through the wizard's UI
  static int BasePage(int page);
  bool LeaveSetup();
  void ApplyTemplate();
  bool Follow(TAddTooRow& row, const vix::opf::IBOList<TBOGraafikuItem>& dayItems);
  bool Inside(TAddTooRow& row);
  bool Replace(TAddTooRow& row, const vix::opf::IBOList<TBOGraafikuItem>& dayItems);
  bool MakeChild(TAddTooRow& row, const IBOGraafikuItem& shift);
  static void Undo(const TAddTooRow& row);

  IBOGraafikuItem too_;
  IBOTooliik tegevus_;
  IBOAllyksus yksus_;
  IBOTasuliik tasuliik_;
  TAddTooTimes times_;
  TAddTooAsked asked_;
  int overlap_ = atoNone;
  int fit_ = atfNone;
  std::vector<TToolepinguAndmevali> sortBy_;
  std::vector<TAddTooRow> results_;
};

}  // namespace qor
