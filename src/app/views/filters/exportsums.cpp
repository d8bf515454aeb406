/*
 * Picks the calculated variables that may still be added to an export sum list, by filtering the
 * name-ordered list of all of them.
 */
#include "views/filters/exportsums.h"

#include "model/bocalcvar.h"
#include "opf/dm.h"

namespace qor {

using vix::opf::IAnyBOList;

IAnyBOList ExportSumCandidates(vix::opf::IOPF& dm, bool extraPay, bool perAnnex, const IAnyBOList& target) {
  const IAnyBOList all = dm.GetAllBOsByName(TBOCalcVar::StaticClass().GUID());
  dm.LoadBOData(all);
  IAnyBOList out = TBOCalcVar::StaticClass().NewList();
  for (const auto& bo : all->Items()) {
    const auto var = std::dynamic_pointer_cast<TBOCalcVar>(bo);
    // With a null target the last test is skipped, so no variable counts as already chosen.
    if (!var || var->GetID() <= 10 || (target && target->Contains(bo))) continue;
    if ((var->Source() == cvsLisatasu) != extraPay) continue;
    if (!extraPay && perAnnex && var->Liik_ORD() == cvkPuhkuseSaldo) continue;
    out->AddBO(bo);
  }
  return out;
}

}  // namespace qor
