#pragma once
#include <QObject>
#include <cstdint>
#include <functional>

class QDialog;
class QMessageBox;
class QTimer;

namespace qor {

class TMainWndModel;

// The window side of the idle exit: while it is started, keyboard and mouse input of every
// window (modal loops included) counts as activity; the timer asks the model's idle exit
// every TIdleExit::TimerInterval; "Ask" beeps, flashes the window and asks the idle question
// (marked with the Tag TIdleExit::TimerID) after the tick has returned; "Close" ends an open
// question and closes the window without the close question, as Yes does.
class TIdleExitWatch : public QObject {
  Q_OBJECT
 public:
  // `close` closes the window without its close question. The window and the model outlive
  // the watch.
  TIdleExitWatch(QDialog& window, TMainWndModel& model, std::function<void()> close);
  ~TIdleExitWatch() override;

  // Starts the timer and the input watch when the idle time-out is not 0.
  void Start();
  void Stop();
  // The timer (nullptr until started) and its tick.
  QTimer* Timer() const { return timer_; }
  void Tick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Ask(std::uint32_t timeout);

  QDialog& window_;
  TMainWndModel& model_;
  std::function<void()> close_;
  QTimer* timer_ = nullptr;
  QMessageBox* question_ = nullptr;
  bool closeAfterQuestion_ = false;
  bool askPending_ = false;
};

}  // namespace qor
