#include "shell/main/dlglogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "shell/kit/keyboardorder.h"

namespace qor {

namespace {

qint64 monotonicMs() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

}  // namespace

TDlgLoginWnd::TDlgLoginWnd(QWidget* parent) : QDialog(parent), TickCount(monotonicMs) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* grid = new QGridLayout(this);
  LabUsr = new QLabel(QStringLiteral("&Kasutaja"), this);
  LabPsw = new QLabel(QStringLiteral("&Parool"), this);
  EUser = new QLineEdit(this);
  EPasw = new QLineEdit(this);
  EPasw->setEchoMode(QLineEdit::Password);
  EPasw->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  EUser->setMinimumWidth(180);
  LabUsr->setBuddy(EUser);
  LabPsw->setBuddy(EPasw);
  BtnOK = new QPushButton(QStringLiteral("Sisene"), this);
  BtnCancel = new QPushButton(QStringLiteral("Katkesta"), this);
  BtnOK->setDefault(true);
  grid->addWidget(LabUsr, 0, 0);
  grid->addWidget(EUser, 0, 1);
  grid->addWidget(LabPsw, 1, 0);
  grid->addWidget(EPasw, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnOK);
  buttons->addWidget(BtnCancel);
  grid->addLayout(buttons, 2, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(EUser, &QLineEdit::textChanged, this, [this] { EditChange(); });
  connect(EPasw, &QLineEdit::textChanged, this, [this] { EditChange(); });
  SpreadAltLetters(this);  // "&Sisene", "K&atkesta": each button a letter of its own
}

void TDlgLoginWnd::EditChange() {
  BtnOK->setEnabled(!EPasw->text().isEmpty() && !EUser->text().isEmpty());
  LastInputTick = TickCount();
}

void TDlgLoginWnd::IdleTimerTick() {
  if (TickCount() - LastInputTick > IdleTimeout) reject();
}

void TDlgLoginWnd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  EditChange();
  QWidget* focus = EUser->text().isEmpty() ? EUser : EPasw;
  if (focus->isEnabled()) focus->setFocus();
  LastInputTick = TickCount();
  if (!IdleTimer) {
    IdleTimer = new QTimer(this);
    IdleTimer->setInterval(IdleCheckInterval);
    connect(IdleTimer, &QTimer::timeout, this, [this] { IdleTimerTick(); });
  }
  IdleTimer->start();
}

bool ExecuteLoginDialog(const QString& caption, QString& user, QString& password) {
  TDlgLoginWnd dlg;
  dlg.setWindowTitle(caption);
  dlg.EUser->setText(user);
  dlg.EPasw->clear();
  if (dlg.exec() != QDialog::Accepted) return false;
  user = dlg.EUser->text();
  password = dlg.EPasw->text();
  return true;
}

}  // namespace qor
