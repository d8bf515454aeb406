#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <functional>

#ifndef Q_MOC_RUN
#include "opf/progress.h"
#endif

class QAction;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qor {

// The progress bar window "Palun oota...": no close box, centred on its owner, client
// 327 x 140; the bar `PrgBar` (8, 16, width 312), the text `TxtInfo` (8, 56, 312 x 37) and
// under a bevel the panel `PnlDlgBtns` (41 high) with `BtnClose` (75 x 25 at the right)
// bound to `ActCancel` "Katkesta", which only asks the work to stop. After an error of the
// work the action reads "Sulge" and closes the window with the cancel result.
class TDlgProgressBMWnd final : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgProgressBMWnd(QWidget* owner);
  // The bar's range before the work sets a step count.
  static constexpr int kInitialSteps = 100;

  QProgressBar* PrgBar = nullptr;
  QLabel* TxtInfo = nullptr;
  QFrame* PnlDlgBtns = nullptr;
  QAction* ActCancel = nullptr;
  QPushButton* BtnClose = nullptr;

  // The work raised: the button becomes "Sulge".
  void HandleWorkError();
  // While the work runs "Katkesta" and the Escape key call this; after an error, closing.
  std::function<void()> OnCancel;

  // While held the window paints only through Paint (and when uncovered): the controls'
  // own requests (the bar asks for a repaint on every visible change of its value, a few
  // hundred times over a long list) wait for the next Paint. Releasing paints what waited.
  void HoldPaints(bool hold);
  // Paints the whole window at once.
  void Paint();

 public Q_SLOTS:
  void reject() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool failed_ = false;
  bool held_ = false;
  bool painting_ = false;
  bool waiting_ = false;  // a request was held back since the last Paint
};

// The indicator of the progress bar window: Execute shows the window modally over `owner`
// (may be nullptr) and starts the work once the window is painted; a display call keeps its
// value and, at most every 40 ms, hands the kept values to the controls and repaints the
// window at once (no other paint while the work runs: a control told a new value works out
// its looks, the bar its percentage text, which over a thousand rows costs more than the
// rows' own display), and IsCancelled shows values still kept once 40 ms have passed and
// lets the window take pending input first (at most every 20 ms). The last values are
// shown when the work ends. An error of the work is shown through the program's questions
// (it never crosses the event loop) with the window's last state painted, and the window
// waits for "Sulge".
// See vix::opf::IProgressController for the result.
class TProgressIndicatorDlg final : public vix::opf::TBaseProgressIndicator {
 public:
  explicit TProgressIndicatorDlg(QWidget* owner = nullptr) : owner_(owner) {}
  bool Execute(const vix::opf::TProgressWork& work) override;

  void SetStepCount(int count) override;
  void SetText(const QString& text) override;
  void Step() override { StepBy(1); }
  void StepBy(int steps) override;
  bool IsCancelled() override;

  // The window while a run is under way (nullptr otherwise).
  TDlgProgressBMWnd* Window() const { return window_; }
  // What the window shows at its next paint: the text and the bar's position.
  const QString& Text() const { return text_; }
  int Position() const { return position_; }
  // Called with the window once it is shown, before the work starts (tests, pictures).
  std::function<void(TDlgProgressBMWnd&)> OnShown;

 protected:
  bool HandleError(const std::exception_ptr& error) override;

 private:
  void Repaint();
  // The kept text and position into the controls.
  void ShowValues();

  QWidget* owner_;
  TDlgProgressBMWnd* window_ = nullptr;
  bool errorShown_ = false;
  QElapsedTimer painted_;
  QElapsedTimer polled_;
  QString text_;
  int stepCount_ = TDlgProgressBMWnd::kInitialSteps;
  int position_ = 0;
  bool changed_ = false;  // kept values not yet in the controls
};

}  // namespace qor
