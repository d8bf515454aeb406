#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qor {

// The login dialog: user name and password, "Sisene" (enabled only while both are filled)
// and "Katkesta". A dialog nobody types into for more than two minutes cancels itself at
// the next tick of its 30-second timer, so it closes 120 to 150 seconds after the last
// keystroke. The password is shown as '*' and never leaves the dialog except through
// ExecuteLoginDialog's out parameter.
class TDlgLoginWnd : public QDialog {
  Q_OBJECT
 public:
  static constexpr int IdleCheckInterval = 30000;  // ms
  static constexpr int IdleTimeout = 120000;       // ms

  explicit TDlgLoginWnd(QWidget* parent = nullptr);

  QLabel* LabUsr = nullptr;
  QLabel* LabPsw = nullptr;
  QLineEdit* EUser = nullptr;
  QLineEdit* EPasw = nullptr;
  QPushButton* BtnOK = nullptr;
  QPushButton* BtnCancel = nullptr;
  QTimer* IdleTimer = nullptr;  // made at the first show
  qint64 LastInputTick = 0;     // ms of TickCount

  // The clock of the idle check in ms; a monotonic clock unless a test sets another.
  std::function<qint64()> TickCount;

  // Enables "Sisene" when both fields hold text and notes the input's time.
  void EditChange();
  // Cancels the dialog when the last input is more than IdleTimeout ms ago.
  void IdleTimerTick();

 protected:
  void showEvent(QShowEvent* event) override;
};

// Shows the login dialog modally with `caption`, `user` and an empty password. True when
// the user pressed "Sisene": `user` and `password` then hold the edits' texts; otherwise
// both stay as they were.
bool ExecuteLoginDialog(const QString& caption, QString& user, QString& password);

}  // namespace qor
