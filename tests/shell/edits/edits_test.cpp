#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "model/registers.h"
#include "shell/base/basedlg.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/coloredit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/hotkeyedit.h"
#include "shell/edits/timeedit.h"
#include "shell/shellfixture.h"
#include "support/expect_throw.h"

namespace qor {
namespace {

using vix::NoDate;
using Edits = test::WindowTest;

class TimeEdit : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    TFBaseChildWnd::SetupTimeEdit(&edit);
    edit.show();
  }
  QLineEdit edit;
};

// The key rules: the text before, the caret (-1: the whole text selected), the keys typed,
// the text after and the selection after (start, length).
TEST_F(TimeEdit, KeyRules) {
  const struct {
    const char* before;
    int caret;
    const char* keys;
    const char* after;
    int selStart, selLength;
  } cases[] = {
      {"8", 1, "a", "8:00", 2, 1},        // a letter at the end of the text
      {"", 0, "x", "00:00", 3, 1},        // a letter into an empty edit
      {"12:30", -1, "-", "00:00", 3, 1},  // a letter over the whole text
      {"", 0, "12", "12:00", 3, 1},       // two digits get the minutes
      {"", 0, "123", "12:30", 4, 0},      // ... and the next digit replaces the first of them
      {"", 0, "8:3", "8:3", 3, 0},        // a colon passes as it is
      {"8:00", 0, "x", "8:00", 0, 0},     // elsewhere a letter is a colon, which the mask refuses
      {"", 0, "45", "4", 1, 0},           // the mask refuses an hour above 39
      {"1", 1, " ", "1:00", 2, 1},        // a blank is a printable character too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before + std::string(" + ") + c.keys);
    edit.setText(QString::fromUtf8(c.before));
    if (c.caret < 0)
      edit.selectAll();
    else
      edit.setCursorPosition(c.caret);
    QTest::keyClicks(&edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.after));
    EXPECT_EQ(edit.selectionStart() < 0 ? edit.cursorPosition() : edit.selectionStart(), c.selStart);
    EXPECT_EQ(edit.selectedText().size(), c.selLength);
  }
}

TEST_F(TimeEdit, BackspaceAndDeleteAddNoMinutes) {
  edit.setText(QStringLiteral("123"));  // set directly: the mask does not check it
  edit.setCursorPosition(3);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  edit.setCursorPosition(0);
  edit.setText(QStringLiteral("123"));
  edit.setCursorPosition(2);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
}

TEST_F(TimeEdit, LeavingCompletesAndChecks) {
  TTimeEditRules* rules = TTimeEditRules::Of(&edit);
  ASSERT_NE(rules, nullptr);
  edit.setText(QStringLiteral("8:3"));
  QTest::keyClick(&edit, Qt::Key_Return);
  EXPECT_EQ(edit.text(), QStringLiteral("08:30"));
  EXPECT_TRUE(rules->IsValid());
  edit.setText(QStringLiteral("123"));
  rules->Complete();
  EXPECT_EQ(edit.text(), QStringLiteral("123:00"));
  EXPECT_FALSE(rules->IsValid());
  edit.clear();
  EXPECT_FALSE(rules->IsValid());
}

class ClockEdit : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    edit.SetMinutes(23 * 60 + 59);
    QObject::connect(&edit, &TClockEdit::MinutesChanged, [this](std::int32_t m) { changes.push_back(m); });
    edit.show();
  }
  void Type(const char* keys) { TypeOver(&edit, QString::fromUtf8(keys)); }
  TClockEdit edit;
  std::vector<std::int32_t> changes;
};

