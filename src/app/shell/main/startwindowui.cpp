#include "shell/main/startwindowui.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/base/progresslogdlg.h"
#include "shell/main/dlglogin.h"

namespace qor {

bool TWindowStartUI::ExecuteLoginDialog(const QString& caption, QString& user, QString& password) {
  return qor::ExecuteLoginDialog(caption, user, password);
}

void TWindowStartUI::ShowMessage(TStartMessageKind kind, const QString& text) {
  static const QMessageBox::Icon icons[] = {QMessageBox::Question, QMessageBox::Information, QMessageBox::Warning,
                                            QMessageBox::Critical};
  QMessageBox box(icons[static_cast<int>(kind)], QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

bool TWindowStartUI::Ask(const QString& text, bool defaultYes) {
  QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

bool TWindowStartUI::RunWithProgressLog(const std::function<void(vix::opf::IProgressIndicator&)>& action) {
  TProgressIndicatorLogDlg dlg(QApplication::activeWindow());
  return dlg.Run(action);
}

}  // namespace qor
