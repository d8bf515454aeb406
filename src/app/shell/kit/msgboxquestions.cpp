/*
 * Asks the user through modal dialogs and returns the answer once the dialog's own event loop
 * ends, so the caller waits while the rest of the program still gets events. Whatever would wait
 * for the user reads the stop signal first; Stopping does this for the two methods that only tell
 * something. The box or chooser then goes over AskingWindow through the helpers of stocktexts,
 * while the text prompt is built here. No state is kept between calls.
 */
#include "shell/kit/msgboxquestions.h"

#include <QApplication>
#include <QInputDialog>
#include <QTextStream>

#include "lib/stopsignals.h"
#include "shell/kit/stocktexts.h"

namespace qor {

namespace {

// True once a stop signal has come: the text goes to standard error instead of a box.
bool Stopping(const QString& text) {
  if (vix::lib::StopSignal() == 0) return false;
  QTextStream(stderr) << text << "\n";
  return true;
}

}  // namespace

QWidget* AskingWindow() {
  // The visibility tests here and below pass over a window that Qt still names as modal or active
  // although it is hidden.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  // Menus, pop-ups and tool windows are top-level widgets too; the type test keeps a box from
  // being placed over one of them.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) return w;
  return nullptr;
}

bool TMessageBoxQuestions::Confirm(const QString& text) {
  if (vix::lib::StopSignal() != 0) return false;
  // No is the default button, so a stray Enter refuses. Comparing with Yes takes every other way
  // of closing the box as a refusal.
  return ShowMessageBox(AskingWindow(), QMessageBox::Question, QApplication::applicationDisplayName(), text,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TMessageBoxQuestions::ConfirmDefaultNo(const QString& text) {
  if (vix::lib::StopSignal() != 0) return false;
  return ShowMessageBox(AskingWindow(), QMessageBox::Question, QApplication::applicationDisplayName(), text,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TMessageBoxQuestions::Message(const QString& text) {
  if (Stopping(text)) return;
  ShowMessageBox(AskingWindow(), QMessageBox::Information, QApplication::applicationDisplayName(), text,
                 QMessageBox::Ok);
}

void TMessageBoxQuestions::Error(const QString& text) {
  if (Stopping(text)) return;
  ShowMessageBox(AskingWindow(), QMessageBox::Critical, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

std::optional<QString> TMessageBoxQuestions::AskText(const QString& title, const QString& prompt,
                                                     const QString& defaultText) {
  if (vix::lib::StopSignal() != 0) return std::nullopt;
  // Has to come before the dialog is made; ShowMessageBox and the file choosers do the same for
  // themselves.
  InstallEstonianStockTexts();
  QInputDialog dialog(AskingWindow());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Loobu"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An accepted empty field gives an empty string, which the caller can tell from nullopt, the
  // cancelled prompt.
  return dialog.textValue();
}

QString TMessageBoxQuestions::ChooseSaveFile(const vix::opf::TFileQuestion& question) {
  if (vix::lib::StopSignal() != 0) return {};
  // The question is const, so the filter entry to start with is read from this copy, and the entry
  // in use is written back into it.
  QString selected = question.Selected;
  return GetSaveFileName(AskingWindow(), question.Title, question.FileName, question.Filter, question.DefaultSuffix,
                         question.ConfirmOverwrite, &selected);
}

QString TMessageBoxQuestions::ChooseOpenFile(const vix::opf::TFileQuestion& question) {
  if (vix::lib::StopSignal() != 0) return {};
  QString selected = question.Selected;
  return GetOpenFileName(AskingWindow(), question.Title, question.FileName, question.Filter, &selected);
}

void TMessageBoxQuestions::Beep() { QApplication::beep(); }

}  // namespace qor
