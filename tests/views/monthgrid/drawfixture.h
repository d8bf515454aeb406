#pragma once
// The database of the month grid's drawing: annexes starting inside the month and under a
// suspended method, coloured work types and activities, remarks, absence runs (one begun in
// February, one across a week band, one ended by another absence), a day of a shift and a
// vacation after a night shift, work without hours, special days and holidays.
#include <QString>

#include "support/dmsession.h"
#include "support/testdb.h"
#include "views/month/kuugraafikwndmodel.h"

namespace qor::test {

vix::test::TestDatabase& DrawDb();
using DrawSession = SessionOn<DrawDb>;

// Annexes: Anna from 5 March (coloured shifts, remarks on the 13th), Bert suspended, Carl
// the absences, Dora and Eero work without hours on 15 March
// and are on vacation on 18 March.
inline constexpr int kAnna = 3101, kBert = 3102, kCarl = 3103, kDora = 3104, kEero = 3105;
// The saved filter of the fixture's persons.
int DrawFilter();

// The month window of March 2024 over the fixture's persons in `view` and `mode`.
struct DrawWindow {
  explicit DrawWindow(DrawSession& s, TGraafikuVaade view = gvVahetus, TGrDayInfo mode = gdiATooH);
  TMonthGridModel& Grid() { return wnd.Grid(); }
  // The record of an annex; -1 when not shown.
  int RecordOf(int annexID);
  // The look of an annex's day.
  const TDayCellLook& Look(int annexID, int day);
  std::shared_ptr<TBOSysSetup> setup;
  TKuuGraafikWndModel wnd;
};

}  // namespace qor::test
