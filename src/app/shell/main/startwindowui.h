#pragma once
#include "shell/kit/msgboxquestions.h"
#include "start/startui.h"

namespace qor {

// The program's start with windows: the login dialog (shell/dlglogin.h), message boxes
// over the asking window (AskingWindow), the progress window with a log (shell/progresslogdlg.h), and
// message boxes for a script's questions.
class TWindowStartUI final : public IStartUI {
 public:
  bool ExecuteLoginDialog(const QString& caption, QString& user, QString& password) override;
  void ShowMessage(TStartMessageKind kind, const QString& text) override;
  bool Ask(const QString& text, bool defaultYes) override;
  bool RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) override;
  vix::opf::IUserQuestions* ScriptQuestions() override { return &questions_; }

 private:
  TMessageBoxQuestions questions_;
};

}  // namespace qor
