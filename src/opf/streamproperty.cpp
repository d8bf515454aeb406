/*
 * Passes writes on to the memory buffer, then notifies the owner if it still exists.
 */
#include "opf/streamproperty.h"

namespace vix::opf {

qint64 TStreamProperty::writeData(const char* data, qint64 len) {
  const qint64 written = QBuffer::writeData(data, len);
  if (auto owner = owner_.lock()) owner->Modified();
  return written;
}

}  // namespace vix::opf
