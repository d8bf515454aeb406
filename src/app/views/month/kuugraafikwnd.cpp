/*
 * Gives the month window's interface its defaults for a window that has no grid, markings or
 * groupings: focusing and rereading do nothing, the menu is empty, and the commands raise an
 * exception naming what they wait on. The month lock test is here too.
 */
#include "views/month/kuugraafikwnd.h"

#include "lib/exception.h"
#include "lib/intdate.h"

namespace qor {

void IKuuGraafikWnd::FocusGrid() {}

void IKuuGraafikWnd::ShowMarkings() {
  throw vix::Exception(QStringLiteral("Märgistused: waits on the markings manager"));
}

namespace {

[[noreturn]] void NoGroupings() {
  throw vix::Exception(QStringLiteral("Grupeeri: waits on the month window's groupings"));
}

}  // namespace

TGroupByMenu IKuuGraafikWnd::GroupByMenu() { return {}; }
void IKuuGraafikWnd::RunGroupByItem(TGroupByMenuKind, int) { NoGroupings(); }
void IKuuGraafikWnd::ChooseGroupColumns() { NoGroupings(); }
void IKuuGraafikWnd::GroupByNone() { NoGroupings(); }
void IKuuGraafikWnd::ReadGroupingAgain() {}

bool IsMonthLockedBy(int year, int month, vix::TIntDate lockDate) {
  return lockDate >= vix::lib::EncodeDate(year, month, 1);
}

}  // namespace qor
