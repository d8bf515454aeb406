/*
 * Carries the program's start-up talk with the user as modal windows: the login, messages, yes/no
 * questions and a long action's progress log. The calls are forwarded to the shared dialogs, and
 * nothing is kept between them.
 */
#include "shell/main/startwindowui.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/base/progresslogdlg.h"
#include "shell/kit/stocktexts.h"
#include "shell/main/dlglogin.h"

namespace qor {

bool TWindowStartUI::ExecuteLoginDialog(const QString& caption, QString& user, QString& password) {
  // The qualified name reaches the free function; unqualified, it would be this method calling
  // itself.
  return qor::ExecuteLoginDialog(caption, user, password);
}

void TWindowStartUI::ShowMessage(TStartMessageKind kind, const QString& text) {
  // Indexed by the kind's number, so the order here must match TStartMessageKind.
  static const QMessageBox::Icon icons[] = {QMessageBox::Question, QMessageBox::Information, QMessageBox::Warning,
                                            QMessageBox::Critical};
  ShowMessageBox(AskingWindow(), icons[static_cast<int>(kind)], QCoreApplication::applicationName(), text,
                 QMessageBox::Ok);
}

bool TWindowStartUI::Ask(const QString& text, bool defaultYes) {
  return ShowMessageBox(AskingWindow(), QMessageBox::Question, QCoreApplication::applicationName(), text,
                        QMessageBox::Yes | QMessageBox::No,
                        defaultYes ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

bool TWindowStartUI::RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) {
  TProgressIndicatorLogDlg dlg(AskingWindow());
  return dlg.Run(action);
}

}  // namespace qor
