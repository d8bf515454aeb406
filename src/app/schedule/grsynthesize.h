#pragma once
#include <cstdint>
#include <vector>

#include "lib/types.h"
#include "model/bofwd.h"
#include "schedule/grgenereerimine.h"

// Schedule synthesis over schedule items: the planned shifts of a plan and the log shifts
// of another are matched by a rule set (TBOGrSynthesisRule::Synthesize, bogrmerge.h) into
// a change list of new schedule items. The decisions over plain spans are grsyntees.h.
namespace qor {

class ITootajaFilterMatcher;

// A part of a log shift given to a planned shift: minutes from the log shift's start and
// minutes of the part.
struct TItemEffectiveInfo {
  IBOGraafikuItem Item;
  std::int32_t Offset = 0;
  std::int32_t Length = 0;
};
using TItemEffectiveParts = std::vector<TItemEffectiveInfo>;

// A copy of the part of `item` from `offset` for at most `length` minutes, as a new,
// unsaved schedule item (class 8, whatever the class of `item`) of the item's contract:
// its work type, pay type, subunit and codes, a shift's work type (class tlVahetus)
// replaced by `worked` when it gives hours, else by `other`; the activities reaching into
// the part copied into it, clipped to it, with their own activities. nullptr for an
// absence (tlPuhkus, tlHaigus, tlPeatatud, tlPuudumine) or an offset at or past the item's
// end. `item` is not changed.
IBOGraafikuItem SliceItem(const IBOGraafikuItem& item, std::int32_t offset, std::int32_t length,
                          const IBOTooliik& worked, const IBOTooliik& other);

// A new, unsaved schedule item (class 8) with the fields, codes and activity tree of
// `source` (any schedule or plan item), of contract `leping` (nullptr: the source's).
IBOGraafikuItem CopyAsScheduleItem(const IBOGraafikuItem& source, const IBOTooleping& leping);

// Whether match rule `rule` passes for planned shift `plan` covered by `parts`: the
// plan's minutes under PlanCalcVar's condition against the parts' minutes under
// LogiCalcVar's condition inside the planned shift (MatchRulePasses). A variable without
// a condition counts worked hours. Raises what the conditions' source raises (without
// one: "... waits on the calculated variables ...").
bool TestMatchRule(TBOGraafikuItem& plan, const TItemEffectiveParts& parts, TBOMergeMatchRule& rule);

// The log shift that stands for the log time of a planned shift's `parts`, which become
// that one shift whole: nullptr for no parts; one whole part (or an absence from its
// start) is the log shift itself; one part of a shift is its slice (SliceItem with
// `worked` and `synthesized`); several parts are a new shift of work type `synthesized`
// from the earliest start to the latest end of their shifts, holding their slices as
// activities. A part whose slice is empty leaves no parts and answers nullptr.
IBOGraafikuItem GetLogiVahetus(TItemEffectiveParts& parts, const IBOTooliik& worked, const IBOTooliik& synthesized);

}  // namespace qor
