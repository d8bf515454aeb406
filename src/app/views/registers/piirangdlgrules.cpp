/*
 * Converts restriction limits between minutes and dialog text, so that 0 and blank text stand for
 * each other.
 */
#include "views/registers/piirangdlgrules.h"

#include "views/base/guitypes.h"

namespace qor {

QString PiirangTimeText(std::int32_t minutes) { return minutes == 0 ? QString() : KestusText(minutes); }

std::int32_t PiirangTimeMinutes(const QString& text) {
  const QString t = text.trimmed();
  return t.isEmpty() ? 0 : ParseTimeToMinutes(t);
}

}  // namespace qor
