/*
 * Drives the lock-date dialog with simulated keys and clicks, and checks when OK is enabled, when
 * a question is asked and which date comes back. Each test hands over the current lock date first
 * and then shows the dialog, because that date fills the edit and is what the new one is compared
 * with. The fixture's `questions` object stands in for the user: `answer` is the reply given and
 * `confirms` keeps the texts asked.
 */
#include "shell/main/dlglukuskuu.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "lib/intdate.h"
#include "shell/edits/dateedit.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

using vix::NoDate;
using vix::TIntDate;
using vix::lib::EncodeDate;

class LockDateDialog : public test::WindowTest {
 protected:
  // Types `text` into the emptied date edit.
  void type(const QString& text) {
    // keyClicks inserts at the cursor, so without this a second call would add its text to the
    // first.
    dlg.DEDate->clear();
    QTest::keyClicks(dlg.DEDate, text);
  }
  void showAndSettle() {
    dlg.show();
    ASSERT_TRUE(SpinUntil([&] { return dlg.IsInitialized(); }));
    // Handling one event can post another, so several passes let focus and contents settle before
    // the checks.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  }
  TFDlgLukusKuuWnd dlg;
};

TEST_F(LockDateDialog, ShowsTheCurrentLockDate) {
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Graafiku lukustamine"));
  EXPECT_EQ(dlg.LabInf->text(), QStringLiteral("Lukusta graafikud etteantud kuupäeva seisuga"));
  EXPECT_EQ(dlg.LabDate->text(), QStringLiteral("&Kuupäev"));
  EXPECT_EQ(dlg.LabDate->buddy(), dlg.DEDate);
  dlg.SetDate(EncodeDate(2024, 3, 31));
  showAndSettle();
  EXPECT_EQ(dlg.DEDate->text(), QStringLiteral("31.03.2024"));
  EXPECT_TRUE(dlg.BtnOK->isEnabled());
  EXPECT_EQ(dlg.GetSetupKey(), QStringLiteral("TFDlgLukusKuuWnd"));
}

// An empty date is never handed on: OK is disabled while the edit is empty or incomplete.
TEST_F(LockDateDialog, EmptyDateCannotBeConfirmed) {
  dlg.SetDate(NoDate);
  showAndSettle();
  EXPECT_TRUE(dlg.DEDate->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), dlg.DEDate);  // the dialog opens on its date
  EXPECT_EQ(dlg.GetDate(), NoDate);
  EXPECT_FALSE(dlg.BtnOK->isEnabled());
  QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
  EXPECT_TRUE(dlg.isVisible());
  // Return is tried as well as the mouse, since it must not get round the disabled button.
  QTest::keyClick(dlg.DEDate, Qt::Key_Return);
  EXPECT_TRUE(dlg.isVisible());

  // Two digits of the year are not enough: "15.05.20" keeps OK disabled, "15.05.2024" enables it.
  type(QStringLiteral("15.05.20"));
  EXPECT_FALSE(dlg.BtnOK->isEnabled());
  type(QStringLiteral("15.05.2024"));
  EXPECT_TRUE(dlg.BtnOK->isEnabled());
  dlg.DEDate->selectAll();
  QTest::keyClick(dlg.DEDate, Qt::Key_Delete);  // the user empties the edit
  EXPECT_FALSE(dlg.BtnOK->isEnabled());
  QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(questions->confirms.isEmpty());
}

// A date earlier than the current lock date unlocks months: only after the user agrees.
TEST_F(LockDateDialog, EarlierDateAsksBeforeItUnlocks) {
  const TIntDate current = EncodeDate(2024, 3, 31), earlier = EncodeDate(2024, 1, 31);
  dlg.SetDate(current);
  showAndSettle();
  type(QStringLiteral("31.01.2024"));
  // Set before the click, because the question is asked and answered while the click is handled.
  questions->answer = false;
  QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
  ASSERT_EQ(questions->confirms.size(), 1);
  EXPECT_EQ(questions->confirms[0], TFDlgLukusKuuWnd::EarlierDateQuestion(earlier, current));
  EXPECT_TRUE(questions->confirms[0].contains(QStringLiteral("31.03.2024")));
  EXPECT_TRUE(questions->confirms[0].contains(QStringLiteral("31.01.2024")));
  EXPECT_TRUE(dlg.isVisible());  // No: the dialog stays open

  // The typed date survived the refusal, and the same click asks again, so the count goes from 1
  // to 2.
  questions->answer = true;
  QTest::mouseClick(dlg.BtnOK, Qt::LeftButton);
  EXPECT_EQ(questions->confirms.size(), 2);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.GetDate(), earlier);
}

TEST_F(LockDateDialog, SameOrLaterDateAndAFirstLockNeedNoQuestion) {
  // 30.04.2024 is later than 31.03.2024, and with NoDate there is no earlier lock to undo.
  for (TIntDate current : {EncodeDate(2024, 3, 31), NoDate}) {
    TFDlgLukusKuuWnd d;
    d.SetDate(current);
    d.show();
    ASSERT_TRUE(SpinUntil([&] { return d.IsInitialized(); }));
    d.DEDate->setText(QStringLiteral("30.04.2024"));
    QTest::mouseClick(d.BtnOK, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.GetDate(), EncodeDate(2024, 4, 30));
  }
  EXPECT_TRUE(questions->confirms.isEmpty());
}

// With the user's option "DEC" the edit becomes a date picker holding the same date.
TEST_F(LockDateDialog, DatePickerOption) {
  userSession.UseDatePickers = true;
  dlg.SetDate(EncodeDate(2024, 3, 31));
  showAndSettle();
  ASSERT_TRUE(SpinUntil([&] { return dlg.DatePicker != nullptr; }));
  // The picker replaces the edit, so type(), which uses DEDate, cannot be called from here on.
  EXPECT_EQ(dlg.DEDate, nullptr);
  EXPECT_EQ(dlg.DatePicker->date(), QDate(2024, 3, 31));
  // The label's Alt+K must follow to the new control.
  EXPECT_EQ(dlg.LabDate->buddy(), dlg.DatePicker);
  EXPECT_EQ(dlg.GetDate(), EncodeDate(2024, 3, 31));
  EXPECT_TRUE(dlg.BtnOK->isEnabled());
}

}  // namespace
}  // namespace qor
