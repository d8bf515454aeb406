#include "shell/shellfixture.h"

#include <QApplication>

namespace qor::test {

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "shell_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the input devices QTest makes die with it, and at exit that runs after
  // the globals they use are gone.
  static auto* a = new QApplication(argc, argv);
  return *a;
}

}  // namespace

WindowTest::WindowTest() { app(); }

void WindowTest::SetUp() {
  WindowEnvironment() = TWindowEnvironment{};
  WindowEnvironment().Questions = questions;
}

void WindowTest::TearDown() { WindowEnvironment() = TWindowEnvironment{}; }

bool WindowTest::SpinUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) QCoreApplication::processEvents();
  return done();
}

}  // namespace qor::test
