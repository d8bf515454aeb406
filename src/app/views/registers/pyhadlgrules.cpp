/*
 * Turns the choices of the holiday and date-rule dialogs into stored values and back.
 * TPyhaAlgoState holds list positions: Of fills it from a holiday, ChooseAlgo, ChooseKuu and
 * SetPaev change it, and WriteTo stores it as 1-based months and parameters. CanOK has to be true
 * before WriteTo, since an unchosen month of -1 would be written as month 0.
 */
#include "views/registers/pyhadlgrules.h"

#include <algorithm>

#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "model/bokalender.h"
#include "views/registers/piirangdlgrules.h"

namespace qor {

namespace {

// The rules of the date-rule list, in list order.
constexpr TCalcAlgoLiik kAlgos[] = {calFixDate, calXthWDay, calEaster};
// A leap year: February has its 29th day.
constexpr int kLeapYear = 2000;

}  // namespace

bool PyhaLyhendusBox(std::int32_t liikId, bool& checked) {
  const bool enabled = liikId == PyhaLiikLyhendusega;
  if (!enabled) checked = false;
  return enabled;
}

std::int32_t PyhaLopAasta(std::optional<int> lopAasta, int algAasta) {
  // Equal years are kept, so a holiday of one year stores its own year; start 2021 with end 2020
  // gives 0.
  if (!lopAasta || algAasta > *lopAasta) return 0;
  return *lopAasta;
}

// The text is parsed only for a checked box, so leftover text beside an unchecked one cannot
// raise.
std::int32_t PyhaLyhendus(bool checked, const QString& text) { return checked ? PiirangTimeMinutes(text) : 0; }

QString PyhaLyhendusText(std::int32_t minutes) { return PiirangTimeText(minutes); }

QStringList TPyhaAlgoState::AlgoCaptions() {
  // The captions stand in the order of kAlgos, because AlgoAt and AlgoPosition translate a list
  // position through that array.
  return {QStringLiteral("fikseeritud kuupäev"), QStringLiteral("kuu x nädalapäev"),
          QStringLiteral("enne või peale lihavõtteid")};
}

TCalcAlgoLiik TPyhaAlgoState::AlgoAt(int position) {
  return position >= 0 && position < static_cast<int>(std::size(kAlgos)) ? kAlgos[position] : calUnknown;
}

int TPyhaAlgoState::AlgoPosition(TCalcAlgoLiik algo) {
  const auto* it = std::find(std::begin(kAlgos), std::end(kAlgos), algo);
  return it == std::end(kAlgos) ? -1 : static_cast<int>(it - std::begin(kAlgos));
}

QStringList TPyhaAlgoState::MonthNames() {
  const auto& names = vix::lib::FormatSettings().LongMonthNames;
  return QStringList(names.begin(), names.end());
}

QStringList TPyhaAlgoState::ParItems() const {
  switch (Algo) {
    case calXthWDay: {
      const auto& names = vix::lib::FormatSettings().LongDayNames;  // from Sunday
      return QStringList(names.begin(), names.end());
    }
    case calEaster:
      return {QStringLiteral("päeva enne lihavõtteid"), QStringLiteral("päeva peale lihavõtteid")};
    default:
      return {};
  }
}

int TPyhaAlgoState::PaevMin() const { return Algo == calEaster ? 0 : 1; }

int TPyhaAlgoState::PaevMax() const {
  switch (Algo) {
    case calFixDate:
      // February (position 1) gives 29; with no month chosen January's 31 days apply.
      return vix::lib::DaysInMonth(kLeapYear, Kuu >= 0 && Kuu < 12 ? Kuu + 1 : 1);
    case calXthWDay:
      return 5;
    case calEaster:
      return 365;
    default:
      return 0;
  }
}

// For calUnknown the minimum is 1 and the maximum 0, and std::clamp is undefined when the low
// bound exceeds the high one, so the number is then kept as it is.
void TPyhaAlgoState::SetPaev(int paev) { Paev = Algo == calUnknown ? paev : std::clamp(paev, PaevMin(), PaevMax()); }

void TPyhaAlgoState::ChooseAlgo(TCalcAlgoLiik algo) {
  Algo = AlgoPosition(algo) < 0 ? calUnknown : algo;
  Par = Algo == calXthWDay ? 0 : -1;
  if (!KuuVisible()) Kuu = -1;
  // Comes last because the limits depend on Algo and Kuu: day 31 becomes 5 on a change to
  // calXthWDay.
  SetPaev(Paev);
}

void TPyhaAlgoState::ChooseKuu(int position) {
  Kuu = position >= 0 && position < 12 ? position : -1;
  // Only the fixed date's limit depends on the month: day 31 becomes 30 when April (position 3) is
  // chosen.
  if (Algo == calFixDate) SetPaev(Paev);
}

bool TPyhaAlgoState::CanOK() const {
  return Algo != calUnknown && (!KuuVisible() || Kuu >= 0) && (!ParVisible() || Par >= 0);
}

TPyhaAlgoState TPyhaAlgoState::Of(TBOPyha& pyha) {
  TPyhaAlgoState s;
  if (AlgoPosition(pyha.CalcAlgo()) < 0) return s;
  s.Algo = pyha.CalcAlgo();
  // A stored month outside 1..12 counts as not chosen, so CanOK stays false until the user picks
  // one.
  if (s.KuuVisible()) s.Kuu = pyha.Kuu() >= 1 && pyha.Kuu() <= 12 ? pyha.Kuu() - 1 : -1;
  switch (s.Algo) {
    case calXthWDay:
      s.Par = pyha.Param() >= 1 && pyha.Param() <= 7 ? pyha.Param() - 1 : -1;
      break;
    case calEaster:
      s.Par = pyha.Param() <= 0 ? 0 : 1;
      break;
    default:
      break;
  }
  // Taken as stored, without the clamp of SetPaev; the limits apply at the next choice.
  s.Paev = pyha.Paev();
  return s;
}

// Reverses Of: position 11 is written as month 12. Fields the rule does not use are left alone, so
// a fixed date keeps the old Param and an Easter rule the old Kuu.
void TPyhaAlgoState::WriteTo(TBOPyha& pyha) const {
  pyha.SetCalcAlgo(Algo);
  switch (Algo) {
    case calFixDate:
      pyha.SetPaev(Paev);
      pyha.SetKuu(Kuu + 1);
      break;
    case calXthWDay:
      pyha.SetPaev(Paev);
      pyha.SetKuu(Kuu + 1);
      pyha.SetParam(Par + 1);
      break;
    case calEaster:
      pyha.SetPaev(Paev);
      pyha.SetParam(Par == 0 ? -1 : 1);
      break;
    default:
      break;
  }
}

}  // namespace qor
