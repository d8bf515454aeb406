#include "shell/base/progressdlg.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "shell/base/appcontext.h"

namespace qor {

TDlgProgressBMWnd::TDlgProgressBMWnd(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("DlgProgressBM"));
  setWindowTitle(QStringLiteral("Palun oota..."));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(327, 140);
  QFont f = font();
  f.setPixelSize(13);
  setFont(f);
  PrgBar = new QProgressBar(this);
  PrgBar->setObjectName(QStringLiteral("PrgBar"));
  PrgBar->setGeometry(8, 16, 312, 17);
  PrgBar->setRange(0, kInitialSteps);
  PrgBar->setValue(0);
  PrgBar->setTextVisible(false);
  TxtInfo = new QLabel(this);
  TxtInfo->setObjectName(QStringLiteral("TxtInfo"));
  TxtInfo->setGeometry(8, 56, 312, 37);
  TxtInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TxtInfo->setWordWrap(true);
  PnlDlgBtns = new QFrame(this);
  PnlDlgBtns->setObjectName(QStringLiteral("PnlDlgBtns"));
  PnlDlgBtns->setGeometry(0, 140 - 41, 327, 41);
  auto* bevel = new QFrame(PnlDlgBtns);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(0, 0, 327, 2);
  ActCancel = new QAction(QStringLiteral("Katkesta"), this);
  ActCancel->setObjectName(QStringLiteral("ActCancel"));
  BtnClose = new QPushButton(ActCancel->text(), PnlDlgBtns);
  BtnClose->setObjectName(QStringLiteral("BtnClose"));
  BtnClose->setGeometry(327 - 75 - 8, 8, 75, 25);
  connect(ActCancel, &QAction::changed, BtnClose, [this] { BtnClose->setText(ActCancel->text()); });
  connect(BtnClose, &QPushButton::clicked, ActCancel, &QAction::trigger);
  connect(ActCancel, &QAction::triggered, this, [this] { reject(); });
  if (owner) move(owner->geometry().center() - rect().center());
}

void TDlgProgressBMWnd::HandleWorkError() {
  failed_ = true;
  ActCancel->setText(QStringLiteral("Sulge"));
}

void TDlgProgressBMWnd::reject() {
  if (failed_ || !OnCancel) {
    QDialog::reject();
    return;
  }
  OnCancel();
}

void TDlgProgressBMWnd::HoldPaints(bool hold) {
  held_ = hold;
  if (!hold && waiting_) Paint();
}

void TDlgProgressBMWnd::Paint() {
  painting_ = true;
  repaint();
  painting_ = false;
  waiting_ = false;
}

bool TDlgProgressBMWnd::event(QEvent* event) {
  // A repaint of any control asks the window to bring its dirty parts to the screen with
  // this event, at once or queued; held, they wait for Paint.
  if (held_ && !painting_ && event->type() == QEvent::UpdateRequest) {
    waiting_ = true;
    return true;
  }
  return QDialog::event(event);
}

void TDlgProgressBMWnd::closeEvent(QCloseEvent* event) {
  // No close box: only "Sulge" after an error ends the window from the user's side.
  if (!failed_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool TProgressIndicatorDlg::Execute(const vix::opf::TProgressWork& work) {
  BeginRun(work);
  errorShown_ = false;
  painted_.invalidate();
  polled_.invalidate();
  text_.clear();
  stepCount_ = TDlgProgressBMWnd::kInitialSteps;
  position_ = 0;
  changed_ = false;
  auto window = std::make_unique<TDlgProgressBMWnd>(owner_);
  window_ = window.get();
  window->OnCancel = [this] { SetCancelled(true); };
  QTimer::singleShot(0, window.get(), [this] {
    // The window is painted before the work keeps the thread busy.
    QCoreApplication::processEvents();
    if (OnShown) OnShown(*window_);
    window_->HoldPaints(true);
    RunWork();
    ShowValues();
    window_->HoldPaints(false);
    if (errorShown_) return;  // waits for "Sulge"
    window_->done(RunSucceeded() ? QDialog::Accepted : QDialog::Rejected);
  });
  const int result = window->exec();
  const bool ok = result == QDialog::Accepted && RunSucceeded();
  window_ = nullptr;
  EndRun();
  return ok;
}

void TProgressIndicatorDlg::Repaint() {
  changed_ = true;
  // At once, so the change shows while the work keeps the thread busy; at most every
  // 40 ms, since a thousand paints of a list's rows would cost more than the list.
  if (painted_.isValid() && painted_.elapsed() < 40) return;
  ShowValues();
  window_->Paint();
  painted_.start();
}

void TProgressIndicatorDlg::ShowValues() {
  if (!window_ || !changed_) return;
  changed_ = false;
  QProgressBar* bar = window_->PrgBar;
  if (bar->maximum() != stepCount_) bar->setRange(0, stepCount_);
  bar->setValue(position_);
  window_->TxtInfo->setText(text_);
}

void TProgressIndicatorDlg::SetStepCount(int count) {
  if (!window_) return;
  stepCount_ = count > 0 ? count : 0;
  position_ = 0;
  Repaint();
}

void TProgressIndicatorDlg::SetText(const QString& text) {
  if (!window_) return;
  text_ = text;
  Repaint();
}

void TProgressIndicatorDlg::StepBy(int steps) {
  if (!window_ || steps <= 0) return;
  // Beyond the maximum the bar stays full.
  position_ = steps > stepCount_ - position_ ? stepCount_ : position_ + steps;
  Repaint();
}

bool TProgressIndicatorDlg::IsCancelled() {
  // Pending input at most every 20 ms: a poll per row of a long list would cost more than
  // the rows.
  if (!polled_.isValid() || polled_.elapsed() >= 20) {
    // Values set within 40 ms of the last paint show now, not only at the next display call.
    if (changed_ && window_) Repaint();
    QCoreApplication::processEvents();
    polled_.start();
  }
  return TBaseProgressIndicator::IsCancelled();
}

bool TProgressIndicatorDlg::HandleError(const std::exception_ptr& error) {
  errorShown_ = true;
  if (window_) {
    window_->HandleWorkError();
    ShowValues();
    window_->HoldPaints(false);  // the last state and "Sulge" shown under the error
  }
  WindowQuestions().Error(vix::opf::ExceptionMessage(error));
  return true;
}

}  // namespace qor
