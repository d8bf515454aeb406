#include "shell/base/msgboxquestions.h"

#include <QApplication>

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

}  // namespace qor
