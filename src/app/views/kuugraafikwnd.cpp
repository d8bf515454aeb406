#include "views/kuugraafikwnd.h"

#include "lib/intdate.h"

namespace qor {

bool IsMonthLockedBy(int year, int month, vix::TIntDate lockDate) {
  return lockDate >= vix::lib::EncodeDate(year, month, 1);
}

}  // namespace qor
