#include <QBuffer>
#include <algorithm>

#include "fuzzcheck.h"
#include "lib/exception.h"
#include "views/lists/vtcolumnlayout.h"

// The "VTCD" column-layout stream (ReadColumnLayout). Byte 0 gives the header's column count
// (0..15), the next bytes the columns' tags (a tag met again adds no column: a header's tags
// are distinct), the rest is the stream.
// A refused stream leaves the header as it was; an accepted one leaves positions that are a
// permutation, and the header written again reads into the original header as the same
// visible columns.
namespace {

bool IsPermutation(const qor::TVTHeaderState& header) {
  std::vector<bool> seen(header.size(), false);
  for (const qor::TVTColumnState& c : header) {
    if (c.Position < 0 || c.Position >= static_cast<int>(header.size()) || seen[c.Position]) return false;
    seen[c.Position] = true;
  }
  return true;
}

bool Same(const qor::TVTHeaderState& a, const qor::TVTHeaderState& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.Tag == y.Tag && x.Width == y.Width && x.Position == y.Position && x.Visible == y.Visible;
  });
}

bool Read(qor::TVTHeaderState& header, QByteArray bytes) {
  QBuffer in(&bytes);
  in.open(QIODevice::ReadOnly);
  try {
    qor::ReadColumnLayout(header, in);
    return true;
  } catch (const vix::Exception&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t columns = std::min<std::size_t>(data[0] & 15, size - 1);
  qor::TVTHeaderState original;
  for (std::size_t i = 0; i < columns; ++i) {
    const int tag = data[1 + i] & 127;
    if (std::none_of(original.begin(), original.end(), [&](const auto& c) { return c.Tag == tag; }))
      original.push_back({tag, 20 + static_cast<int>(i), static_cast<int>(original.size()), true});
  }
  const QByteArray stream = vix::fuzz::Bytes(data + 1 + columns, size - 1 - columns);

  qor::TVTHeaderState header = original;
  if (!Read(header, stream)) {
    FUZZ_CHECK(Same(header, original));
    return 0;
  }
  FUZZ_CHECK(header.size() == original.size());
  FUZZ_CHECK(IsPermutation(header));

  QByteArray written;
  QBuffer out(&written);
  out.open(QIODevice::WriteOnly);
  qor::WriteColumnLayout(header, out);
  qor::TVTHeaderState again = original;
  FUZZ_CHECK(Read(again, written));
  std::vector<qor::TVTVisibleColumn> shown = qor::VisibleColumns(header);
  if (header.size() <= 1) shown.clear();
  std::erase_if(shown, [](const qor::TVTVisibleColumn& c) { return c.Width == 0; });
  if (!shown.empty()) FUZZ_CHECK(qor::VisibleColumns(again) == shown);
  return 0;
}
