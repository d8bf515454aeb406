// The start's windows offscreen: the login dialog (its controls, "Sisene" only with both
// fields, focus, the idle cancel) and the progress window with a log.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "lib/exception.h"
#include "shell/base/progresslogdlg.h"
#include "shell/main/dlglogin.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

using LoginDialog = test::WindowTest;

// The name is filled in before the dialog is shown, so the focus lands on the empty password
// field. Sisene then follows both fields: it turns on with the first password character and off
// again once the name is cleared.
TEST_F(LoginDialog, ControlsFocusAndSisene) {
  TDlgLoginWnd dlg;
  EXPECT_EQ(dlg.LabUsr->text(), QStringLiteral("&Kasutaja"));
  EXPECT_EQ(dlg.LabPsw->text(), QStringLiteral("&Parool"));
  EXPECT_EQ(dlg.LabUsr->buddy(), dlg.EUser);
  EXPECT_EQ(dlg.LabPsw->buddy(), dlg.EPasw);
  EXPECT_EQ(dlg.BtnOK->text(), QStringLiteral("&Sisene"));
  EXPECT_EQ(dlg.BtnCancel->text(), QStringLiteral("K&atkesta"));
  EXPECT_TRUE(dlg.BtnOK->isDefault());
  EXPECT_EQ(dlg.EPasw->echoMode(), QLineEdit::Password);

  dlg.EUser->setText(QStringLiteral("mari"));
  dlg.show();
  // QApplication::focusWidget() answers for the active window, so the dialog is activated before
  // its focus is checked.
  QApplication::setActiveWindow(&dlg);
  ASSERT_TRUE(SpinUntil([&] { return dlg.isVisible(); }));
  EXPECT_EQ(QApplication::focusWidget(), dlg.EPasw);
  EXPECT_FALSE(dlg.BtnOK->isEnabled());
  QTest::keyClicks(dlg.EPasw, QStringLiteral("x"));
  EXPECT_TRUE(dlg.BtnOK->isEnabled());
  dlg.EUser->clear();
  EXPECT_FALSE(dlg.BtnOK->isEnabled());
}

TEST_F(LoginDialog, IdleForMoreThanTwoMinutesCancels) {
  qint64 now = 1000;
  TDlgLoginWnd dlg;
  // The dialog's clock is replaced by a variable and the ticks are called by hand, so minutes of
  // idling pass without waiting.
  dlg.TickCount = [&] { return now; };
  dlg.show();
  ASSERT_TRUE(SpinUntil([&] { return dlg.IdleTimer != nullptr; }));
  EXPECT_EQ(dlg.IdleTimer->interval(), 30000);
  EXPECT_TRUE(dlg.IdleTimer->isActive());
  // Exactly 120000 ms idle is still within the limit, so this tick leaves the dialog open.
  now += 120000;
  dlg.IdleTimerTick();
  EXPECT_TRUE(dlg.isVisible());
  QTest::keyClicks(dlg.EUser, QStringLiteral("a"));  // typing restarts the count
  now += 100000;
  dlg.IdleTimerTick();
  EXPECT_TRUE(dlg.isVisible());
  // The key was typed at 121000: the tick at 221000 saw 100000 ms idle, this one at 241001 sees
  // 120001, just over the limit.
  now += 20001;
  dlg.IdleTimerTick();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(LoginDialog, ExecuteAnswersWhatWasTyped) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    // ExecuteLoginDialog returns only when the dialog is closed, so the typing and the click are
    // queued beforehand and run inside its modal loop.
    QTimer::singleShot(0, [ok] {
      auto* dlg = qobject_cast<TDlgLoginWnd*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->windowTitle(), QStringLiteral("VIX Plenno"));
      EXPECT_EQ(dlg->EUser->text(), QStringLiteral("mari"));
      EXPECT_TRUE(dlg->EPasw->text().isEmpty());
      dlg->EUser->setText(QStringLiteral("jüri"));
      dlg->EPasw->setText(QStringLiteral("salajane"));
      (ok ? dlg->BtnOK : dlg->BtnCancel)->click();
    });
    // Both strings go in and out. The old name is shown for editing but the old password is not,
    // and a cancel leaves both as they were, whatever was typed.
    QString user = QStringLiteral("mari"), password = QStringLiteral("vana");
    EXPECT_EQ(ExecuteLoginDialog(QStringLiteral("VIX Plenno"), user, password), ok);
    EXPECT_EQ(user, ok ? QStringLiteral("jüri") : QStringLiteral("mari"));
    EXPECT_EQ(password, ok ? QStringLiteral("salajane") : QStringLiteral("vana"));
  }
}

using ProgressLogWindow = test::WindowTest;

TEST_F(ProgressLogWindow, NormalEndAndError) {
  {
    TProgressIndicatorLogDlg dlg;
    EXPECT_TRUE(dlg.Run([](vix::opf::IProgressIndicator& p) {
      p.SetText(QStringLiteral("Andmebaasi uuendamine: 78 -> 79"));
      p.SetText(QStringLiteral("Valmis!"));
    }));
    EXPECT_EQ(dlg.Log->toPlainText(), QStringLiteral("Andmebaasi uuendamine: 78 -> 79\nValmis!"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Palun oota..."));
  }
  TProgressIndicatorLogDlg dlg;
  // After the error the window stays open with "Sulge", shown only now, until the user
  // closes it.
  QTimer closer;
  // Run does not return after the error until the window is closed, so a timer started beforehand
  // does the closing. Ticks that come while the button is still hidden do nothing.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (!dlg.BtnCancel->isVisible()) return;
    EXPECT_EQ(dlg.BtnCancel->text(), QStringLiteral("Sulge"));
    dlg.BtnCancel->click();
  });
  closer.start(5);
  // The exception does not leave Run: it becomes the false answer, the "VIGA!" line and message in
  // the log, and one error shown to the user.
  EXPECT_FALSE(dlg.Run([](vix::opf::IProgressIndicator& p) {
    p.SetText(QStringLiteral("Samm 1"));
    throw vix::Exception(QStringLiteral("line 2: Table unknown"));
  }));
  EXPECT_EQ(dlg.Log->toPlainText(), QStringLiteral("Samm 1\nVIGA!\nline 2: Table unknown"));
  EXPECT_EQ(questions->errors, QStringList({QStringLiteral("line 2: Table unknown")}));
}

}  // namespace
}  // namespace qor
