#pragma once
#include <QString>

#include "lib/types.h"
#include "model/bofwd.h"
#include "views/month/kuugraafikplancmds.h"

// The confirmation "Kustuta graafikust" without a window: which kinds of a contract's month
// items to delete. The widget (shell/month/dlgconfirmdelgr.h) shows it. Qt Core only.
namespace qor {

class TConfirmDelGrModel {
 public:
  // The contract (may be nullptr), the month's first day and the boxes' preset.
  TConfirmDelGrModel(const IBOTooleping& contract, vix::TIntDate firstDay, const TDeleteMonthChoice& preset);

  static QString Caption() { return QStringLiteral("Kustuta graafikust"); }
  static QString Prompt() { return QStringLiteral("Palun vali mida soovid graafikust kustutada"); }
  // LabInfo: the person's full name + ", " + the month "mmmm yyyy".
  const QString& Info() const { return info_; }
  // chbTooVah "töövahetused" and chbPuudumised "puudumised".
  TDeleteMonthChoice& Choice() { return choice_; }
  const TDeleteMonthChoice& Choice() const { return choice_; }
  // "Kustuta" is enabled when a box is ticked.
  bool OkEnabled() const { return choice_.Shifts || choice_.Absences; }

 private:
  QString info_;
  TDeleteMonthChoice choice_;
};

}  // namespace qor
