#include <QtEndian>
#include <algorithm>

#include "fuzzcheck.h"
#include "model/useroptions.h"

// The identity-list value of the user's options and the system settings
// (UnpackIdentityList): a count word and that many identities. The list read holds the
// identities that are there, never more than the count says nor a negative number of them,
// each the word at its place; written again it is the input's count word and identities
// with the count made true.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = vix::fuzz::Bytes(data, size);
  const std::vector<vix::TBOID> ids = qor::UnpackIdentityList(bytes);
  if (bytes.size() < 4) {
    FUZZ_CHECK(ids.empty());
    return 0;
  }
  const std::int32_t count = qFromLittleEndian<std::int32_t>(bytes.constData());
  const qsizetype there = bytes.size() / 4 - 1;
  FUZZ_CHECK(static_cast<qsizetype>(ids.size()) == std::clamp<qsizetype>(count, 0, there));
  for (std::size_t i = 0; i < ids.size(); ++i)
    FUZZ_CHECK(ids[i] == qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * (i + 1)));

  QByteArray expected = bytes.left(static_cast<qsizetype>(4 * (ids.size() + 1)));
  qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(ids.size()), expected.data());
  const QByteArray packed = qor::PackIdentityList(ids);
  FUZZ_CHECK(packed == expected);
  FUZZ_CHECK(qor::UnpackIdentityList(packed) == ids);
  return 0;
}
