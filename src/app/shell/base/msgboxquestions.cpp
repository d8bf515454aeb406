#include "shell/base/msgboxquestions.h"

#include <QApplication>
#include <QMessageBox>

namespace qor {

bool TMessageBoxQuestions::Confirm(const QString& text) {
  return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationDisplayName(), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TMessageBoxQuestions::Message(const QString& text) {
  QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
}

void TMessageBoxQuestions::Error(const QString& text) {
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
}

}  // namespace qor
