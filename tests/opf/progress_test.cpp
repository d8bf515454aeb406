// The indicator that runs its work: the outcome of a run by what the work did, and the flags
// between runs.
#include "opf/progress.h"

#include <gtest/gtest.h>

#include "lib/exception.h"

namespace vix::opf {
namespace {

TEST(Progress, RunOutcomes) {
  struct Case {
    const char* name;
    int cancelAfterPolls;  // the user's "Katkesta" before that poll
    bool cancelAfterLastPoll;
    bool raise;
    bool result;
    QStringList lines;
  };
  const Case cases[] = {
      {"returns at once", -1, false, false, true, {"töö"}},
      {"polls after a cancel", 2, false, false, false, {"töö"}},
      {"cancelled but never polled again", -1, true, false, true, {"töö"}},
      {"raises", -1, false, true, false, {"töö", "VIGA!", "katki"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TRunProgress progress;
    progress.CancelAfterPolls(c.cancelAfterPolls);
    const bool result = progress.Execute([&](IProgressIndicator& indicator) {
      indicator.SetText(QStringLiteral("töö"));
      for (int i = 0; i < 3; ++i)
        if (indicator.IsCancelled()) return;
      if (c.cancelAfterLastPoll) indicator.SetCancelled(true);
      if (c.raise) throw vix::Exception(QStringLiteral("katki"));
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(progress.Failed(), c.raise);
    EXPECT_EQ(progress.Lines(), c.lines);
  }
}

TEST(Progress, StepsAndFlagsBetweenRuns) {
  TRunProgress progress;
  progress.Execute([](IProgressIndicator& indicator) {
    indicator.SetStepCount(10);
    for (int i = 0; i < 3; ++i) indicator.Step();
    indicator.StepBy(4);
    indicator.SetCancelled(true);
    throw std::runtime_error("viga");
  });
  EXPECT_EQ(progress.StepCount(), 10);
  EXPECT_EQ(progress.Steps(), 7);
  EXPECT_TRUE(progress.Failed());
  // The next run starts without the cancel flag; the failed flag stays.
  bool cancelled = true;
  EXPECT_TRUE(progress.Execute([&](IProgressIndicator& indicator) { cancelled = indicator.IsCancelled(); }));
  EXPECT_FALSE(cancelled);
  EXPECT_TRUE(progress.Failed());
}

}  // namespace
}  // namespace vix::opf
