// The decisions of schedule synthesis as case tables: the choice of the planned shift
// that takes a log shift whole, the cut of a log shift among planned shifts, and the
// match-rule test.
#include "schedule/grsyntees.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lib/exception.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

constexpr vix::TDateTime kDay = 45300;

// A shift of day kDay from hh:mm for `minutes`, with `filter` minutes under the filter.
TSynthesisSpan Span(int hour, int minute, int minutes, int filter = 0) {
  const vix::TDateTime start = kDay + (hour * 60 + minute) / 1440.0;
  return {start, start + minutes / 1440.0, minutes, filter};
}

// The log shift 08:00-16:00 against 07:00-12:00 and 12:00-18:00, and against shifts with
// a gap (07:00-11:00, 13:00-18:00).
const TSynthesisSpan kLog = Span(8, 0, 480);
const std::vector<TSynthesisSpan> kAdjacent = {Span(7, 0, 300, 100), Span(12, 0, 360, 200)};
const std::vector<TSynthesisSpan> kGap = {Span(7, 0, 240), Span(13, 0, 300)};

TEST(SynthesisTables, SplitAmongPlannedShifts) {
  struct Case {
    TLogiItemSplitRule rule;
    TLogiItemSplitRuleOperator op;
    const std::vector<TSynthesisSpan>* plans;
    std::vector<TSynthesisPart> parts;
  };
  const Case cases[] = {
      {isrPick, sroAlgus, &kAdjacent, {{0, 0, 240}, {1, 240, 240}}},
      {isrPick, sroKeskelt, &kAdjacent, {{0, 0, 240}, {1, 240, 240}}},
      {isrPick, sroLopust, &kAdjacent, {{0, 0, 240}, {1, 240, 240}}},
      {isrOverlap, sroNone, &kAdjacent, {{0, 0, 240}, {1, 240, 240}}},
      {isrDuration, sroNone, &kAdjacent, {{0, 0, 300}, {1, 300, 180}}},
      // with a gap 11:00-13:00: the cut at the next start, in the middle, at the end
      {isrPick, sroAlgus, &kGap, {{0, 0, 300}, {1, 300, 180}}},
      {isrPick, sroKeskelt, &kGap, {{0, 0, 240}, {1, 240, 240}}},
      {isrPick, sroLopust, &kGap, {{0, 0, 180}, {1, 180, 300}}},
      // only the overlapping parts: 11:00-13:00 is lost
      {isrOverlap, sroNone, &kGap, {{0, 0, 180}, {1, 300, 180}}},
      // durations use up the log shift, the rest goes to the last
      {isrDuration, sroNone, &kGap, {{0, 0, 240}, {1, 240, 240}}},
      {isrUnknown, sroNone, &kGap, {}},
      {isrPick, sroSuurem, &kGap, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitLogItem(c.rule, c.op, kLog, *c.plans), c.parts) << int(c.rule) << "/" << int(c.op);
  // a log shift longer than the planned durations: the last one takes the rest
  EXPECT_EQ(SplitLogItem(isrDuration, sroNone, Span(6, 0, 720), kGap),
            (std::vector<TSynthesisPart>{{0, 0, 240}, {1, 240, 300}, {1, 540, 180}}));
  EXPECT_THROW_MSG(SplitLogItem(isrFilterH, sroNone, kLog, kGap), vix::Exception,
                   vix::test::Contains(QStringLiteral("Synthesize cuts it")));
}

TEST(SynthesisTables, UncutChoice) {
  struct Case {
    TLogiItemSplitRule rule;
    TLogiItemSplitRuleOperator op;
    int chosen;
  };
  // kAdjacent: the first is shorter, starts earlier, has fewer filtered minutes; both
  // overlap the log shift by 240 minutes (a tie keeps the first).
  const Case cases[] = {
      {isrPick, sroSuurem, 1},    {isrPick, sroVaiksem, 0},    {isrPick, sroAlgus, 0},     {isrPick, sroLopust, 1},
      {isrOverlap, sroSuurem, 0}, {isrOverlap, sroVaiksem, 0}, {isrFilterH, sroSuurem, 1}, {isrFilterH, sroVaiksem, 0},
      {isrDuration, sroNone, 0},  {isrPick, sroKeskelt, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseUncutPlan(c.rule, c.op, kLog, kAdjacent), c.chosen) << int(c.rule) << "/" << int(c.op);
  // overlaps differ: the log shift 09:00-17:00 covers 180 and 300 minutes
  EXPECT_EQ(ChooseUncutPlan(isrOverlap, sroSuurem, Span(9, 0, 480), kAdjacent), 1);
  EXPECT_EQ(ChooseUncutPlan(isrOverlap, sroVaiksem, Span(9, 0, 480), kAdjacent), 0);
}

// Log shifts against planned shifts: one overlapped shift takes a log shift whole, two
// share it by the split settings, a log shift overlapping nothing stays unmatched.
TEST(SynthesisTables, AssignLogItems) {
  const std::vector<TSynthesisSpan> plans = {Span(7, 0, 300), Span(12, 0, 360)};
  const std::vector<TSynthesisSpan> logs = {Span(8, 0, 480), Span(12, 30, 120), Span(19, 0, 60), Span(5, 0, 60)};
  struct Case {
    TLogiItemSplitKind kind;
    TLogiItemSplitRule rule;
    TLogiItemSplitRuleOperator op;
    std::vector<TSynthesisLogPart> first, second;
  };
  const Case cases[] = {
      {ispSplit, isrPick, sroAlgus, {{0, 0, 240}}, {{0, 240, 240}, {1, 0, 120}}},
      {ispSplit, isrDuration, sroNone, {{0, 0, 300}}, {{0, 300, 180}, {1, 0, 120}}},
      {ispUncut, isrOverlap, sroSuurem, {{0, 0, 480}}, {{1, 0, 120}}},
      {ispUncut, isrPick, sroSuurem, {}, {{0, 0, 480}, {1, 0, 120}}},
      {ispIgnore, isrPick, sroAlgus, {}, {{1, 0, 120}}},
  };
  for (const Case& c : cases) {
    const TSynthesisAssignment a = AssignLogItems(c.kind, c.rule, c.op, plans, logs);
    ASSERT_EQ(a.Parts.size(), 2u);
    EXPECT_EQ(a.Parts[0], c.first) << int(c.kind) << "/" << int(c.rule);
    EXPECT_EQ(a.Parts[1], c.second) << int(c.kind) << "/" << int(c.rule);
    EXPECT_EQ(a.Unmatched, (std::vector<int>{2, 3}));
  }
  // no planned shifts: every log shift is unmatched
  EXPECT_EQ(AssignLogItems(ispSplit, isrPick, sroAlgus, {}, logs).Unmatched, (std::vector<int>{0, 1, 2, 3}));
}

// The points of an activity template over the planned shift 07:00-12:00 and the log
// shift 08:00-16:00 (the longer), as minutes of the day.
TEST(SynthesisTables, ResolvePoint) {
  const TSynthesisSpan plan = Span(7, 0, 300), log = Span(8, 0, 480);
  const std::pair<TAjavahemikuPunkt, int> cases[] = {
      {avpPlanVahAlgus, 420}, {avpLogiVahAlgus, 480}, {avpPlanVahLopp, 720}, {avpLogiVahLopp, 960},
      {avpVarasemAlgus, 420}, {avpHilisemAlgus, 480}, {avpVarasemLopp, 720}, {avpHilisemLopp, 960},
      {avpLyhemVahAlg, 420},  {avpPikemVahAlg, 480},  {avpLyhemVahLop, 720}, {avpPikemVahLop, 960},
      {avpKattubAlgus, 480},  {avpKattubLopp, 720},
  };
  for (const auto& [point, minute] : cases)
    EXPECT_EQ(SynthesisMinutes(kDay, ResolveSynthesisPoint(point, 15, plan, log)), minute + 15) << int(point);
  // equally long: the planned shift counts as both the shorter and the longer
  const TSynthesisSpan same = Span(9, 0, 300);
  EXPECT_EQ(SynthesisMinutes(kDay, ResolveSynthesisPoint(avpPikemVahAlg, 0, plan, same)), 420);
  EXPECT_EQ(SynthesisMinutes(kDay, ResolveSynthesisPoint(avpLyhemVahAlg, 0, plan, same)), 420);
  EXPECT_EQ(ResolveSynthesisPoint(static_cast<TAjavahemikuPunkt>(14), 0, plan, log), vix::NoDate);
}

TEST(SynthesisTables, MatchRuleTest) {
  struct Case {
    TMergeMatchRuleUnit unit;
    std::int32_t vaartus;
    std::int32_t plan;
    std::int32_t log;
    bool passes;
  };
  const Case cases[] = {
      {mmuPercent, 40, 480, 240, true},
      {mmuPercent, 50, 480, 240, false},
      {mmuPercent, -60, 480, 240, true},
      {mmuPercent, -50, 480, 240, false},
      {mmuPercent, 0, 480, 1, true},
      {mmuPercent, 0, 480, 0, false},
      {mmuMinute, -240, 480, 240, true},
      {mmuMinute, -239, 480, 240, false},
      {mmuMinute, 0, 480, 480, true},
      // a planned shift without filtered minutes: "more than" passes with log minutes,
      // "less than" never
      {mmuPercent, 0, 0, 30, true},
      {mmuPercent, 50, 0, 30, true},
      {mmuPercent, 0, 0, 0, false},
      {mmuPercent, -50, 0, 0, false},
      {mmuPercent, -50, 0, 30, false},
      {static_cast<TMergeMatchRuleUnit>(5), 0, 480, 480, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchRulePasses(c.unit, c.vaartus, c.plan, c.log), c.passes)
        << int(c.unit) << " " << c.vaartus << " " << c.plan << " " << c.log;
}

}  // namespace
}  // namespace qor
