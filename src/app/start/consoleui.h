#pragma once
#include "opf/questions.h"
#include "start/startui.h"

namespace qor {

// Writes one line to standard error at once (the command log and the console's messages).
void WriteToStandardError(const QString& text);

// The start without windows (no display): every message goes to standard error, questions
// take their default answer, a script's confirmations are refused, and there is no login
// dialog, so the login must come from the command line or the environment.
class TConsoleStartUI final : public IStartUI, public vix::opf::IUserQuestions {
 public:
  // Says "Sisselogimise dialoogi ei saa näidata (ekraani pole): anna user= ja pasw= või
  // PLENNO_PASSWORD" and answers false.
  bool ExecuteLoginDialog(const QString& caption, QString& user, QString& password) override;
  bool HasLoginDialog() const override { return false; }
  void ShowMessage(TStartMessageKind kind, const QString& text) override;
  bool Ask(const QString& text, bool defaultYes) override;
  bool RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) override;
  vix::opf::IUserQuestions* ScriptQuestions() override { return this; }

  bool Confirm(const QString& text) override;
  void Message(const QString& text) override;
  void Error(const QString& text) override;
};

}  // namespace qor
