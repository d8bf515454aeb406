#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "model/bofwd.h"
#include "model/enums.h"

// The rules of the holiday dialog and of its date-rule dialog that need no window: the
// years and the shortening of a holiday, and the date rule's lists, limits and OK rule.
namespace qor {

// The holiday kind whose holidays may shorten the working day before them (the days off).
inline constexpr std::int32_t PyhaLiikLyhendusega = 1;

// Years the holiday dialog's spin edits take.
inline constexpr int PyhaMinAasta = 1900;
inline constexpr int PyhaMaxAasta = 2100;

// The shortening box applies only to holidays of kind PyhaLiikLyhendusega; a box that does
// not apply is unchecked. Answers whether it is enabled, and sets `checked` accordingly.
bool PyhaLyhendusBox(std::int32_t liikId, bool& checked);
// LopAasta from the end year edit: 0 for an empty end or one before the start year.
std::int32_t PyhaLopAasta(std::optional<int> lopAasta, int algAasta);
// Lyhendus from the box and its text: the minutes of the text when the box is checked and
// the text not empty (ParseTimeToMinutes, which raises for a text that is no time), else 0.
std::int32_t PyhaLyhendus(bool checked, const QString& text);
// The shortening's text: "%d:%.2d" of the minutes, empty for 0.
QString PyhaLyhendusText(std::int32_t minutes);

// The date-rule dialog's state: the chosen rule, month and parameter (list positions, -1
// for none) and the number of SEPar. The lists shown follow the rule:
// - calFixDate: SEPar the day (1 .. the month's length in a leap year), CBKuu;
// - calXthWDay: CBKuu, SEPar the occurrence 1..5, CBPar the seven weekdays from Sunday
//   (position + 1 is Param, 1 = Sunday, as the holiday's date and text count them);
// - calEaster: SEPar days 0..365, CBPar "päeva enne lihavõtteid" (Param -1) or "päeva
//   peale lihavõtteid" (Param 1).
struct TPyhaAlgoState {
  TCalcAlgoLiik Algo = calUnknown;
  int Kuu = -1;  // month position 0..11
  int Par = -1;  // position in ParItems()
  int Paev = 0;  // SEPar

  // The rules offered, in list order, and their captions.
  static QStringList AlgoCaptions();
  static TCalcAlgoLiik AlgoAt(int position);    // calUnknown outside the list
  static int AlgoPosition(TCalcAlgoLiik algo);  // -1 for a rule not offered
  // The twelve long month names.
  static QStringList MonthNames();

  bool KuuVisible() const { return Algo == calFixDate || Algo == calXthWDay; }
  bool ParVisible() const { return Algo == calXthWDay || Algo == calEaster; }
  QStringList ParItems() const;
  int PaevMin() const;
  int PaevMax() const;

  // A rule chosen: CBPar refilled (its first weekday chosen for calXthWDay, nothing else),
  // SEPar kept within the rule's limits.
  void ChooseAlgo(TCalcAlgoLiik algo);
  // A month chosen: for a fixed date the day is kept within the month again.
  void ChooseKuu(int position);
  // SEPar set, kept within the limits.
  void SetPaev(int paev);
  // OK: a rule chosen, and each shown list with a choice.
  bool CanOK() const;

  // The holiday's rule; nothing chosen and SEPar 0 for calUnknown (or a rule not offered).
  static TPyhaAlgoState Of(TBOPyha& pyha);
  // Writes CalcAlgo and, by the rule, Paev, Kuu and Param.
  void WriteTo(TBOPyha& pyha) const;
};

}  // namespace qor