// What is typed over a time of 23:59 and left: the time it gives, or the time given back.
TEST_F(ClockEdit, TypedTimes) {
  const struct {
    const char* keys;
    const char* shown;
    int minutes;
  } cases[] = {
      {"8", "8:00", 480},   {"08:00", "8:00", 480}, {"800", "8:00", 480},  {"1730", "17:30", 1050},
      {"8.3", "8:30", 510}, {"8 15", "8:15", 495},  {"2500", "8:15", 495}, {"8:75", "8:15", 495},
      {"0", "0:00", 0},     {"24:00", "0:00", 0},   {"", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Type(c.keys);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(edit.Minutes(), c.minutes);
  }
  EXPECT_EQ(changes, (std::vector<std::int32_t>{480, 1050, 510, 495, 0, -1}));
  // An edit that must hold a time gives it back when emptied.
  edit.SetAllowEmpty(false);
  edit.SetMinutes(600);
  Type("");
  EXPECT_EQ(std::pair(edit.text(), edit.Minutes()), std::pair(QStringLiteral("10:00"), 600));
}

// Up and Down step the part the caret stands in, round the clock; a click selects the text.
TEST_F(ClockEdit, StepsAndSelection) {
  const struct {
    int from;
    int caret;  // -1: at the end (the minutes)
    Qt::Key key;
    const char* shown;
  } cases[] = {
      {480, 0, Qt::Key_Up, "9:00"},
      {480, -1, Qt::Key_Down, "7:59"},
      {23 * 60 + 30, 1, Qt::Key_Up, "0:30"},
      {0, -1, Qt::Key_Down, "23:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    edit.SetMinutes(c.from);
    edit.setCursorPosition(c.caret < 0 ? int(edit.text().size()) : c.caret);
    QTest::keyClick(&edit, c.key);
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown));
  }
  EXPECT_EQ(changes.size(), 4u);
  edit.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
  edit.clearFocus();
  QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(2, edit.height() / 2));
  QCoreApplication::processEvents();
  EXPECT_EQ(edit.selectedText(), edit.text());
}

TEST_F(Edits, DateEditHasAnEmptyValue) {
  TDateEdit edit;
  const vix::TIntDate day = vix::lib::EncodeDate(2024, 2, 29);
  TFBaseDlgWnd::SetDateEditValue(&edit, day);
  EXPECT_EQ(edit.text(), QStringLiteral("29.02.2024"));
  EXPECT_EQ(TFBaseDlgWnd::DateEditValue(&edit), day);
  for (vix::TIntDate none : {NoDate, 0}) {
    TFBaseDlgWnd::SetDateEditValue(&edit, day);
    TFBaseDlgWnd::SetDateEditValue(&edit, none);
    EXPECT_TRUE(edit.text().isEmpty()) << none;
    EXPECT_EQ(TFBaseDlgWnd::DateEditValue(&edit), NoDate);
  }
  // A date typed in part reads none: the edit showing none keeps it (the values drawn again
  // while it is typed), the dialogs' helper empties it.
  for (const char* partial : {"29.02", "29.02.20", "31.04.2024"}) {
    edit.setText(QString::fromUtf8(partial));
    EXPECT_EQ(TFBaseDlgWnd::DateEditValue(&edit), NoDate) << partial;
    edit.SetDate(NoDate);
    EXPECT_EQ(edit.text(), QString::fromUtf8(partial));
    TFBaseDlgWnd::SetDateEditValue(&edit, NoDate);
    EXPECT_TRUE(edit.text().isEmpty());
  }
  // Typing is checked by the date pattern.
  edit.clear();
  edit.show();
  QTest::keyClicks(&edit, QStringLiteral("1a.0x3.2025"));
  EXPECT_EQ(edit.text(), QStringLiteral("1.03.2025"));
  EXPECT_EQ(edit.Date(), vix::lib::EncodeDate(2025, 3, 1));
}

TEST_F(Edits, DateEditCalendarOpensOnTheDateOrToday) {
  TDateEdit edit;
  TFBaseDlgWnd::SetupDateEdit(&edit);
  edit.show();
  edit.ShowCalendar();
  ASSERT_NE(edit.Calendar(), nullptr);
  EXPECT_EQ(edit.Calendar()->selectedDate(), QDate::currentDate());
  edit.Calendar()->close();
  ASSERT_TRUE(SpinUntil([&] { return edit.Calendar() == nullptr; }));
  edit.SetDate(vix::lib::EncodeDate(2023, 12, 24));
  edit.ShowCalendar();
  EXPECT_EQ(edit.Calendar()->selectedDate(), QDate(2023, 12, 24));
}

