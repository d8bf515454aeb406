#pragma once
#include <QString>
#include <cstdint>

#include "opf/bo.h"

// The rules between the controls of the register edit dialogs that do not need a window:
// the shortening boxes of a norm-hours method, and the clocks and durations of a day part
// of a work-hours method and of a shift.
namespace qor {

// The longest text the column of property `prop` takes in the table of `bo`'s class (its
// table metadata); 0 for no limit (no object, no metadata, or a column it does not know).
int TextMaxLength(const vix::opf::IBaseBO& bo, const QString& prop);

// What the two shortening boxes of the norm-hours method dialog show for a method. The
// pre-holiday box ("ka siis kui vahetus lõppeb riigipühal") applies to the methods that
// follow a schedule (1 and 6) and is checked whenever it does not apply; the maximum box
// ("ei ületa antud tööpäeva töötunde") applies to 1, 2 and 6 and is unchecked whenever it
// does not apply. A box that applies keeps what it showed.
struct TNormHMeetodBoxes {
  bool PyhEelLyhEnabled = false;
  bool PyhEelLyhChecked = true;
  bool PyhLyhMaxEnabled = false;
  bool PyhLyhMaxChecked = false;
};
// The boxes after choosing `meetod` (a TNormHMeetod ordinal; -1 for no choice) with the
// boxes checked as given.
TNormHMeetodBoxes NormHMeetodBoxes(int meetod, bool pyhEelLyhChecked, bool pyhLyhMaxChecked);

// A day part: the duration a start and end give (end - start, a day added when the start is
// not earlier, so equal clocks make a whole day) and the end a start and duration give
// (mod 1440). What is stored: a duration of 0 becomes 1440 (start equal to end is a day).
std::int32_t DayPartKestus(std::int32_t start, std::int32_t end);
std::int32_t DayPartLopp(std::int32_t start, std::int32_t kestus);
std::int32_t DayPartStoredKestus(std::int32_t kestus);

// The three time edits of a shift: start and end clocks and the duration text. Empty clocks
// are -1. A start or end change sets the duration (equal clocks: "24:00", a whole day); the
// duration left sets the end; both clocks must be set for the other to follow.
struct TShiftTimes {
  std::int32_t AlgKell = -1;
  std::int32_t LopKell = -1;
  QString Kestus;

  // From a work type's AlgMinut and Kestus; AlgMinut -1 leaves all three empty.
  static TShiftTimes Of(std::int32_t algMinut, std::int32_t kestus);
  // A clock changed (either): the duration follows when both are set.
  void ClocksChanged();
  // The duration text left: completed ("8" -> "08:00"), read as minutes (empty or no time:
  // 0), cut at 36 hours, written back as "h:nn"; the end follows when the start is set.
  void KestusLeft();
  // What is stored: AlgMinut (-1 for an empty start, which the work type's validation
  // names) and Kestus (0 for an empty duration).
  std::int32_t AlgMinut() const { return AlgKell; }
  std::int32_t KestusMinutes() const;
};

}  // namespace qor
