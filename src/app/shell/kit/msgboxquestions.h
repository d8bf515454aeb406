#pragma once
#include "opf/questions.h"

class QWidget;

namespace qor {

// The window that asks now, whom a box belongs over: the modal dialog running (questions
// come from the dialog whose loop runs, also in the moment between two windows when none is
// active, as after a progress window has closed), else the active window, else the
// program's window that is shown; nullptr when none is shown.
QWidget* AskingWindow();

// Questions and messages as modal message boxes over the asking window (AskingWindow),
// which has the keyboard again once the box has closed; the text prompt and the file
// choosers as Qt's own dialogs in Estonian over it, the beep as the desktop's (silent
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