TEST_F(Edits, ColorComboAndYearSpin) {
  TColorCombo combo;
  TFBaseDlgWnd::SetupColorCombo(&combo);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("Vaikimisivärv"));
  EXPECT_FALSE(combo.itemIcon(0).isNull());  // the default entry is drawn as a colour
  EXPECT_EQ(combo.ColorValue(), clNone);
  combo.SetColorValue(0x0000FF);  // red as TColor
  EXPECT_EQ(combo.ColorValue(), 0x0000FF);
  EXPECT_EQ(combo.currentText(), QStringLiteral("#ff0000"));
  combo.SetColorValue(clDefault);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(ToQColor(0x00FF8000), QColor(0x00, 0x80, 0xFF));
  EXPECT_EQ(FromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
  EXPECT_FALSE(ToQColor(clNone).isValid());

  QSpinBox year;
  TFBaseDlgWnd::SetupYearSpinEdit(&year);
  EXPECT_EQ(year.minimum(), 1900);
  EXPECT_EQ(year.maximum(), 2100);
  EXPECT_EQ(year.width(), 80);
}

// A dialog with one reference edit of two buttons.
class TFTestRefDlg : public TFBaseDlgWnd {
 public:
  TFTestRefDlg() : TFBaseDlgWnd(QStringLiteral("TFTestRefDlg")) {
    CETooliik = new TBOButtonEdit(2, PnlClient);
    FieldMap.Add(CETooliik,
                 TFieldMapAttribute::Of<TBOTooliik>(
                     QStringLiteral("FTooliik"), [this] { return FTooliik; }, [this](IBOTooliik v) { FTooliik = v; }));
    SetupBOButtonEdit(CETooliik);
  }
  TBOButtonEdit* CETooliik;
  IBOTooliik FTooliik;
};

TEST_F(Edits, ReferenceEditHandlersWithoutListOrEditor) {
  TFTestRefDlg dlg;
  dlg.show();
  EXPECT_TRUE(dlg.CETooliik->isReadOnly());
  EXPECT_FALSE(dlg.CETooliik->Button(1)->icon().isNull());
  dlg.FTooliik = std::make_shared<TBOTooliik>();
  QTest::keyClick(dlg.CETooliik, Qt::Key_K);       // no data manager to read the register list
  QTest::keyClick(dlg.CETooliik, Qt::Key_Delete);  // clears through the setter
  EXPECT_EQ(dlg.FTooliik, nullptr);
  dlg.CETooliik->Button(1)->trigger();  // work types have no editor here: nothing happens
  EXPECT_EQ(questions->errors, (QStringList{QStringLiteral("TFBaseWnd.GetDataManager: no data manager is set")}));
  // An edit the window declares no field for: typing is a programming error, Delete is ignored.
  TBOButtonEdit stray(1, dlg.PnlClient);
  dlg.setObjectName(QStringLiteral("Dlg"));
  EXPECT_THROW_MSG(dlg.KeyPress_SelectBO(&stray, u'k'), vix::Exception, "Atribuudid defineerimata! Dlg: TFTestRefDlg");
  dlg.KeyDown_SetNIL(&stray, Qt::Key_Delete);
}

