#pragma once
#include <QString>
#include <QStringList>
#include <memory>

#include "lib/types.h"
#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"

namespace vix::opf {
class IUserQuestions;
}

// The contract annex dialog without its window: which fields the user's role lets it show
// and write, the start-month list of the overtime period, the norm texts, and the rule that
// offers to end an earlier open-ended annex. The ending is kept with the edited annex and
// saved with it in one transaction; a cancel or a refused save leaves the earlier annex
// open in the database.
namespace qor {

class TUserRights;

// The start-month list of an overtime period of `period` months: one disabled item "iga kuu
// lõpus" for a period up to 1; for a divisor of 12 that many items, item i listing the
// periods from months i, i + P, ... as "<short month>..<short month>" joined by "; " (a
// period's last month counted past December); otherwise that many months "mmmm yyyy" from
// the month of `alates`, none without it. The stored YleHPerAlgkuu is the item index + 1.
struct TAlgkuuList {
  QStringList Items;
  bool Enabled = false;
};
TAlgkuuList YleHPerAlgkuuItems(int period, vix::TIntDate alates);
// The item the list shows chosen for the start-month index `index`: the one item of a
// disabled list (a period up to 1) whatever the index, else `index` when the list has it,
// else none (-1).
int ShownAlgkuuIndex(const TAlgkuuList& list, int index);
// Whether a period counts from the annex's start (5, 7..11) rather than from the year.
bool IsCountedPeriod(int period);

// Whether the norm-hours method counts a fixed month's norm (nhmFix, nhmFixGraafik): the
// norm is then typed as a duration ("&Normkuu"), else as a clock time ("&Normpäev").
bool IsFixedNormMethod(const vix::opf::IBaseBO& method);
// The minutes of a typed duration ("168:00"); an emptied text is 0, which the annex's own
// check answers.
int NormTextMinutes(const QString& text);
// "%d:%.2d" of the minutes' hours and minutes.
QString NormMinutesText(int minutes);

// What the dialog's controls hold, in the annex's units: the load as a fraction, the norm
// in minutes, the start month as a list index (-1: none).
struct TAnnexValues {
  QString Kood;
  vix::TIntDate Alates = vix::NoDate;
  vix::TIntDate Kuni = vix::NoDate;
  vix::opf::IBaseBO Amet, Allyksus, NormHMeetod, TooHMeetod, Piirang;
  double Koormus = 1.0;
  int NormMinutes = 480;
  int YleHPeriood = 1;
  int AlgkuuIndex = 0;
};

// What a new start date does to the values: a period counted from the start
// (IsCountedPeriod) falls back to monthly, with the first start month.
void StartDateChanged(TAnnexValues& values);

class TAnnexRules {
 public:
  // `rights` nullptr: the administrator's, every field.
  TAnnexRules(IBOToolepinguLisa annex, std::shared_ptr<const TUserRights> rights);
  // The rules of the dialog's object: no annex when `bo` is not a contract annex.
  static TAnnexRules OfBO(const vix::opf::IBaseBO& bo, std::shared_ptr<const TUserRights> rights);
  // Whether `bo` is a contract annex.
  static bool IsAnnex(const vix::opf::IBaseBO& bo);

  const IBOToolepinguLisa& Annex() const { return annex_; }
  // Whether the user manages contracts (TootajateHaldus): without it the dialog only shows.
  bool Manages() const;
  bool Shown(TToolepinguAndmevali field) const;
  // The longest code the annex stores; 0 without an annex.
  int KoodMaxLength() const;
  // The person line ("[ext] " when shown, names, ", " + personal code when shown) and the
  // contract line ("Tööleping <kood> kehtib alates <date> kuni <date>"; empty when the role
  // shows none of the contract's code and dates).
  QString PersonLine() const;
  QString ContractLine() const;

  // The values of a cleared dialog: load 1, norm 8:00, period 1, the first start month.
  static TAnnexValues Cleared();
  // The annex's values; a field the role hides keeps its cleared value.
  TAnnexValues Read() const;
  // Writes the values into the annex, each only when the role shows its field: the load
  // x 10000 rounded, the start month as index + 1 (1 for a period up to 1, whose list has
  // the one item).
  void Write(const TAnnexValues& values) const;

  // The check on OK before the annex's own check. When the annex's only failure is its
  // overlap with an open-ended annex that starts earlier, asks whether to end that annex
  // the day before this one starts: No answers false (the dialog stays open); Yes ends it
  // in memory and keeps it pending for Save. Answers true otherwise.
  bool CheckOpenEnded(vix::opf::IUserQuestions& questions);
  // The earlier annex ended by CheckOpenEnded and not yet saved; nullptr when none.
  const IBOToolepinguLisa& PendingEnd() const { return pending_; }
  // Saves the annex; with a pending end both annexes in one transaction of the contract.
  // A refusal passes on and leaves the earlier annex pending and the database unchanged.
  void Save();
  // Drops a pending end: the earlier annex is read again (open as stored).
  void DropPendingEnd();

 private:
  IBOToolepinguLisa annex_;
  std::shared_ptr<const TUserRights> rights_;
  IBOToolepinguLisa pending_;
};

}  // namespace qor
