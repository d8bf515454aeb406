#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "opf/bolist.h"
#include "opf/filter.h"

namespace vix::opf {
class IOPF;
}  // namespace vix::opf

// Filter routines that windows of several kinds share. The dialogs they open are handed in
// as callbacks, so that the routines run without a window.
namespace qor {

class TBOFilter;

// Asks the values of a filter's parameters (the parameter dialog "Filtri parameetrid");
// false when the user cancelled.
using TAskFilterParams = std::function<bool(vix::opf::TFilterParameterList& parameters)>;

// The result of `filter`; nullptr when there is no filter, or when it has parameters and
// `ask` is not given or answers false. The filter's errors pass on.
vix::opf::IAnyBOList RunFilterWithParams(const vix::opf::IFilterPtr& filter, const TAskFilterParams& ask);

// A new unsaved static list of contracts (class 2) holding the contract of `bo` (a
// contract, or the contract of an annex), named by the person's full name, a blank and the
// contract's code. For any other object (or nullptr) the new list stays empty and has no
// class. nullptr when the data manager makes no filter object.
std::shared_ptr<TBOFilter> FilterForContract(vix::opf::IOPF& dm, const vix::opf::IBaseBO& bo);

// The quick contract search over persons: the filter it gives, or nullptr on cancel.
using TQuickSearch = std::function<vix::opf::IFilterPtr()>;
// The filter the quick search gives (its dialog asked), nullptr when it was cancelled.
// Without a search raises as FindPersonsByQuickSearch does.
vix::opf::IFilterPtr AskQuickSearch(const TQuickSearch& quickSearch);
// The persons the quick search finds; nullptr when it was cancelled. Without a search
// (the quick search dialog not installed) raises vix::Exception
// "FindPersonsByQuickSearch: waits on the quick contract search dialog".
vix::opf::IAnyBOList FindPersonsByQuickSearch(const TQuickSearch& quickSearch);

}  // namespace qor
