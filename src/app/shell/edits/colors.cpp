/*
 * Converts stored colour numbers to QColor and back, red in the lowest byte: 0x000080FF is red
 * 255, green 128, blue 0.
 */
#include "shell/edits/colors.h"

namespace qor {

QColor ToQColor(TColor c) {
  if (c == clNone || c == clDefault || c < 0 || c > 0x00FFFFFF) return {};
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) {
  if (!c.isValid()) return clNone;
  return c.red() | (c.green() << 8) | (c.blue() << 16);
}

}  // namespace qor
