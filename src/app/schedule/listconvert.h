#pragma once
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "opf/bolist.h"
#include "opf/guid.h"
#include "schedule/tootajamatcher.h"

namespace vix::opf {
class IProgressIndicator;
}

// Conversions between lists of persons, contracts and contract annexes.
namespace qor {

// The objects of class `target` (persons, contracts or annexes) related to the objects of
// `source` (persons, contracts or annexes), each at most once, in the order they are met:
// persons: the source persons, the persons of source contracts, the persons of the
// contracts of source annexes; contracts: the contracts of source persons, the source
// contracts, the contracts of source annexes; annexes: every annex of every contract of
// source persons, the annexes of source contracts, the source annexes. Source objects known
// only by their identity are loaded in bulk first. With `matcher` only targets its test for
// the target class accepts are taken. With `progress` its step count is the source count,
// its text "Töötlen nimekirja..." and it steps once per source object.
void ConvertBOListWithEngine(const vix::opf::IAnyBOList& source, const vix::opf::TGUID& target,
                             const ITootajaFilterMatcherPtr& matcher, vix::opf::IAnyBOList& result,
                             vix::opf::IProgressIndicator* progress);

}  // namespace qor

namespace qor {

// ConvertBOListWithEngine with a test per target class that keeps the objects valid in the
// period alates..kuni (NoDate at either end: unbounded): persons with at least one
// contract whose validity overlaps it, contracts and annexes whose own validity overlaps
// it. Another target class leaves `result` as it was.
void ConvertList(const vix::opf::IAnyBOList& source, const vix::opf::TGUID& target, vix::TIntDate alates,
                 vix::opf::IAnyBOList& result, vix::opf::IProgressIndicator* progress, vix::TIntDate kuni);

// The contract lists of `persons` and the annex lists of those contracts, where not read
// yet, read together (a few statements whatever their number), as the conversions read
// them: for work over many persons that asks each one's contracts and annexes (a schedule
// item's checks do). Database errors pass on.
void LoadLepingudJaLisad(const std::vector<IBOIsik>& persons);

}  // namespace qor
