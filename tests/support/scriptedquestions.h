#pragma once
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "lib/exception.h"
#include "opf/questions.h"

namespace qor::test {

// Raises when the chooser's preselected entry is not one of its filters (Qt would start on
// the first entry instead).
inline void CheckSelectedFilter(const QString& filter, const QString& selected) {
  if (!filter.split(QStringLiteral(";;")).contains(selected))
    throw vix::Exception(QStringLiteral("The selected entry is not one of the filter's"));
}

// Questions answered from a script: every text asked is kept, Confirm answers `answer`;
// the questions whose default button is No are kept apart as well. The text prompt and the
// file choosers are kept as asked and answer the next of their scripted answers (none:
// Cancel); one asked beyond its script raises "<question> is not scripted". Beeps are
// counted.
struct ScriptedQuestions : vix::opf::IUserQuestions {
  bool answer = false;
  QStringList confirms, confirmsDefaultNo, messages, errors;
  // Asked: "<title>|<prompt>|<default>"; answered in turn.
  QStringList textPrompts;
  std::deque<std::optional<QString>> textAnswers;
  // Asked, each chooser apart; answered in turn from one script (empty: Cancel).
  std::vector<vix::opf::TFileQuestion> saveFiles, openFiles;
  std::deque<QString> fileAnswers;
  int beeps = 0;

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
  std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& defaultText) override {
    textPrompts << title + u'|' + prompt + u'|' + defaultText;
    return Next(textAnswers, "AskText");
  }
  QString ChooseSaveFile(const vix::opf::TFileQuestion& question) override {
    saveFiles.push_back(question);
    CheckSelectedFilter(question.Filter, question.Selected);
    return Next(fileAnswers, "ChooseSaveFile");
  }
  QString ChooseOpenFile(const vix::opf::TFileQuestion& question) override {
    openFiles.push_back(question);
    CheckSelectedFilter(question.Filter, question.Selected);
    return Next(fileAnswers, "ChooseOpenFile");
  }
  void Beep() override { ++beeps; }

 private:
  template <class T>
  static T Next(std::deque<T>& script, const char* what) {
    if (script.empty()) throw vix::Exception(QString::fromLatin1(what) + QStringLiteral(" is not scripted"));
    T next = std::move(script.front());
    script.pop_front();
    return next;
  }
};

}  // namespace qor::test
