#pragma once
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/bofwd.h"
#include "model/enums.h"
#include "opf/bo.h"

// The rules of the entry-routine activity dialog (class 47): the start and end rules it
// offers, which time edits take input, and the values it writes into the activity.
namespace qor {

// The start rules offered, in order, with their captions; rtaVahVabaKoht ("vaba koht
// vahetusel") is not among them.
const std::vector<std::pair<TRutiiniTooAlgus, QString>>& RutiiniTooAlgusItems();
// The end rules offered: all six in order.
const std::vector<std::pair<TRutiiniTooLopp, QString>>& RutiiniTooLoppItems();

// What the activity dialog of a schedule item made by a routine's activity asks when it
// opens: the pay type and the subunit (when asked), as many analytics codes as asked, and
// where the focus goes: the start time when the start is asked or at 00:00, else the end
// time when the end is asked, else the duration.
struct TRoutineItemAsks {
  enum TFocus { Kestus, AlgKell, LopKell };
  bool Tasuliik = false;
  bool Allyksus = false;
  int Analytics = 0;
  TFocus Focus = Kestus;
};
TRoutineItemAsks RoutineItemAsks(const IBOSisestusRutiiniToo& activity);

class TRutiiniTooRules {
 public:
  // The edited values; Algus is minutes of the day, -1 for an empty edit.
  IBOTooliik Tooliik;
  IBOTasuliik Tasuliik;
  IBOAllyksus Allyksus;
  TRutiiniTooAlgus AlgusRule = rtaFixAlgus;
  TRutiiniTooLopp LoppRule = rtlKysiKell;
  std::int32_t Algus = -1;
  QString Kestus;
  bool KysiYksus = false;
  bool KysiTasu = false;
  bool KysiAnal = false;
  int AnalCnt = 0;

  // No kind, or one of tlToo, tlLahetus, tlTooluus: the start rule may be chosen.
  bool StartRuleEnabled() const;
  // The start time takes input for the start rules 0, 2, 3, 4 and 9, the duration for the
  // end rules 0, 1 and 5; both only while StartRuleEnabled.
  bool AlgusEnabled() const;
  bool KestusEnabled() const;
  // The analytics count takes input while "Kü&si" is checked, 1..9; otherwise it is 0.
  int AnalCntMinimum() const { return KysiAnal ? 1 : 0; }

  // The kind; another than StartRuleEnabled allows locks the start rule to rtaFixAlgus
  // with the kind's start (00:00 when not above 0) and its duration as "%d:%.2d".
  void SetTooliik(const IBOTooliik& tooliik);
  // A chosen subunit (pay type) unchecks its ask box; a cleared one leaves it.
  void SetAllyksus(const IBOAllyksus& allyksus);
  void SetTasuliik(const IBOTasuliik& tasuliik);
  // A rule change empties a time edit that no longer takes input.
  void SetAlgusRule(TRutiiniTooAlgus rule);
  void SetLoppRule(TRutiiniTooLopp rule);
  void SetKysiAnal(bool on);

  // Empty: the first rules, no times, nothing chosen or asked.
  void Clear();
  // The activity's values, then the rule changes' emptying.
  void Fill(TBOSisestusRutiiniToo& activity);
  // Kestus (0 when empty), both rules, AlgMinut (-1 when empty), kind, subunit, pay type,
  // Flags bits 0x10 and 0x20 (the other bits kept) and KysiAnalyytika (AnalCnt while
  // "Kü&si" is checked, else 0).
  void Write(TBOSisestusRutiiniToo& activity) const;
  // The same for the dialog's object: nothing when `bo` is not a routine's activity.
  void Fill(const vix::opf::IBaseBO& bo);
  void Write(const vix::opf::IBaseBO& bo) const;
};

}  // namespace qor
