// The stop signals: SIGTERM, SIGINT and SIGHUP caught instead of ending the process, the
// first one noted with its exit code, the event loop woken for a watch made before or
// after it, and the handlers of before restored.
#include "lib/stopsignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <vector>

namespace vix::lib {
namespace {

// The event loop the watches need, made once and kept to the end (Qt's own clean-up at
// exit would come after its globals are gone).
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "lib_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
}

// Turns the event loop until `done` or a second has passed.
template <class F>
bool SpinUntil(F done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

extern "C" void ignoreSignal(int) {}

TEST(StopSignals, EachIsNotedAndWakesTheWatches) {
  EnsureApplication();
  const struct {
    int signal;
    int exitCode;
    const char* name;
  } cases[] = {{SIGTERM, 143, "SIGTERM"}, {SIGINT, 130, "SIGINT"}, {SIGHUP, 129, "SIGHUP"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A handler of before, which comes back with ReleaseStopSignals.
    struct sigaction own {
    }, seen{};
    own.sa_handler = ignoreSignal;
    sigemptyset(&own.sa_mask);
    struct sigaction saved {};
    ::sigaction(c.signal, &own, &saved);

    CatchStopSignals();
    EXPECT_TRUE(StopSignalsCaught());
    std::vector<int> before, after;
    TStopSignalWatch early([&](int signal) { before.push_back(signal); });
    QCoreApplication::processEvents();
    EXPECT_EQ(StopSignal(), 0);
    EXPECT_TRUE(before.empty());

    std::raise(c.signal);  // the process goes on
    EXPECT_EQ(StopSignal(), c.signal);
    EXPECT_EQ(StopExitCode(StopSignal()), c.exitCode);
    EXPECT_EQ(StopSignalName(c.signal), QString::fromLatin1(c.name));
    // The first counts; a watch made after it runs too, once each.
    std::raise(c.signal == SIGTERM ? SIGINT : SIGTERM);
    TStopSignalWatch late([&](int signal) { after.push_back(signal); });
    EXPECT_TRUE(SpinUntil([&] { return !before.empty() && !after.empty(); }));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(before, std::vector<int>{c.signal});
    EXPECT_EQ(after, std::vector<int>{c.signal});
    EXPECT_EQ(StopSignal(), c.signal);

    ReleaseStopSignals();
    EXPECT_FALSE(StopSignalsCaught());
    EXPECT_EQ(StopSignal(), 0);
    ::sigaction(c.signal, nullptr, &seen);
    EXPECT_EQ(seen.sa_handler, &ignoreSignal);
    ::sigaction(c.signal, &saved, nullptr);
  }
}

// Without CatchStopSignals reclaiming installs nothing and a watch never runs.
TEST(StopSignals, NothingWithoutCatching) {
  EnsureApplication();
  struct sigaction before {
  }, after{};
  ::sigaction(SIGHUP, nullptr, &before);
  ReclaimStopSignals();
  ::sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_FALSE(StopSignalsCaught());
  bool ran = false;
  TStopSignalWatch watch([&](int) { ran = true; });
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
  EXPECT_EQ(StopSignal(), 0);
}

}  // namespace
}  // namespace vix::lib
