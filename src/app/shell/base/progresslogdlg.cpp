#include "shell/base/progresslogdlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "lib/exception.h"
#include "shell/base/appcontext.h"

namespace qor {

TProgressIndicatorLogDlg::TProgressIndicatorLogDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Palun oota..."));
  auto* layout = new QVBoxLayout(this);
  LabText = new QLabel(this);
  Bar = new QProgressBar(this);
  Bar->setRange(0, 0);
  Log = new QPlainTextEdit(this);
  Log->setReadOnly(true);
  Log->setTabChangesFocus(true);
  Log->setMinimumSize(420, 200);
  BtnCancel = new QPushButton(QStringLiteral("Katkesta"), this);
  layout->addWidget(LabText);
  layout->addWidget(Bar);
  layout->addWidget(Log);
  layout->addWidget(BtnCancel, 0, Qt::AlignRight);
  connect(BtnCancel, &QPushButton::clicked, this, &TProgressIndicatorLogDlg::reject);
  // A plain log while the work runs: no bar, no text line, no button.
  LabText->setVisible(false);
  Bar->setVisible(false);
  BtnCancel->setVisible(false);
}

bool TProgressIndicatorLogDlg::Run(const std::function<void(vix::opf::IProgressIndicator&)>& action) {
  action_ = action;
  ok_ = false;
  cancelled_ = false;
  QTimer::singleShot(0, this, [this] { RunAction(); });
  const int result = exec();
  return result == QDialog::Accepted && ok_;
}

void TProgressIndicatorLogDlg::RunAction() {
  running_ = true;
  QString error;
  try {
    action_(*this);
    ok_ = !cancelled_;
  } catch (const vix::Exception& e) {
    error = e.message();
  } catch (const std::exception& e) {
    error = QString::fromLocal8Bit(e.what());
  }
  running_ = false;
  if (error.isEmpty()) {
    if (ok_)
      accept();
    else
      reject();
    return;
  }
  SetText(QStringLiteral("VIGA!"));
  SetText(error);
  Bar->setRange(0, 1);
  Bar->setValue(0);
  BtnCancel->setText(QStringLiteral("Sulge"));
  // The button comes under the log only now; the window grows by its height.
  BtnCancel->setVisible(true);
  WindowQuestions().Error(error);
}

void TProgressIndicatorLogDlg::SetText(const QString& text) {
  Log->appendPlainText(text);
  QCoreApplication::processEvents();
}

void TProgressIndicatorLogDlg::SetStepCount(int count) {
  Bar->setRange(0, count);
  Bar->setValue(0);
}

void TProgressIndicatorLogDlg::Step() {
  if (Bar->maximum() > 0) Bar->setValue(Bar->value() + 1);
}

bool TProgressIndicatorLogDlg::IsCancelled() {
  QCoreApplication::processEvents();
  return cancelled_;
}

void TProgressIndicatorLogDlg::reject() {
  if (running_) {
    cancelled_ = true;
    return;
  }
  QDialog::reject();
}

void TProgressIndicatorLogDlg::closeEvent(QCloseEvent* event) {
  if (running_) {
    cancelled_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace qor
