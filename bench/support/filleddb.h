#pragma once
// A benchmark database: the product's scripts, the shared day-and-night hours seed and the
// benchmark's own seed, filled once by the benchmark's rows.
#include <QString>

#include "support/seed.h"
#include "support/testdb.h"

namespace qor::bench {

// The database of `seed`, made and filled by Fill (called with the attachment) on the
// first call; one database per Fill function (`seed` is read on that first call only).
template <void (*Fill)(vix::fb::Attachment&)>
vix::test::TestDatabase& FilledDatabase(const QString& seed) {
  static vix::test::TestDatabase db({QString::fromUtf8(test::kDayAndNightHoursSeed), seed});
  static bool filled = false;
  if (!filled) {
    filled = true;
    Fill(db.attachment());
  }
  return db;
}

}  // namespace qor::bench
