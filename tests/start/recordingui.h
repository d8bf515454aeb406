#pragma once
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <utility>

#include "lib/exception.h"
#include "opf/progress.h"
#include "opf/questions.h"
#include "start/startui.h"

namespace qor::test {

// The start's UI without a window: records every call as one text and answers from its
// scripts. "dialog:<user shown>", "<Kind>:<text>" for messages, "ask:<text>", "confirm:<text>"
// and "message:<text>" for a script's questions, "text:<title>|<prompt>|<default>",
// "save:<title>|<filter>|<selected>|<suffix>|<file name>|<overwrite: ask|replace>", "open:..."
// alike and "beep"; the progress log keeps its lines in Log.
class RecordingUI final : public IStartUI, public vix::opf::IUserQuestions {
 public:
  std::deque<std::pair<QString, QString>> Logins;  // what the dialog answers in turn; then Cancel
  bool AskAnswer = false;                          // the answer to Ask
  bool ConfirmAnswer = false;                      // the answer to a script's "confirm:"
  std::deque<QString> TextAnswers;                 // what the text prompt answers in turn; then Cancel
  std::deque<QString> FileAnswers;                 // what the file choosers answer in turn; then Cancel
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
  std::optional<QString> AskText(const QString& title, const QString& prompt, const QString& defaultText) override {
    Calls << QStringLiteral("text:") + title + u'|' + prompt + u'|' + defaultText;
    if (TextAnswers.empty()) return std::nullopt;
    QString text = TextAnswers.front();
    TextAnswers.pop_front();
    return text;
  }
  QString ChooseSaveFile(const vix::opf::TFileQuestion& question) override {
    return RecordFileQuestion(QStringLiteral("save:"), question);
  }
  QString ChooseOpenFile(const vix::opf::TFileQuestion& question) override {
    return RecordFileQuestion(QStringLiteral("open:"), question);
  }
  void Beep() override { Calls << QStringLiteral("beep"); }

 private:
  QString RecordFileQuestion(const QString& kind, const vix::opf::TFileQuestion& q) {
    Calls << kind + QStringList{q.Title,    q.Filter,
                                q.Selected, q.DefaultSuffix,
                                q.FileName, q.ConfirmOverwrite ? QStringLiteral("ask") : QStringLiteral("replace")}
                        .join(u'|');
    if (FileAnswers.empty()) return {};
    QString file = FileAnswers.front();
    FileAnswers.pop_front();
    return file;
  }
};

}  // namespace qor::test
