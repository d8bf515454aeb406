#pragma once
#include "opf/questions.h"

class QWidget;

namespace qor {

// Questions and messages as modal message boxes over the active window; the text prompt and
// the file choosers as Qt's own dialogs in Estonian, the beep as the desktop's (silent
// offscreen). Once a stop signal has come (the program is ending, vix::lib::StopSignal)
// nothing waits for an answer: messages and errors go to standard error, questions answer
// No, the prompt and the choosers Cancel.
class TMessageBoxQuestions final : public vix::opf::IUserQuestions {
 public:
  bool Confirm(const QString& text) override;
  bool ConfirmDefaultNo(const QString& text) override;
  void Message(const QString& text) override;
  void Error(const QString& text) override;
  std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& defaultText) override;
  QString ChooseSaveFile(const vix::opf::TFileQuestion& question) override;
  QString ChooseOpenFile(const vix::opf::TFileQuestion& question) override;
  void Beep() override;
};

}  // namespace qor
