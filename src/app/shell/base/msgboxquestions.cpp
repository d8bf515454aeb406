#include "shell/base/msgboxquestions.h"

#include <QApplication>
#include <QInputDialog>

#include "shell/base/stocktexts.h"

namespace qor {

bool TMessageBoxQuestions::Confirm(const QString& text) {
  return ShowMessageBox(QApplication::activeWindow(), QMessageBox::Question, QApplication::applicationDisplayName(),
                        text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool TMessageBoxQuestions::ConfirmDefaultNo(const QString& text) {
  return ShowMessageBox(QApplication::activeWindow(), QMessageBox::Question, QApplication::applicationDisplayName(),
                        text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TMessageBoxQuestions::Message(const QString& text) {
  ShowMessageBox(QApplication::activeWindow(), QMessageBox::Information, QApplication::applicationDisplayName(), text,
                 QMessageBox::Ok);
}

void TMessageBoxQuestions::Error(const QString& text) {
  ShowMessageBox(QApplication::activeWindow(), QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                 QMessageBox::Ok);
}

std::optional<QString> TMessageBoxQuestions::AskText(const QString& title, const QString& prompt,
                                                     const QString& defaultText) {
  InstallEstonianStockTexts();
  QInputDialog dialog(QApplication::activeWindow());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(title);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  dialog.setOkButtonText(QStringLiteral("OK"));
  dialog.setCancelButtonText(QStringLiteral("Loobu"));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

QString TMessageBoxQuestions::ChooseSaveFile(const vix::opf::TFileQuestion& question) {
  QString selected = question.Selected;
  return GetSaveFileName(QApplication::activeWindow(), question.Title, question.FileName, question.Filter,
                         question.DefaultSuffix, question.ConfirmOverwrite, &selected);
}

QString TMessageBoxQuestions::ChooseOpenFile(const vix::opf::TFileQuestion& question) {
  QString selected = question.Selected;
  return GetOpenFileName(QApplication::activeWindow(), question.Title, question.FileName, question.Filter, &selected);
}

void TMessageBoxQuestions::Beep() { QApplication::beep(); }

}  // namespace qor
