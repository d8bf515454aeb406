#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <utility>

#include "lib/exception.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "start/startui.h"

namespace qor::test {

// The start's UI without a window: records every call as one text and answers from its
// scripts. "dialog:<user shown>", "<Kind>:<text>" for messages, "ask:<text>", "confirm:<text>"
// and "message:<text>" for a script's questions; the progress log keeps its lines in Log.
class RecordingUI final : public IStartUI, public vix::opf::IUserQuestions {
 public:
  std::deque<std::pair<QString, QString>> Logins;  // what the dialog answers in turn; then Cancel
  bool AskAnswer = false;                          // the answer to Ask
  bool ConfirmAnswer = false;                      // the answer to a script's "confirm:"
  QStringList Calls;
  QStringList Log;

  bool ExecuteLoginDialog(const QString&, QString& user, QString& password) override {
    Calls << QStringLiteral("dialog:") + user + (password.isEmpty() ? QString() : QStringLiteral(" (password shown)"));
    if (Logins.empty()) return false;
    std::tie(user, password) = Logins.front();
    Logins.pop_front();
    return true;
  }
  void ShowMessage(TStartMessageKind kind, const QString& text) override {
    static const char* names[] = {"Confirmation", "Information", "Warning", "Error"};
    Calls << QString::fromLatin1(names[static_cast<int>(kind)]) + u':' + text;
  }
  bool Ask(const QString& text, bool defaultYes) override {
    Calls << QStringLiteral("ask%1:").arg(defaultYes ? QStringLiteral("(Yes)") : QStringLiteral("(No)")) + text;
    return AskAnswer;
  }
  bool RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) override {
    vix::opf::TLogProgress progress;
    bool ok = true;
    try {
      action(progress);
    } catch (const vix::Exception& e) {
      progress.SetText(QStringLiteral("VIGA!"));
      progress.SetText(e.message());
      ok = false;
    }
    Log += progress.Lines();
    return ok;
  }
  vix::opf::IUserQuestions* ScriptQuestions() override { return this; }

  bool Confirm(const QString& text) override {
    Calls << QStringLiteral("confirm:") + text;
    return ConfirmAnswer;
  }
  void Message(const QString& text) override { Calls << QStringLiteral("message:") + text; }
  void Error(const QString& text) override { Calls << QStringLiteral("error:") + text; }
};

}  // namespace qor::test
