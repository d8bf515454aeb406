#include <QBuffer>

#include "fuzzcheck.h"
#include "lib/fnc.h"
#include "lib/setup.h"

using vix::lib::TSetupStore;

// The settings store stream: the input is read into a store that already holds values.
// A refused stream leaves the store as it was; an accepted one is written and the written
// form reads back into a fresh store that writes the same bytes. The input is also stored
// as a string (its UTF-16 code units, any of them; refused exactly when a surrogate lacks its
// pair) and as a binary value: both read back from the written stream as themselves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    TSetupStore values;
    const QString text = vix::fuzz::Utf16(data, size);
    const bool whole = vix::lib::LoneSurrogateAt(text) < 0;
    try {
      values.SetString(QStringLiteral("S"), text);
      FUZZ_CHECK(whole);
    } catch (const vix::lib::ESetupStoreError&) {
      FUZZ_CHECK(!whole);
      FUZZ_CHECK(values.GetValueKinds(QStringLiteral("S")) == 0);
    }
    values.SetBinary(QStringLiteral("B"), vix::fuzz::Bytes(data, size));
    TSetupStore read;
    read.LoadFromBytes(values.SaveToBytes());
    FUZZ_CHECK(read.GetString(QStringLiteral("S"), QString()) == (whole ? text : QString()));
    QByteArray binary;
    FUZZ_CHECK(read.GetBinary(QStringLiteral("B"), binary) && binary == vix::fuzz::Bytes(data, size));
  }
  TSetupStore store;
  store.SetInteger(QStringLiteral("Arv"), 7);
  store.SetString(QStringLiteral("Tekst"), QStringLiteral("abc"));
  store.GetSubStore(QStringLiteral("Alam"))->SetBoolean(QStringLiteral("Lipp"), true);
  const QByteArray before = store.SaveToBytes();

  QByteArray input = vix::fuzz::Bytes(data, size);
  QBuffer buffer(&input);
  buffer.open(QIODevice::ReadOnly);
  try {
    store.LoadFromStream(buffer);
  } catch (const vix::lib::ESetupStoreError&) {
    FUZZ_CHECK(store.SaveToBytes() == before);
    return 0;
  }
  const QByteArray written = store.SaveToBytes();
  TSetupStore again;
  again.LoadFromBytes(written);
  FUZZ_CHECK(again.SaveToBytes() == written);
  return 0;
}
