#include "fuzzcheck.h"
#include "lib/exception.h"
#include "opffixture.h"

// The object stream record (TBasePersistentBO::LoadFromStream). A refused record leaves
// the object as it was (same record written, same state); an accepted one writes a record
// that reads back into a fresh object and writes the same bytes.
namespace {
QByteArray Save(vix::opf::TBasePersistentBO& bo) {
  QByteArray bytes;
  QBuffer out(&bytes);
  out.open(QIODevice::WriteOnly);
  bo.SaveToStream(out);
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vix::fuzz;
  OpfWorld& w = OpfWorld::Get();
  auto bo = NewBOOf<TTestItem>(*w.dm);
  bo->Arv.Set(5);
  const QByteArray before = Save(*bo);
  const TBOState state = bo->GetState();
  QByteArray input = Bytes(data, size);
  QBuffer in(&input);
  in.open(QIODevice::ReadOnly);
  try {
    bo->LoadFromStream(in);
  } catch (const vix::Exception&) {
    FUZZ_CHECK(Save(*bo) == before);
    FUZZ_CHECK(bo->GetState() == state);
    FUZZ_CHECK(bo->Arv() == 5);
    return 0;
  }
  const QByteArray written = Save(*bo);
  auto again = NewBOOf<TTestItem>(*w.dm);
  QByteArray copy = written;
  QBuffer in2(&copy);
  in2.open(QIODevice::ReadOnly);
  again->LoadFromStream(in2);
  FUZZ_CHECK(Save(*again) == written);
  return 0;
}
