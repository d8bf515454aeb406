/*
 * Carries the start's messages and questions without a window: text goes out through
 * WriteToStandardError, and each question gets an answer that needs no input. During a script run
 * TStderrProgress passes the log on the same way.
 */
#include "start/consoleui.h"

#include <cstdio>
#include <exception>

#include "lib/exception.h"
#include "opf/progress.h"
#include "start/login.h"

namespace qor {

void WriteToStandardError(const QString& text) {
  // The temporary byte array lives until fputs returns, so the pointer from constData stays valid
  // for the call.
  std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

namespace {

// The log of a script run, line by line as it comes.
class TStderrProgress final : public vix::opf::IProgressIndicator {
 public:
  void SetText(const QString& text) override { WriteToStandardError(text); }
  void SetStepCount(int) override {}
  void Step() override {}
  bool IsCancelled() override { return false; }
};

}  // namespace

bool TConsoleStartUI::ExecuteLoginDialog(const QString&, QString&, QString&) {
  WriteToStandardError(
      QStringLiteral("Sisselogimise dialoogi ei saa näidata (ekraani pole): anna user= ja pasw= või %1")
          .arg(QLatin1String(PasswordEnvironmentVariable)));
  return false;
}

void TConsoleStartUI::ShowMessage(TStartMessageKind, const QString& text) { WriteToStandardError(text); }

bool TConsoleStartUI::Ask(const QString& text, bool defaultYes) {
  // The answer taken is printed after the question: the line ends in "Jah" when defaultYes is set,
  // else in "Ei".
  WriteToStandardError(text + (defaultYes ? QStringLiteral(" Jah") : QStringLiteral(" Ei")));
  return defaultYes;
}

// True only when the action returns normally; a vix::Exception or std::exception is printed after
// a "VIGA!" line and becomes false. The action must not keep the indicator, which is a local here.
bool TConsoleStartUI::RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) {
  TStderrProgress progress;
  try {
    action(progress);
    return true;
  } catch (const vix::Exception& e) {
    WriteToStandardError(QStringLiteral("VIGA!"));
    WriteToStandardError(e.message());
  } catch (const std::exception& e) {
    WriteToStandardError(QStringLiteral("VIGA!"));
    WriteToStandardError(QString::fromLocal8Bit(e.what()));
  }
  return false;
}

// Unlike Ask, this gets no default from the caller, so the answer is a fixed refusal.
bool TConsoleStartUI::Confirm(const QString& text) {
  WriteToStandardError(text + QStringLiteral(" Ei"));
  return false;
}

void TConsoleStartUI::Message(const QString& text) { WriteToStandardError(text); }
void TConsoleStartUI::Error(const QString& text) { WriteToStandardError(text); }

}  // namespace qor
