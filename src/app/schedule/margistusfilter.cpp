/*
 * Turns a marking's condition tree into a matcher on first use and stores it in the marking; a
 * missing tree or a childless root is stored as nullptr.
 */
#include "schedule/margistusfilter.h"

#include "model/bomargistus.h"
#include "schedule/filtertl2blr.h"

namespace qor {

ITootajaFilterMatcherPtr GetMargistusMatcher(TBOMargistus& marking) {
  marking.EnsureLoaded();
  if (!marking.IsCompiled()) {
    const vix::opf::IFilterNodePtr tree = marking.FilterExpression();
    const bool empty = !tree || (tree->GetKind() == vix::opf::fnkRoot && tree->GetCount() == 0);
    marking.SetCompiledFilter(empty ? nullptr : std::make_shared<TTootajaFilterEngine>(tree));
  }
  return marking.CompiledFilter();
}

}  // namespace qor