// The keys of a button edit, the same in every window: what each key does in a reference
// field (read-only) and in a field that can be typed into, in a dialog whose default button
// is enabled, disabled or missing. (Where the keys typed from an opening letter on go: the
// key hand-off's tests, tests/shell/kit/keyhandoff_test.cpp.)
TEST_F(Edits, ButtonEditKeys) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool readOnly;
    const char* defaultButton;  // "on", "off" (disabled) or "" (none)
    const char* done;           // "open", "clear", "default" (pressed) or ""
  } cases[] = {
      {"letter", Qt::Key_K, {}, true, "on", "open"},
      {"blank", Qt::Key_Space, {}, true, "on", "open"},
      {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true, "on", "open"},
      {"F4", Qt::Key_F4, {}, true, "on", "open"},
      {"Backspace", Qt::Key_Backspace, {}, true, "on", "clear"},
      {"Delete", Qt::Key_Delete, {}, true, "on", "clear"},
      {"Return, default enabled", Qt::Key_Return, {}, true, "on", "default"},
      {"Return, default disabled", Qt::Key_Return, {}, true, "off", "open"},
      {"Enter, no default", Qt::Key_Enter, Qt::KeypadModifier, true, "", "open"},
      {"Ctrl+letter", Qt::Key_K, Qt::ControlModifier, true, "on", ""},
      {"Down", Qt::Key_Down, {}, true, "on", ""},
      {"typed letter", Qt::Key_K, {}, false, "on", ""},
      {"typed slash", Qt::Key_Slash, {}, false, "on", ""},
      {"typed Delete", Qt::Key_Delete, {}, false, "on", ""},
      {"typed F4", Qt::Key_F4, {}, false, "on", "open"},
      {"typed Alt+Down", Qt::Key_Down, Qt::AltModifier, false, "on", "open"},
      {"typed Return", Qt::Key_Return, {}, false, "off", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QDialog dialog;
    auto* edit = new TBOButtonEdit(1, &dialog);
    edit->setReadOnly(c.readOnly);
    QString done;
    if (*c.defaultButton) {
      auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
      ok->setDefault(true);
      ok->setEnabled(QLatin1String(c.defaultButton) == QLatin1String("on"));
      QObject::connect(ok, &QPushButton::clicked, [&] { done = QStringLiteral("default"); });
    }
    QObject::connect(edit, &TBOButtonEdit::ButtonClicked, [&](int index) {
      EXPECT_EQ(index, 0);
      done = QStringLiteral("open");
    });
    QObject::connect(edit, &TBOButtonEdit::ClearRequested, [&] { done = QStringLiteral("clear"); });
    dialog.show();
    QTest::keyClick(edit, c.key, c.mods);
    EXPECT_EQ(done, QString::fromUtf8(c.done));
  }
  // A disabled first button opens by no key.
  TBOButtonEdit edit(1);
  edit.setReadOnly(true);
  int opened = 0;
  QObject::connect(&edit, &TBOButtonEdit::ButtonClicked, [&] { ++opened; });
  edit.Button(0)->setEnabled(false);
  QTest::keyClick(&edit, Qt::Key_K);
  EXPECT_EQ(opened, 0);
}

// A date field's calendar opens by Alt+Down and F4 where it has its button; Return takes the
// day the arrows move to, Escape closes it and keeps the date; a read-only field opens none.
TEST_F(Edits, DateEditCalendarByKeys) {
  TDateEdit edit;
  edit.show();
  QTest::keyClick(&edit, Qt::Key_F4);
  EXPECT_EQ(edit.Calendar(), nullptr);  // no calendar button, no calendar
  TFBaseDlgWnd::SetupDateEdit(&edit);
  edit.SetDate(vix::lib::EncodeDate(2024, 2, 28));
  for (const auto& [key, mods] : {std::pair(Qt::Key_F4, Qt::NoModifier), std::pair(Qt::Key_Down, Qt::AltModifier)}) {
    QTest::keyClick(&edit, key, mods);
    ASSERT_NE(edit.Calendar(), nullptr);
    QTest::keyClick(edit.Calendar(), Qt::Key_Escape);
    ASSERT_TRUE(SpinUntil([&] { return edit.Calendar() == nullptr; }));
    EXPECT_EQ(edit.text(), QStringLiteral("28.02.2024"));
  }
  QTest::keyClick(&edit, Qt::Key_F4);
  ASSERT_NE(edit.Calendar(), nullptr);
  QWidget* days = edit.Calendar()->focusProxy() ? edit.Calendar()->focusProxy() : edit.Calendar();
  QTest::keyClick(days, Qt::Key_Right);
  QTest::keyClick(days, Qt::Key_Return);
  ASSERT_TRUE(SpinUntil([&] { return edit.Calendar() == nullptr; }));
  EXPECT_EQ(edit.text(), QStringLiteral("29.02.2024"));
  edit.setReadOnly(true);
  QTest::keyClick(&edit, Qt::Key_F4);
  EXPECT_EQ(edit.Calendar(), nullptr);
  edit.ShowCalendar();  // its button's click: a read-only date takes no day from a calendar
  EXPECT_EQ(edit.Calendar(), nullptr);
}

