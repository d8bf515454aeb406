// The keyboard of the dialog bases: the first field focused at the start and on every page,
// Tab in the order of the layout whatever order the controls were made in, no stop on a
// hidden control, the buttons last, and captions that shared an Alt letter with letters of
// their own.
#include "shell/kit/keyboardorder.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "shell/base/basedlg.h"
#include "shell/base/basedlgsteps.h"
#include "shell/keyboardfixture.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

template <class W>
W* Named(W* w, const char* name) {
  w->setObjectName(QLatin1String(name));
  return w;
}

// A grid whose controls are made from the last row up and the right column first, with a
// hidden field between them and three labels sharing the letter A, the last with no other
// letter free.
class GridDialog : public TFBaseDlg2BtnWnd {
 public:
  GridDialog() : TFBaseDlg2BtnWnd(QStringLiteral("TFTestGridWnd")) {
    auto* grid = new QGridLayout(PnlClient);
    auto* note = Named(new QLineEdit(PnlClient), "ENote");
    auto* kind = Named(new QComboBox(PnlClient), "CBLiik");
    auto* hidden = Named(new QLineEdit(PnlClient), "EPeidus");
    auto* end = Named(new QLineEdit(PnlClient), "ELopp");
    auto* start = Named(new QLineEdit(PnlClient), "EAlgus");
    hidden->hide();
    kind->addItems({QStringLiteral("Töö"), QStringLiteral("Puhkus")});
    grid->addWidget(FocusLabel(QStringLiteral("&Algus"), start, PnlClient), 0, 0);
    grid->addWidget(start, 0, 1);
    grid->addWidget(FocusLabel(QStringLiteral("&Lõpp"), end, PnlClient), 0, 2);
    grid->addWidget(end, 0, 3);
    grid->addWidget(hidden, 1, 1);
    grid->addWidget(Tasuliik = FocusLabel(QStringLiteral("T&asuliik"), kind, PnlClient), 1, 2);
    grid->addWidget(kind, 1, 3);
    grid->addWidget(Ala = FocusLabel(QStringLiteral("&Ala"), note, PnlClient), 2, 0);
    grid->addWidget(note, 2, 1, 1, 3);
  }
  QLabel* Tasuliik = nullptr;
  QLabel* Ala = nullptr;
};

// Two pages, each with a field; the second's field shares a letter with the first's, which
// never shows with it.
class TwoPages : public TFBaseDlgStepsWnd {
 public:
  TwoPages() : TFBaseDlgStepsWnd(QStringLiteral("TFTestTwoPagesWnd")) {
    for (const char* name : {"EEsimene", "ETeine"}) {
      auto* page = new QWidget;
      auto* layout = new QVBoxLayout(page);
      auto* edit = Named(new QLineEdit(page), name);
      layout->addWidget(FocusLabel(QStringLiteral("&Nimi"), edit, page));
      layout->addWidget(edit);
      AddPage(page);
    }
  }
};

class KeyboardOrder : public test::WindowTest {
 protected:
  static void Show(TFBaseWnd& w) {
    w.show();
    ASSERT_TRUE(SpinUntil([&] { return w.IsInitialized(); }));
    QCoreApplication::processEvents();
  }
  // The names of the stops Tab reaches from the focus until it comes back.
  static QStringList TabWalk(QWidget& window) {
    QStringList names;
    QWidget* start = window.focusWidget();
    for (QWidget* w = start; names.size() < 20; w = window.focusWidget()) {
      names << w->objectName();
      QTest::keyClick(w, Qt::Key_Tab);
      if (window.focusWidget() == start) break;
    }
    return names;
  }
};

// The grid opens in its first field; Tab goes row by row, left to right, past the hidden
// field, the buttons last; the later captions on A take a letter of their own, or none.
TEST_F(KeyboardOrder, AGridDialogWalksItsLayout) {
  GridDialog d;
  Show(d);
  EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("EAlgus"));
  EXPECT_EQ(TabWalk(d), QStringList({"EAlgus", "ELopp", "CBLiik", "ENote", "BtnOK", "BtnCancel"}));
  EXPECT_EQ(d.Tasuliik->text(), QStringLiteral("&Tasuliik"));
  EXPECT_EQ(d.Ala->text(), QStringLiteral("Ala"));
  EXPECT_EQ(d.BtnOK->text(), QStringLiteral("&OK"));
  EXPECT_EQ(d.BtnCancel->text(), QStringLiteral("T&ühista"));
  EXPECT_EQ(test::KeyboardFaults(d).join(u'\n').toStdString(), "");
  // A control shown later is walked in its place; one disabled is passed.
  d.findChild<QLineEdit*>(QStringLiteral("EPeidus"))->show();
  d.findChild<QLineEdit*>(QStringLiteral("ELopp"))->setEnabled(false);
  EXPECT_EQ(TabWalk(d), QStringList({"EAlgus", "EPeidus", "CBLiik", "ENote", "BtnOK", "BtnCancel"}));
}

