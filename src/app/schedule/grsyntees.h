#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "lib/intdate.h"
#include "model/enums.h"

// The decisions of schedule synthesis over plain spans: which planned shift takes a log
// shift whole, how a log shift is cut among the planned shifts it overlaps, and whether a
// match rule passes. Moments are days with a fraction; differences of moments become
// minutes by multiplying by 1440 and rounding half to even.
namespace qor {

// A shift as the synthesis tables see it: start and end moments, duration in minutes,
// and (for the choice by hours) its minutes under the split's filter.
struct TSynthesisSpan {
  vix::TDateTime AlgHetk = 0;
  vix::TDateTime LopHetk = 0;
  std::int32_t Kestus = 0;
  std::int32_t FilterMinutes = 0;
};

// A part of a log shift given to a planned shift: the planned shift's index, the offset
// from the log shift's start and the length, in minutes.
struct TSynthesisPart {
  int Plan = 0;
  std::int32_t Offset = 0;
  std::int32_t Length = 0;
  bool operator==(const TSynthesisPart&) const = default;
};

// Minutes between two moments (to − from), rounded half to even.
std::int32_t SynthesisMinutes(vix::TDateTime from, vix::TDateTime to);

// The planned shift (index into `plans`, not empty) that takes `log` whole: walks the
// shifts in order and replaces the choice only when the criterion is strictly better, so
// ties keep the earlier shift. Combinations without a criterion choose the first.
int ChooseUncutPlan(TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op, const TSynthesisSpan& log,
                    std::span<const TSynthesisSpan> plans);

// The parts of `log` among the planned shifts it overlaps (in order, at least two), by
// the rule and operator of an ispSplit rule set; combinations without a cut give no
// parts. The cut by filtered hours (isrFilterH) needs the log shift's items and their
// month schedule, so TBOGrSynthesisRule::Synthesize makes it; here it raises
// vix::Exception.
std::vector<TSynthesisPart> SplitLogItem(TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op,
                                         const TSynthesisSpan& log, std::span<const TSynthesisSpan> plans);

// A part of log shift `Log` (an index into the log shifts) assigned to a planned shift.
struct TSynthesisLogPart {
  int Log = 0;
  std::int32_t Offset = 0;
  std::int32_t Length = 0;
  bool operator==(const TSynthesisLogPart&) const = default;
};

// The log shifts assigned to the planned shifts: per planned shift the parts in order of
// assignment, and the log shifts that overlap no planned shift, in order.
struct TSynthesisAssignment {
  std::vector<std::vector<TSynthesisLogPart>> Parts;
  std::vector<int> Unmatched;
};

// The cut of log shift `log` (an index into the log shifts) among the planned shifts
// `plans` (indexes into the planned shifts) by filtered hours; each part's Plan is a
// position in `plans`.
using TSplitByHours = std::function<std::vector<TSynthesisPart>(int log, std::span<const int> plans)>;

// Assigns every log shift (in order) to the planned shifts its span overlaps by at least
// a minute (both lists in time order; the scan of the planned shifts for a log shift stops
// at the first that neither overlaps it nor starts on an earlier or the same day): one
// overlapped shift takes it whole; several share it by the rule set's split settings
// (ispIgnore drops it, ispUncut gives it whole to ChooseUncutPlan's choice, ispSplit cuts
// it by SplitLogItem, or by `byHours` for isrFilterH when given).
TSynthesisAssignment AssignLogItems(TLogiItemSplitKind kind, TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op,
                                    std::span<const TSynthesisSpan> plans, std::span<const TSynthesisSpan> logs,
                                    const TSplitByHours& byHours = {});

// The moment of an activity template's point for planned shift `plan` and log shift
// `log`, plus `minutes`/1440: their starts and ends, the earlier or later of them, those
// of the shorter or longer shift (the planned one when equally long) and their overlap.
// A point outside the table answers the date without value (-693594).
vix::TDateTime ResolveSynthesisPoint(TAjavahemikuPunkt point, std::int32_t minutes, const TSynthesisSpan& plan,
                                     const TSynthesisSpan& log);

// Whether a match rule passes for a planned shift of `planMinutes` filtered minutes with
// `logMinutes` covered. Percent: a negative value passes below its magnitude, zero or more
// above it; a planned shift of 0 minutes passes a "more than" rule exactly when some log
// minutes are there and never passes a "less than" rule. Minutes: passes when the log
// minutes reach the planned ones plus the value. Any other unit fails.
bool MatchRulePasses(TMergeMatchRuleUnit unit, std::int32_t vaartus, std::int32_t planMinutes, std::int32_t logMinutes);

}  // namespace qor
