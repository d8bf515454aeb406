#include "shell/main/idleexitwatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include "shell/kit/stocktexts.h"
#include "views/main/mainwndmodel.h"

namespace qor {

TIdleExitWatch::TIdleExitWatch(QDialog& window, TMainWndModel& model, std::function<void()> close)
    : QObject(&window), window_(window), model_(model), close_(std::move(close)) {}

TIdleExitWatch::~TIdleExitWatch() { Stop(); }

void TIdleExitWatch::Start() {
  if (timer_ || model_.IdleTimeout() == 0) return;
  model_.Idle().Activity();
  qApp->installEventFilter(this);
  timer_ = new QTimer(this);
  timer_->setInterval(TIdleExit::TimerInterval);
  connect(timer_, &QTimer::timeout, this, &TIdleExitWatch::Tick);
  timer_->start();
}

void TIdleExitWatch::Stop() {
  if (!timer_) return;
  timer_->stop();
  qApp->removeEventFilter(this);
}

bool TIdleExitWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
      model_.Idle().Activity();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void TIdleExitWatch::Tick() {
  const std::uint32_t timeout = model_.IdleTimeout();
  switch (model_.Idle().Tick(timeout, question_ != nullptr)) {
    case TIdleExit::Nothing:
      return;
    case TIdleExit::Close:
      // The question of an earlier tick is still open: end its loop, then close.
      closeAfterQuestion_ = true;
      question_->done(QMessageBox::No);
      return;
    case TIdleExit::Ask:
      break;
  }
  // The question runs its loop after this tick has returned: Qt does not fire a timer again
  // while its handler is still running, and the next tick must reach the open question.
  if (question_ || askPending_) return;
  askPending_ = true;
  QMetaObject::invokeMethod(
      this, [this, timeout] { Ask(timeout); }, Qt::QueuedConnection);
}

void TIdleExitWatch::Ask(std::uint32_t timeout) {
  askPending_ = false;
  QApplication::beep();
  QApplication::alert(&window_, 1200);
  InstallEstonianStockTexts();  // "Jah" and "Ei"
  QMessageBox box(QMessageBox::Information, window_.windowTitle(), IdleQuestionText(timeout),
                  QMessageBox::Yes | QMessageBox::No, &window_);
  box.setDefaultButton(QMessageBox::Yes);
  box.setProperty("Tag", TIdleExit::TimerID);
  question_ = &box;
  const int answer = box.exec();
  question_ = nullptr;
  if (closeAfterQuestion_ || answer == QMessageBox::Yes) close_();
}

}  // namespace qor
