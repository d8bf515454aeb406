/*
 * Computes what the register edit dialogs show and store: text limits, shortening boxes, and the
 * clocks and durations of day parts and shifts. Clocks are minutes of the day, so ends wrap at
 * MinutesPerDay. In TShiftTimes a changed clock rewrites the duration text, and a finished
 * duration text rewrites the end.
 */
#include "views/registers/registerdlgrules.h"

#include <algorithm>

#include "lib/exception.h"
#include "model/enums.h"
#include "views/base/guitypes.h"

namespace qor {

int TextMaxLength(const vix::opf::IBaseBO& bo, const QString& prop) {
  if (!bo) return 0;
  const vix::opf::IOPFBOMetadataPtr meta = bo->GetMetadata();
  if (!meta) return 0;
  try {
    return std::max(meta->GetMaxLength(prop), 0);
  } catch (const vix::Exception&) {
    return 0;  // a class whose data manager has no table for it
  }
}

TNormHMeetodBoxes NormHMeetodBoxes(int meetod, bool pyhEelLyhChecked, bool pyhLyhMaxChecked) {
  TNormHMeetodBoxes b;
  b.PyhEelLyhEnabled = meetod == nhmGraafik || meetod == nhmFixGraafik;
  b.PyhEelLyhChecked = b.PyhEelLyhEnabled ? pyhEelLyhChecked : true;
  b.PyhLyhMaxEnabled = meetod == nhmGraafik || meetod == nhmEkuniR || meetod == nhmFixGraafik;
  b.PyhLyhMaxChecked = b.PyhLyhMaxEnabled ? pyhLyhMaxChecked : false;
  return b;
}

std::int32_t DayPartKestus(std::int32_t start, std::int32_t end) { return KestusOfClocks(start, end); }

// A part over midnight wraps: 1320 (22:00) plus 480 gives 1800, stored as 360 (06:00).
std::int32_t DayPartLopp(std::int32_t start, std::int32_t kestus) { return (start + kestus) % MinutesPerDay; }

std::int32_t DayPartStoredKestus(std::int32_t kestus) { return kestus == 0 ? MinutesPerDay : kestus; }

TShiftTimes TShiftTimes::Of(std::int32_t algMinut, std::int32_t kestus) {
  TShiftTimes t;
  if (algMinut == -1) return t;
  t.AlgKell = algMinut % MinutesPerDay;
  t.LopKell = (algMinut + kestus) % MinutesPerDay;
  t.Kestus = KestusText(kestus);
  return t;
}

void TShiftTimes::ClocksChanged() {
  if (AlgKell >= 0 && LopKell >= 0) Kestus = KestusText(KestusOfClocks(AlgKell, LopKell));
}

void TShiftTimes::KestusLeft() {
  // The qor:: prefix is needed because the member KestusMinutes hides the free function. The cut
  // comes before the end is computed, so text and end clock agree: start 480 with "8" gives end
  // 960 (16:00).
  const std::int32_t minutes = std::min(qor::KestusMinutes(CompleteTimeText(Kestus)), MaxKestus);
  Kestus = KestusText(minutes);
  if (AlgKell >= 0) LopKell = (AlgKell + minutes) % MinutesPerDay;
}

std::int32_t TShiftTimes::KestusMinutes() const { return qor::KestusMinutes(CompleteTimeText(Kestus)); }

}  // namespace qor
