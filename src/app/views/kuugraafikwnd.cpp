#include "views/kuugraafikwnd.h"

#include "lib/intdate.h"

namespace qor {

bool IsMonthLockedBy(int year, int month, vix::TIntDate lockDate) {
  const vix::TIntDate first = vix::lib::EncodeDate(year, month, 1);
  return lockDate >= first + vix::lib::DaysInMonth(year, month) - 1;
}

}  // namespace qor
