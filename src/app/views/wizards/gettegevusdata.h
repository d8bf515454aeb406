#pragma once
#include <QString>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "views/wizards/wizaddtoo.h"

// The data entry dialog "Tegevuse andmed" of the add-an-activity wizard without its window:
// it walks the wizard's input list one employee at a time, shows a fresh copy of the
// template and asks only what the setup page left to be asked (times, work type, subunit,
// pay type, analytics codes); OK places the employee's activity through the wizard. Qt
// Core only; the widget lives in shell/wizards.
namespace qor {

class IWizardUI;
class TTooHItemAnalyytika;

// The asked fields in the order the focus looks for the first of them.
enum TTegevusDataField : int {
  tdfAlgKell = 0,
  tdfLopKell,
  tdfKestus,
  tdfTooliik,
  tdfYksus,
  tdfTasuliik,
  tdfAnal,
  tdfNone
};

class TGetTegevusDataModel {
 public:
  // Over the wizard's input list (GetInputList), starting with its first employee.
  explicit TGetTegevusDataModel(TAddTooWizardModel& wizard);

  QString Caption() const { return QStringLiteral("Tegevuse andmed"); }

  // -- The employee ---------------------------------------------------------------------------
  int Count() const { return static_cast<int>(annexes_.size()); }
  // 0-based; Count() once the last employee is done.
  int Index() const { return index_; }
  bool Done() const { return index_ >= Count(); }
  // "<number> / <count>".
  QString CounterText() const;
  // The person's full name.
  QString Taisnimi() const;
  // "[" + the contract's code + "]", then " " + the annex's position name when it has one.
  QString LepingText() const;
  // The current employee's activity (a fresh copy of the template, the contract set).
  IBOGraafikuItem Item() const { return item_; }

  // -- What is asked --------------------------------------------------------------------------
  bool Asks(TTegevusDataField field) const;
  // Whether the duration sits right of the end edit (both times asked).
  bool KestusBesideEnd() const;
  // The first asked field in the order start, end, duration, work type, subunit, pay type,
  // codes; tdfNone when nothing is asked.
  TTegevusDataField FirstField() const;

  // -- The values -----------------------------------------------------------------------------
  IBOTooliik Tooliik() const { return tooliik_; }
  IBOAllyksus Yksus() const { return yksus_; }
  IBOTasuliik Tasuliik() const { return tasuliik_; }
  int AlgKell() const { return times_.Alg; }
  int LopKell() const { return times_.Lop; }
  int Kestus() const { return times_.Kestus; }
  // A change of the start or the end shows end - start as the duration (a day more when
  // the end is not later).
  void SetAlgKell(int minutes);
  void SetLopKell(int minutes);
  // The duration edit left: capped at 2160 minutes and the end moved; KestusLeft with the
  // edit's text completes it first ("40" is 40 hours; no time: nothing changes).
  void SetKestus(int minutes);
  void KestusLeft(const QString& text);
  // A whole-day kind starts at 0 for 1440 minutes without subunit, pay type or codes; a
  // shift type brings its start and duration.
  void SetTooliik(const IBOTooliik& tooliik);
  void SetYksus(const IBOAllyksus& yksus) { yksus_ = yksus; }
  void SetTasuliik(const IBOTasuliik& tasuliik) { tasuliik_ = tasuliik; }
  // The pickers (UI.PickFromList; cancel keeps the value): the work types the wizard's
  // policy allows, by name; the user's own subunits or, when the user has none, the top
  // subunits; the pay types by name.
  void PickTooliik();
  void PickYksus();
  void PickTasuliik();

  // -- Analytics codes -------------------------------------------------------------------------
  // The current item's codes.
  std::shared_ptr<TTooHItemAnalyytika> Codes() const;
  // How many codes are still to be asked for this employee.
  int CodesToAsk() const { return codesToAsk_; }
  // Entering the code list: the code picker opens once for every code still to be asked.
  void AskCodes();
  // "Lisa analüütikakood": one code of the activity's date; "Kustuta analüütikakood": the
  // code at `index` removed.
  void AddCode();
  void RemoveCode(int index);

  // -- The buttons -----------------------------------------------------------------------------
  // OK: the activity takes the values and is placed through the wizard. True when the
  // dialog closes (the last employee done); false when it stays on the next employee or,
  // after a refusal the user did not skip, on the same one.
  bool Ok();
  // Cancel: "Kas soovid tegevuste sisestamise katkestada?"; true closes (the rows placed
  // so far stay).
  bool Cancel();

 private:
  void ShowEmployee(bool keepValues);
  IWizardUI& UI() const;

  TAddTooWizardModel& wizard_;
  std::vector<IBOToolepinguLisa> annexes_;
  int index_ = 0;
  IBOGraafikuItem item_;
  IBOTooliik tooliik_;
  IBOAllyksus yksus_;
  IBOTasuliik tasuliik_;
  TAddTooTimes times_;
  int codesToAsk_ = 0;
};

}  // namespace qor