// Controls placed by hand (no layout) are walked by their places: rows top to bottom, left
// to right within a row, as the margins around a page's picture.
TEST_F(KeyboardOrder, HandPlacedControlsByTheirPlaces) {
  QWidget box;
  box.resize(300, 200);
  const struct {
    const char* name;
    QRect place;
  } sides[] = {{"Vasak", {10, 80, 50, 20}},
               {"Alumine", {120, 150, 50, 20}},
               {"Parem", {230, 82, 50, 20}},
               {"Ulemine", {120, 10, 50, 20}}};
  for (const auto& side : sides) Named(new QSpinBox(&box), side.name)->setGeometry(side.place);
  QStringList names;
  for (const QWidget* w : TabStops(&box)) names << w->objectName();
  EXPECT_EQ(names, QStringList({"Ulemine", "Vasak", "Parem", "Alumine"}));
}

// A step dialog opens each page with the focus in its field; "<< Tagasi" is a stop where it
// shows; the pages may share a letter.
TEST_F(KeyboardOrder, EachPageOpensInItsFirstField) {
  TwoPages d;
  Show(d);
  EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("EEsimene"));
  EXPECT_EQ(TabWalk(d), QStringList({"EEsimene", "BtnOK", "BtnCancel"}));
  d.BtnOK->setFocus();
  QTest::keyClick(d.BtnOK, Qt::Key_Space);
  EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("ETeine"));
  EXPECT_EQ(TabWalk(d), QStringList({"ETeine", "BtnBack", "BtnOK", "BtnCancel"}));
  EXPECT_EQ(test::KeyboardFaults(d).join(u'\n').toStdString(), "");
  QTest::keyClick(d.BtnBack, Qt::Key_Space);
  EXPECT_EQ(d.focusWidget()->objectName(), QStringLiteral("EEsimene"));
}

// A data dialog whose field "&Summa" comes first: "Salvesta" and "Tühista" get letters no
// other caption or Alt+letter command of the window has, and keep them while their actions
// change, until their words change ("Salvesta" had none, and Alt+S went to "Summa").
TEST_F(KeyboardOrder, ButtonsGetLettersOfTheirOwnAndKeepThem) {
  TFBaseDataDlgWnd d(QStringLiteral("TFTestSummaWnd"));
  auto* layout = new QVBoxLayout(d.PnlClient);
  auto* sum = Named(new QLineEdit(d.PnlClient), "ESumma");
  layout->addWidget(TFBaseDlgWnd::FocusLabel(QStringLiteral("&Summa"), sum, d.PnlClient));
  layout->addWidget(sum);
  auto* kind = new QAction(&d);  // a command of the window on Alt+T
  kind->setShortcut(QKeySequence(Qt::ALT | Qt::Key_T));
  d.addAction(kind);
  Show(d);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(d.BtnOK->text(), QStringLiteral("S&alvesta"));
  EXPECT_EQ(d.BtnCancel->text(), QStringLiteral("T&ühista"));
  d.ActOK->setEnabled(false);
  d.ActOK->setEnabled(true);
  EXPECT_EQ(d.BtnOK->text(), QStringLiteral("S&alvesta"));
  d.ActOK->setText(QStringLiteral("OK"));
  EXPECT_EQ(d.BtnOK->text(), QStringLiteral("&OK"));
  EXPECT_EQ(test::KeyboardFaults(d).join(u'\n').toStdString(), "");
  // The letter presses its button.
  int saved = 0;
  QObject::connect(d.ActOK, &QAction::triggered, [&] { ++saved; });
  QTest::keyClick(sum, Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return saved == 1; }, 2000));  // its letter clicks a moment later
}

}  // namespace
}  // namespace qor
