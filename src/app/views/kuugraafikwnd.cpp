/*
 * Judges a month by its first day alone: a lock date of 1 March already counts March as locked.
 */
#include "views/kuugraafikwnd.h"

#include "lib/exception.h"
#include "lib/intdate.h"

namespace qor {

void IKuuGraafikWnd::ShowMarkings() {
  throw vix::Exception(QStringLiteral("Märgistused: waits on the markings manager"));
}

bool IsMonthLockedBy(int year, int month, vix::TIntDate lockDate) {
  return lockDate >= vix::lib::EncodeDate(year, month, 1);
}

}  // namespace qor
