#include "rep/script/output.h"

namespace vix::script {

bool OutputBuffer::append(QStringView text) {
  const qsizetype most = encoder_.requiredSpace(text.size());
  const qsizetype size = bytes_.size();
  if (size + most > limit_) {
    // The exact length decides when the bound is near.
    const QByteArray encoded = text.toUtf8();
    return appendUtf8(encoded);
  }
  if (bytes_.capacity() < size + most) bytes_.reserve(std::max(size + most, 2 * bytes_.capacity()));
  bytes_.resize(size + most);
  char* end = encoder_.appendToBuffer(bytes_.data() + size, text);
  bytes_.resize(end - bytes_.constData());
  return true;
}

bool OutputBuffer::appendUtf8(QByteArrayView bytes) {
  if (bytes_.size() + bytes.size() > limit_) return false;
  bytes_.append(bytes);
  return true;
}

}  // namespace vix::script
