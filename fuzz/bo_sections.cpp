#include "fuzzcheck.h"
#include "lib/exception.h"
#include "sectionfixture.h"

// The sectioned binary stream (TRootBOImporter and the section readers). Any input is
// refused with the reader's error or read within the section bounds; what is read, written
// again, reads back with as many items.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vix::fuzz;
  OpfWorld& w = OpfWorld::Get();
  QByteArray input = Bytes(data, size);
  QBuffer in(&input);
  in.open(QIODevice::ReadOnly);
  ItemRoot root(w.dm);
  try {
    root.Import(in);
  } catch (const vix::Exception&) {
    return 0;
  }
  auto items = std::dynamic_pointer_cast<ItemReader>(root.MainImporter());
  if (!items) return 0;  // a stream whose main section holds named objects
  FUZZ_CHECK(items->Objects().size() <= static_cast<std::size_t>(kMaxSectionRecords));
  // Written again (as new objects, all with ID 0) the items read back as one record.
  const QByteArray again = ItemStream(items->Objects());
  QByteArray copy = again;
  QBuffer in2(&copy);
  in2.open(QIODevice::ReadOnly);
  ItemRoot second(w.dm);
  second.Import(in2);
  auto read = std::dynamic_pointer_cast<ItemReader>(second.MainImporter());
  FUZZ_CHECK(items->Objects().empty() ? read == nullptr : read && read->Objects().size() == 1);
  return 0;
}
