#pragma once
#include <QStringList>

#include "opf/questions.h"

namespace qor::test {

// Questions answered from a script: every text asked is kept, Confirm answers `answer`;
// the questions whose default button is No are kept apart as well.
struct ScriptedQuestions : vix::opf::IUserQuestions {
  bool answer = false;
  QStringList confirms, confirmsDefaultNo, messages, errors;
  bool Confirm(const QString& text) override {
    confirms << text;
    return answer;
  }
  bool ConfirmDefaultNo(const QString& text) override {
    confirmsDefaultNo << text;
    return Confirm(text);
  }
  void Message(const QString& text) override { messages << text; }
  void Error(const QString& text) override { errors << text; }
};

}  // namespace qor::test