// The shortcut field: Backspace and Delete empty it, Escape goes to its dialog (cancelled),
// Tab moves on, other keys are one combination, the last; its empty text is Estonian.
TEST_F(Edits, HotKeyEditKeys) {
  QDialog dialog;
  auto* edit = new THotKeyEdit(&dialog);
  auto* next = new QLineEdit(&dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(edit);
  layout->addWidget(next);
  dialog.show();
  EXPECT_EQ(edit->findChild<QLineEdit*>()->placeholderText(), QStringLiteral("Vajuta kiirklahvi"));
  edit->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F5));
  for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
    edit->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F5));
    QTest::keyClick(edit, key);
    EXPECT_TRUE(edit->keySequence().isEmpty()) << key;
  }
  QTest::keyClick(edit, Qt::Key_Backspace, Qt::ControlModifier);  // with a modifier: recorded
  EXPECT_EQ(edit->keySequence(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
  edit->clear();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(edit->keySequence().isEmpty());
  EXPECT_EQ(dialog.focusWidget(), next);
  // One combination, the one pressed last, taken at once ("Alt+K, Alt+Y" was held).
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_K, Qt::AltModifier);
  QTest::keyClick(edit, Qt::Key_Y, Qt::AltModifier);
  EXPECT_EQ(edit->keySequence(), QKeySequence(Qt::ALT | Qt::Key_Y));
  EXPECT_EQ(edit->Key(), QKeyCombination(Qt::AltModifier, Qt::Key_Y));
  // Shown in its owner's words; a combination the owner cannot save is not taken.
  auto* line = edit->findChild<QLineEdit*>();
  edit->SetKeyText([](QKeyCombination k) { return k.key() == Qt::Key_Q ? QString() : QStringLiteral("Klahv"); });
  EXPECT_EQ(line->text(), QStringLiteral("Klahv"));
  QTest::keyClick(edit, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(edit->Key(), QKeyCombination(Qt::AltModifier, Qt::Key_Y));
  EXPECT_EQ(line->text(), QStringLiteral("Klahv"));
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->Key(), QKeyCombination(Qt::AltModifier, Qt::Key_Y));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(Edits, CommonResources) {
  const TDMComnRes& res = DMComnRes();
  ASSERT_EQ(res.ComnImageList().size(), 23);
  const QImage lock = res.ComnImageList()[TDMComnRes::LockImage].pixmap(16, 16).toImage();
  int painted = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) painted += qAlpha(lock.pixel(x, y)) > 0;
  EXPECT_GT(painted, 60);
  // The colours a month window has not set yet (an opened month window sets the shared ones
  // from its user's options).
  const TDMComnRes defaults;
  EXPECT_EQ(defaults.StyleColHPyha.TextColor, QColor(0x00, 0x80, 0x00));
  EXPECT_EQ(defaults.StyleColHPyhaEel.TextColor, QColor(0xFF, 0x00, 0xFF));
  EXPECT_EQ(defaults.StyleColHNV.TextColor, QColor(Qt::red));
  EXPECT_EQ(defaults.StyleNegValue.TextColor, QColor(Qt::red));
  EXPECT_FALSE(defaults.StylePosValue.TextColor.isValid());
}

}  // namespace
}  // namespace qor
