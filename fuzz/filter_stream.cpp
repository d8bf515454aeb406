#include "fuzzcheck.h"
#include "lib/exception.h"
#include "opffixture.h"

// The filter node stream and the display texts of what it holds. The input is read into a
// filter that already holds a tree: a refused stream leaves the filter writing what it
// wrote before; an accepted tree writes a stream that reads back into a fresh filter and
// writes the same bytes again, and its texts are written without a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vix::fuzz;
  OpfWorld& w = OpfWorld::Get();
  auto filter = w.SampleFilter();
  const QByteArray before = SaveFilter(*filter);
  try {
    LoadFilter(*filter, Bytes(data, size), *w.dm);
  } catch (const vix::Exception&) {
    FUZZ_CHECK(SaveFilter(*filter) == before);
    return 0;
  }
  const QByteArray written = SaveFilter(*filter);
  auto again = w.NewFilter(filter->GetBOClass());
  LoadFilter(*again, written, *w.dm);
  FUZZ_CHECK(SaveFilter(*again) == written);

  const IFilterNodePtr root = filter->GetRoot();
  root->GetDebugText();
  root->GetNodeText();
  const TFilterTermList terms = filter->GetTerms();
  root->GetDisplayText(nullptr);
  root->GetDisplayText(&terms);
  const TFilterParameterList parameters = filter->GetParameters();
  try {
    filter->GetText(nullptr);
    filter->GetText(&parameters);
  } catch (const vix::Exception&) {
  }
  return 0;
}
