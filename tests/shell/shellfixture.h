#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "opf/questions.h"
#include "shell/environment.h"

namespace qor::test {

// Questions answered from a script: every text asked is kept, Confirm answers `answer`.
struct ScriptedQuestions : vix::opf::IUserQuestions {
  bool answer = false;
  QStringList confirms, messages, errors;
  bool Confirm(const QString& text) override {
    confirms << text;
    return answer;
  }
  void Message(const QString& text) override { messages << text; }
  void Error(const QString& text) override { errors << text; }
};

// A window test: the application object exists, the window environment starts empty with
// scripted questions, and is emptied again after the test.
class WindowTest : public ::testing::Test {
 protected:
  WindowTest();  // makes the application object first: fixtures may hold windows
  void SetUp() override;
  void TearDown() override;
  // Runs posted events until `done` answers true (at most a few hundred turns).
  static bool SpinUntil(const std::function<bool()>& done);

  std::shared_ptr<ScriptedQuestions> questions = std::make_shared<ScriptedQuestions>();
};

}  // namespace qor::test
