/*
 * Decides, by arithmetic on plain time spans, how logged shifts are shared among planned ones.
 * AssignLogItems finds the planned shifts that each log shift overlaps and, where there are
 * several, leaves the choice to ChooseUncutPlan or the cutting to SplitLogItem or a callback,
 * which answer with positions in the list of hits. ResolveSynthesisPoint and MatchRulePasses serve
 * the later steps: placing a new activity in time and testing a rule. The functions keep no state
 * between calls.
 */
#include "schedule/grsyntees.h"

#include <algorithm>
#include <cmath>

#include "lib/exception.h"

namespace qor {

using vix::TDateTime;

// The result is negative when `to` lies before `from`, and the overlap test in AssignLogItems
// relies on that sign. Rounding also absorbs the error of day fractions: 8:00 to 16:00 gives 480
// even if the product comes out a hair below it.
std::int32_t SynthesisMinutes(TDateTime from, TDateTime to) {
  return static_cast<std::int32_t>(std::nearbyint((to - from) * 1440.0));  // half to even
}

// Only isrFilterH reads FilterMinutes, so for that rule the caller must have filled it in `plans`
// beforehand.
int ChooseUncutPlan(TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op, const TSynthesisSpan& log,
                    std::span<const TSynthesisSpan> plans) {
  const auto overlap = [&](const TSynthesisSpan& p) {
    return SynthesisMinutes(std::max(p.AlgHetk, log.AlgHetk), std::min(p.LopHetk, log.LopHetk));
  };
  // True when `a` is strictly better than the current choice `b`.
  const auto better = [&](const TSynthesisSpan& a, const TSynthesisSpan& b) {
    switch (rule) {
      case isrPick:
        if (op == sroSuurem) return a.Kestus > b.Kestus;
        if (op == sroVaiksem) return a.Kestus < b.Kestus;
        // Both of these compare starts: sroAlgus takes the shift that starts first, sroLopust the
        // one that starts last.
        if (op == sroAlgus) return a.AlgHetk < b.AlgHetk;
        if (op == sroLopust) return a.AlgHetk > b.AlgHetk;
        return false;
      case isrOverlap:
        if (op == sroSuurem) return overlap(a) > overlap(b);
        if (op == sroVaiksem) return overlap(a) < overlap(b);
        return false;
      case isrFilterH:
        if (op == sroSuurem) return a.FilterMinutes > b.FilterMinutes;
        if (op == sroVaiksem) return a.FilterMinutes < b.FilterMinutes;
        return false;
      default:
        return false;
    }
  };
  int chosen = 0;
  for (int i = 1; i < static_cast<int>(plans.size()); ++i)
    if (better(plans[static_cast<std::size_t>(i)], plans[static_cast<std::size_t>(chosen)])) chosen = i;
  return chosen;
}

std::vector<TSynthesisPart> SplitLogItem(TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op,
                                         const TSynthesisSpan& log, std::span<const TSynthesisSpan> plans) {
  std::vector<TSynthesisPart> parts;
  const int n = static_cast<int>(plans.size());
  if (n == 0) return parts;
  const int k = n - 1;
  const auto p = [&](int j) -> const TSynthesisSpan& { return plans[static_cast<std::size_t>(j)]; };
  // The sum of the lengths given out so far. The pick and duration branches also use it as the
  // next offset, so their parts join without a gap; the overlap branch works out its own offsets.
  std::int32_t w = 0;
  const auto add = [&](int plan, std::int32_t offset, std::int32_t length) {
    parts.push_back({plan, offset, length});
    w += length;
  };
  if (rule == isrPick && (op == sroAlgus || op == sroKeskelt || op == sroLopust)) {
    // For a log shift 7:50-17:10 (560 minutes) and plans 8:00-12:00 and 13:00-17:00, sroAlgus cuts
    // at 13:00 (310), sroLopust at 12:00 (250) and sroKeskelt midway through the gap at 12:30 (30
    // + 250 = 280).
    for (int j = 0; j < k; ++j) {
      std::int32_t end = 0;  // the cut after p(j), in minutes from the log shift's start
      if (op == sroAlgus)
        end = SynthesisMinutes(log.AlgHetk, p(j + 1).AlgHetk);
      else if (op == sroLopust)
        end = SynthesisMinutes(log.AlgHetk, p(j).LopHetk);
      else
        end = static_cast<std::int32_t>(
            std::nearbyint(((p(j + 1).AlgHetk - p(j).LopHetk) / 2 + (p(j).LopHetk - log.AlgHetk)) * 1440.0));
      add(j, w, end - w);
    }
    // The last planned shift takes whatever is left up to the log shift's end, so the lengths add
    // up to log.Kestus.
    add(k, w, log.Kestus - w);
  } else if (rule == isrOverlap) {
    // Only the shared minutes are given out. With the log shift 7:50-17:10 and plans 8:00-12:00
    // and 13:00-17:00 the parts are 10+240 and 310+240 (offset+length), and the other 80 minutes
    // go to no planned shift.
    for (int j = 0; j < n; ++j) {
      const std::int32_t offset = SynthesisMinutes(log.AlgHetk, std::max(p(j).AlgHetk, log.AlgHetk));
      const std::int32_t length = SynthesisMinutes(log.AlgHetk, std::min(p(j).LopHetk, log.LopHetk)) - offset;
      add(j, offset, length);
    }
  } else if (rule == isrDuration) {
    // Each planned shift takes its own duration until the log shift runs out: 300 log minutes on
    // plans of 240 and 240 give 240 and 60. Once nothing is left, further plans get parts of
    // length 0.
    for (int j = 0; j < n; ++j) add(j, w, std::min(p(j).Kestus, log.Kestus - w));
    // Surplus minutes become a second part for the last planned shift: 560 log minutes on two
    // plans of 240 leave an extra part at offset 480 of length 80.
    if (w < log.Kestus) add(k, w, log.Kestus - w);
  } else if (rule == isrFilterH) {
    throw vix::Exception(
        QStringLiteral("SplitLogItem: the cut by filtered hours needs the log shift's items "
                       "(TBOGrSynthesisRule::Synthesize cuts it)"));
  }
  return parts;
}

TSynthesisAssignment AssignLogItems(TLogiItemSplitKind kind, TLogiItemSplitRule rule, TLogiItemSplitRuleOperator op,
                                    std::span<const TSynthesisSpan> plans, std::span<const TSynthesisSpan> logs,
                                    const TSplitByHours& byHours) {
  TSynthesisAssignment out;
  out.Parts.resize(plans.size());
  const auto day = [](const TSynthesisSpan& s) { return std::floor(s.AlgHetk); };
  for (int l = 0; l < static_cast<int>(logs.size()); ++l) {
    const TSynthesisSpan& log = logs[static_cast<std::size_t>(l)];
    std::vector<int> hit;
    std::vector<TSynthesisSpan> hitSpans;
    for (int i = 0; i < static_cast<int>(plans.size()); ++i) {
      const TSynthesisSpan& p = plans[static_cast<std::size_t>(i)];
      // in whole minutes, so that moments of different days meet exactly
      if (SynthesisMinutes(p.AlgHetk, log.LopHetk) > 0 && SynthesisMinutes(log.AlgHetk, p.LopHetk) > 0) {
        // The two lists run in parallel, so a position answered for hitSpans is turned back into
        // an index of `plans` through `hit`.
        hit.push_back(i);
        hitSpans.push_back(p);
      } else if (day(p) > day(log)) {
        break;
      }
    }
    if (hit.empty()) {
      out.Unmatched.push_back(l);
    } else if (hit.size() == 1) {
      // The whole log shift is given, including its minutes outside the planned shift.
      out.Parts[static_cast<std::size_t>(hit[0])].push_back({l, 0, log.Kestus});
    } else if (kind == ispUncut) {
      const int chosen = hit[static_cast<std::size_t>(ChooseUncutPlan(rule, op, log, hitSpans))];
      out.Parts[static_cast<std::size_t>(chosen)].push_back({l, 0, log.Kestus});
    } else if (kind == ispSplit) {
      // With several hits and ispIgnore neither branch runs: the log shift gets no part and is not
      // put in Unmatched either. An isrFilterH split without a callback reaches SplitLogItem,
      // which throws.
      const std::vector<TSynthesisPart> parts =
          rule == isrFilterH && byHours ? byHours(l, hit) : SplitLogItem(rule, op, log, hitSpans);
      for (const TSynthesisPart& part : parts)
        out.Parts[static_cast<std::size_t>(hit[static_cast<std::size_t>(part.Plan)])].push_back(
            {l, part.Offset, part.Length});
    }
  }
  return out;
}

TDateTime ResolveSynthesisPoint(TAjavahemikuPunkt point, std::int32_t minutes, const TSynthesisSpan& plan,
                                const TSynthesisSpan& log) {
  // Both comparisons are strict, so at equal durations `shorter` and `longer` are both the planned
  // shift.
  const TSynthesisSpan& shorter = log.Kestus < plan.Kestus ? log : plan;
  const TSynthesisSpan& longer = log.Kestus > plan.Kestus ? log : plan;
  TDateTime t = 0;
  switch (point) {
    case avpPlanVahAlgus:
      t = plan.AlgHetk;
      break;
    case avpLogiVahAlgus:
      t = log.AlgHetk;
      break;
    case avpPlanVahLopp:
      t = plan.LopHetk;
      break;
    case avpLogiVahLopp:
      t = log.LopHetk;
      break;
    case avpVarasemAlgus:
      t = std::min(plan.AlgHetk, log.AlgHetk);
      break;
    case avpHilisemAlgus:
      t = std::max(plan.AlgHetk, log.AlgHetk);
      break;
    case avpVarasemLopp:
      t = std::min(plan.LopHetk, log.LopHetk);
      break;
    case avpHilisemLopp:
      t = std::max(plan.LopHetk, log.LopHetk);
      break;
    case avpLyhemVahAlg:
      t = shorter.AlgHetk;
      break;
    case avpPikemVahAlg:
      t = longer.AlgHetk;
      break;
    case avpLyhemVahLop:
      t = shorter.LopHetk;
      break;
    case avpPikemVahLop:
      t = longer.LopHetk;
      break;
    case avpKattubAlgus:
      t = std::max(plan.AlgHetk, log.AlgHetk);
      break;
    case avpKattubLopp:
      t = std::min(plan.LopHetk, log.LopHetk);
      break;
    default:
      return vix::NoDate;
  }
  // The sum is not rounded here; a caller that needs whole minutes must round it.
  return t + minutes / 1440.0;
}

bool MatchRulePasses(TMergeMatchRuleUnit unit, std::int32_t vaartus, std::int32_t planMinutes,
                     std::int32_t logMinutes) {
  if (unit == mmuPercent) {
    // Handled apart to avoid dividing by zero.
    if (planMinutes == 0) return vaartus >= 0 && logMinutes > 0;
    const double q = static_cast<double>(logMinutes) * 100.0 / planMinutes;
    // With 480 planned and 432 logged minutes q is 90: a value of -95 passes (90 < 95), 80 passes
    // (90 > 80), and 90 or -90 fails because both comparisons are strict.
    return vaartus < 0 ? q < -static_cast<double>(vaartus) : q > vaartus;
  }
  // A negative value is a tolerance: 480 planned minutes with -15 pass from 465 logged ones. The
  // sum is made in 64 bits so that it cannot overflow.
  if (unit == mmuMinute)
    return static_cast<std::int64_t>(logMinutes) >= static_cast<std::int64_t>(planMinutes) + vaartus;
  return false;
}

}  // namespace qor
