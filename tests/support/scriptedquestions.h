#pragma once
#include <QStringList>

#include "opf/questions.h"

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

}  // namespace qor::test
