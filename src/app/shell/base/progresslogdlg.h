#pragma once
#include <QDialog>
#include <functional>

#include "opf/progress.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace qor {

// A modal progress window with a log ("Palun oota..."): Run shows it and runs the action
// once it is shown, on the user-interface thread; the texts the action gives go into the
// log, one line each (the steps are ignored), and the display takes input whenever a text
// arrives or the action asks IsCancelled. There is no button while the action runs; the
// window closes itself when the action ends normally. An exception of the action is
// written into the log as "VIGA!" and its message and reported through the program's
// questions; the button "Sulge" then appears under the log and the user closes the window.
class TProgressIndicatorLogDlg : public QDialog, public vix::opf::IProgressIndicator {
  Q_OBJECT
 public:
  explicit TProgressIndicatorLogDlg(QWidget* parent = nullptr);

  // True when the action ended normally and nobody asked to cancel; false after an error
  // or a cancel. Never passes the action's exception on.
  bool Run(const std::function<void(vix::opf::IProgressIndicator&)>& action);

  void SetText(const QString& text) override;
  void SetStepCount(int count) override;
  void Step() override;
  bool IsCancelled() override;
  void SetCancelled(bool cancelled) override { cancelled_ = cancelled; }

  QLabel* LabText = nullptr;
  QProgressBar* Bar = nullptr;
  QPlainTextEdit* Log = nullptr;
  QPushButton* BtnCancel = nullptr;

 public Q_SLOTS:
  // While the action runs: asks it to stop (IsCancelled answers true) and stays open.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void RunAction();

  std::function<void(vix::opf::IProgressIndicator&)> action_;
  bool running_ = false;
  bool cancelled_ = false;
  bool ok_ = false;
};

}  // namespace qor
