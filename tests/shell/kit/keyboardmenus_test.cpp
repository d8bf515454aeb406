// Menus by keyboard: a menu asked for by the Menu key or Shift+F10 opens with its first item
// a user can take highlighted, so that Return takes it; one asked for by the mouse opens
// with none. The program's own menus and Qt's edit menus alike. An Alt letter that no
// caption takes types nothing.
#include "shell/kit/keyboardmenus.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "shell/edits/boedit.h"
#include "shell/edits/hotkeyedit.h"
#include "shell/shellfixture.h"

namespace qor {
namespace {

class KeyboardMenus : public test::WindowTest {
 protected:
  enum class By { MenuKey, ShiftF10, Mouse };

  // Asks `w` for its menu `by` a key or the mouse; `step` runs on the menu once it is open
  // (and its first turn of the event loop has passed), while the menu runs.
  static void AskMenu(QWidget* w, By by, const std::function<void(QMenu&)>& step) {
    auto done = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [done, step, weak = std::weak_ptr(poll)] {
      auto self = weak.lock();
      if (!self || *done) return;
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
        QTimer::singleShot(10, menu, [done, step, menu] {
          *done = true;
          step(*menu);
        });
        return;
      }
      QTimer::singleShot(5, [self] { (*self)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
    w->setFocus();
    const QPoint at = w->rect().center();
    if (by == By::ShiftF10) {
      QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier);
    } else if (by == By::Mouse) {  // a click goes to a list's rows, not to its frame
      auto* area = qobject_cast<QAbstractScrollArea*>(w);
      QWidget* clicked = area ? area->viewport() : w;
      QContextMenuEvent request(QContextMenuEvent::Mouse, clicked->rect().center(),
                                clicked->mapToGlobal(clicked->rect().center()));
      QApplication::sendEvent(clicked, &request);
    } else {
      QContextMenuEvent request(QContextMenuEvent::Keyboard, at, w->mapToGlobal(at));
      QApplication::sendEvent(w, &request);
    }
    const bool opened = QTest::qWaitFor([&] { return *done; }, 5000);
    *done = true;  // a menu that never opened is no longer waited for
    ASSERT_TRUE(opened);
  }
  static QString Highlighted(const QMenu& menu) {
    return menu.activeAction() ? menu.activeAction()->text() : QStringLiteral("(none)");
  }
  static QString FirstEnabled(const QMenu& menu) {
    for (const QAction* a : menu.actions())
      if (a->isVisible() && a->isEnabled() && !a->isSeparator()) return a->text();
    return QStringLiteral("(none)");
  }
};

TEST_F(KeyboardMenus, TheFirstItemIsHighlightedWhenAKeyOpensTheMenu) {
  QDialog d;
  auto* layout = new QVBoxLayout(&d);
  auto* list = new QTreeWidget(&d);
  list->setHeaderLabels({QStringLiteral("Nimi")});
  new QTreeWidgetItem(list, {QStringLiteral("Mari")});
  list->setCurrentItem(list->topLevelItem(0));
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QMenu menu(list);
  menu.addAction(QStringLiteral("Muuda"))->setEnabled(false);  // the program's menus start so at times
  menu.addSeparator();
  menu.addAction(QStringLiteral("Lisa"));
  menu.addAction(QStringLiteral("Kustuta"));
  QStringList taken;
  QObject::connect(&menu, &QMenu::triggered, [&](QAction* a) { taken << a->text(); });
  QObject::connect(list, &QWidget::customContextMenuRequested,
                   [&](const QPoint& at) { menu.exec(list->viewport()->mapToGlobal(at)); });
  auto* edit = new QLineEdit(QStringLiteral("Mari"), &d);
  auto* spin = new QSpinBox(&d);
  layout->addWidget(list);
  layout->addWidget(edit);
  layout->addWidget(spin);
  d.show();
  QCoreApplication::processEvents();

  const struct {
    const char* what;
    QWidget* widget;
    By by;
    bool highlighted;
  } cases[] = {
      {"a list's own menu by the Menu key", list, By::MenuKey, true},
      {"a list's own menu by Shift+F10", list, By::ShiftF10, true},
      {"a list's own menu by the mouse", list, By::Mouse, false},
      {"a text field's edit menu by the Menu key", edit, By::MenuKey, true},
      {"a text field's edit menu by Shift+F10", edit, By::ShiftF10, true},
      {"a spin box's menu by Shift+F10", spin, By::ShiftF10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString highlighted, first;
    AskMenu(c.widget, c.by, [&](QMenu& m) {
      highlighted = Highlighted(m);
      first = FirstEnabled(m);
      QTest::keyClick(&m, m.activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    });
    EXPECT_EQ(highlighted, c.highlighted ? first : QStringLiteral("(none)"));
    EXPECT_NE(first, QStringLiteral("(none)"));
    QCoreApplication::processEvents();
  }
  // Return took the highlighted item of the list's menu, the first a user can take.
  EXPECT_EQ(taken, QStringList({"Lisa", "Lisa"}));
}

// An Alt letter (with Shift too) that no caption of the window has types nothing into the
// focused field, opens no reference field's picker and moves no list's row; a caption's Alt
// letter still takes the focus to its field, and a shortcut field records the keys.
TEST_F(KeyboardMenus, AnAltLetterNoCaptionHasTypesNothing) {
  QDialog d;
  auto* form = new QFormLayout(&d);
  auto* name = new QLineEdit(QStringLiteral("Liis"), &d);
  auto* note = new QLineEdit(QStringLiteral("Ab"), &d);
  auto* hours = new QSpinBox(&d);
  hours->setValue(5);
  auto* kind = new QComboBox(&d);
  kind->setEditable(true);
  kind->setEditText(QStringLiteral("Ab"));
  auto* text = new QPlainTextEdit(QStringLiteral("Ab"), &d);
  auto* reference = new TBOButtonEdit(1, &d);
  reference->setReadOnly(true);
  reference->setText(QStringLiteral("Kokk"));
  int opened = 0;
  QObject::connect(reference, &TBOButtonEdit::ButtonClicked, [&] { ++opened; });
  auto* list = new QTreeWidget(&d);
  list->setHeaderLabels({QStringLiteral("Nimi")});
  for (const char* person : {"Anu", "Mari", "Liis"}) new QTreeWidgetItem(list, {QString::fromUtf8(person)});
  list->setCurrentItem(list->topLevelItem(0));
  auto* hotKey = new THotKeyEdit(&d);
  form->addRow(QStringLiteral("&Nimi"), name);
  form->addRow(QStringLiteral("&Märkus"), note);
  form->addRow(QStringLiteral("&Tunnid"), hours);
  form->addRow(QStringLiteral("&Liik"), kind);
  form->addRow(QStringLiteral("T&ekst"), text);
  form->addRow(QStringLiteral("&Amet"), reference);
  form->addRow(QStringLiteral("Töötaja&d"), list);
  form->addRow(QStringLiteral("&Kiirklahv"), hotKey);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  const auto shown = [&] {
    return QStringList{name->text(),
                       note->text(),
                       hours->text(),
                       kind->currentText(),
                       text->toPlainText(),
                       reference->text() + u' ' + QString::number(opened),
                       list->currentItem()->text(0),
                       hotKey->keySequence().toString()}
        .join(u'|');
  };

  const struct {
    const char* what;
    QWidget* field;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    QWidget* focus;  // where the focus is after the key
    const char* shown;
  } cases[] = {
      {"Alt+X in a line edit", name, Qt::Key_X, Qt::AltModifier, name, nullptr},
      {"Alt+Shift+X in a line edit", note, Qt::Key_X, Qt::AltModifier | Qt::ShiftModifier, note, nullptr},
      {"Alt+7 in a spin box", hours, Qt::Key_7, Qt::AltModifier, hours, nullptr},
      {"Alt+X in a combo box's edit", kind, Qt::Key_X, Qt::AltModifier, kind, nullptr},
      {"Alt+X in a text box", text, Qt::Key_X, Qt::AltModifier, text, nullptr},
      {"Alt+X in a reference field", reference, Qt::Key_X, Qt::AltModifier, reference, nullptr},
      {"Alt+Space in a reference field", reference, Qt::Key_Space, Qt::AltModifier, reference, nullptr},
      {"Alt+X in a list", list, Qt::Key_X, Qt::AltModifier, list, nullptr},
      {"Alt+M, a caption's letter, in a line edit", name, Qt::Key_M, Qt::AltModifier, note, nullptr},
      {"Alt+X in a shortcut field", hotKey, Qt::Key_X, Qt::AltModifier, hotKey, "Liis|Ab|5|Ab|Ab|Kokk 0|Anu|Alt+X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.field->setFocus();
    QCoreApplication::processEvents();
    const QString was = shown();
    QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c.focus->focusProxy() ? c.focus->focusProxy() : c.focus);
    EXPECT_EQ(shown(), c.shown ? QString::fromUtf8(c.shown) : was);
  }
  // The same fields still take a letter typed without Alt.
  name->setFocus();
  name->end(false);
  QTest::keyClick(name, Qt::Key_X);
  EXPECT_EQ(name->text(), QStringLiteral("Liisx"));
}

}  // namespace
}  // namespace qor
