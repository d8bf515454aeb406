/*
 * Drives an open window by simulated keys and returns what is wrong as readable lines; an empty
 * list means no fault was found. KeyboardFaults walks the Tab order forwards and backwards,
 * compares it with the places of the widgets on the screen, then checks the opening focus and the
 * Alt letters, and repeats the walk and the letters for the other pages of each visible tab
 * widget. MenuKeyFaults opens the menus of buttons and lists by keys and watches for the popup
 * with timers, because a menu may block the call that opens it. Both move the real focus, so the
 * window must be shown and have a focus widget before KeyboardFaults; both give the focus back at
 * the end.
 */
#include "shell/keyboardfixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>

namespace qor::test {

namespace {

// Coordinates of the window, so that widgets with different parents can be compared.
QRect PlaceIn(const QWidget* w, const QWidget& window) { return {w->mapTo(&window, QPoint(0, 0)), w->size()}; }

// Heights overlapping by at least half the lower one.
bool OneRow(const QRect& a, const QRect& b) {
  // QRect's bottom is its last pixel row, hence the + 1. Two fields 20 high with tops at 0 and 10
  // overlap by 10 and make one row; with tops at 0 and 15 they overlap by 5 and do not.
  const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
  return overlap > 0 && overlap * 2 >= std::min(a.height(), b.height());
}

// One shared pixel column is enough, unlike the half height that OneRow asks for.
bool OneColumn(const QRect& a, const QRect& b) {
  return std::min(a.right(), b.right()) >= std::max(a.left(), b.left());
}

// The widget as a fault names it: its object name, a button's caption, its label's caption.
QString Name(const QWidget* w) {
  QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
    name += QStringLiteral(" \"%1\"").arg(button->text().remove(u'&'));
  // The label is searched in the widget's own window, and the first one whose buddy it is gives
  // the caption.
  for (const QLabel* label : w->window()->findChildren<QLabel*>())
    if (label->buddy() == w) return name + QStringLiteral(" (%1)").arg(label->text().remove(u'&'));
  return name;
}

// A widget with a focus proxy is left out, since the focus lands on the proxy and never on the
// widget itself.
bool Reachable(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
         !w->size().isEmpty();
}

// Check boxes and radio buttons are buttons to Qt but hold a value, so they count as fields; other
// buttons and tab bars do not. Whatever else takes the focus counts as one.
bool IsField(const QWidget* w) {
  if (qobject_cast<const QTabBar*>(w)) return false;
  if (qobject_cast<const QAbstractButton*>(w))
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
  return true;
}

bool IsTextBox(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }

// The stops Tab (Shift+Tab with `back`) reaches from the window's focus until it comes back.
// A text box that keeps Tab as a character of its text is left by the window's Tab.
QList<QWidget*> Walk(QWidget& window, bool back, qsizetype most, QStringList& faults) {
  // The caller makes sure that something has the focus; the walk starts there and lists that
  // widget first.
  const char* key = back ? "Shift+Tab" : "Tab";
  QWidget* start = window.focusWidget();
  QList<QWidget*> stops{start};
  for (qsizetype i = 0; i <= most; ++i) {
    QWidget* before = window.focusWidget();
    QTest::keyClick(before, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    // The box took the key as text and kept the focus, so the key is sent once more to the window
    // itself, which moves the focus on.
    if (window.focusWidget() == before && IsTextBox(before))
      QTest::keyClick(&window, Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QWidget* now = window.focusWidget();
    // Tested before the "stays on" fault: in a window with a single stop, Tab returns to the start
    // at once, and that is no fault.
    if (now == start) return stops;
    if (!now || now == before) {
      faults << QStringLiteral("%1 stays on %2").arg(QLatin1String(key), Name(before));
      return stops;
    }
    // A hidden stop is reported but the walk goes on, so that one run shows the faults behind it
    // too.
    if (!now->isVisible() || now->visibleRegion().isEmpty() || !now->isEnabled())
      faults << QStringLiteral("%1 stops on the hidden %2").arg(QLatin1String(key), Name(now));
    stops << now;
  }
  // Reached when the focus circles among stops without the start; `most` bounds the loop, which
  // would otherwise not end.
  faults << QStringLiteral("%1 does not come back to %2").arg(QLatin1String(key), Name(start));
  return stops;
}

QString Names(const QList<QWidget*>& widgets) {
  QStringList names;
  for (const QWidget* w : widgets) names << Name(w);
  return names.join(QStringLiteral(", "));
}

// The walk `stops` round from where reading starts: the leftmost stop of the top row.
QList<QWidget*> FromReadingStart(const QList<QWidget*>& stops, const QWidget& window) {
  if (stops.isEmpty()) return stops;
  // The topmost stop only fixes the row. The loop below then looks for the leftmost stop in that
  // row, which may sit a few pixels lower.
  const auto top = std::ranges::min_element(stops, {}, [&](const QWidget* w) { return PlaceIn(w, window).top(); });
  qsizetype first = top - stops.begin();
  for (qsizetype i = 0; i < stops.size(); ++i) {
    const QRect r = PlaceIn(stops[i], window);
    if (OneRow(r, PlaceIn(*top, window)) && r.left() < PlaceIn(stops[first], window).left()) first = i;
  }
  // Turns the circle without changing its order: stops A B C D with `first` 2 become C D A B.
  return stops.mid(first) + stops.first(first);
}

// `focus` is the widget that had the focus when the window opened, not the present one, as the
// walk has moved it. `first` is the field the caller expects, or null for whichever field is read
// first.
void CheckFirstField(QWidget& window, const QWidget* focus, const QWidget* first, const QList<QWidget*>& stops,
                     QStringList& faults) {
  // Without a field: the default button, where the window is read and confirmed.
  const auto* button = qobject_cast<const QPushButton*>(focus);
  if (!first && std::ranges::none_of(stops, IsField) && button && button->isDefault()) return;
  if (!focus || (first && focus != first) || (!first && !IsField(focus))) {
    faults << QStringLiteral("opens with the focus on %1, not on %2")
                  .arg(focus ? Name(focus) : QStringLiteral("nothing"),
                       first ? Name(first) : QStringLiteral("the first field"));
    return;
  }
  // A field named by the caller is right wherever it stands; the places are compared only when
  // none was named.
  if (first) return;
  const QRect f = PlaceIn(focus, window);
  for (const QWidget* s : stops) {
    const QRect r = PlaceIn(s, window);
    // Another field comes earlier when it lies wholly above the focus, in whatever column, or
    // wholly to its left in the same row.
    if (s != focus && IsField(s) && (r.bottom() < f.top() || (OneRow(r, f) && r.right() < f.left())))
      faults << QStringLiteral("opens on %1, after %2").arg(Name(focus), Name(s));
  }
}

// The stops of the window's Tab walk, checked.
QList<QWidget*> CheckWalk(QWidget& window, QStringList& faults) {
  // No walk can have more stops than the window has child widgets, so this number bounds it.
  const qsizetype most = window.findChildren<QWidget*>().size();
  // Once round first: what a stop reached changes is in place (a radio button takes Tab from
  // the others of its group, a list given the focus its current row, which its buttons need).
  QStringList settling;
  // The faults of this first round are dropped; the second round finds again those that last.
  Walk(window, false, most, settling);
  const QList<QWidget*> stops = Walk(window, false, most, faults);
  // Child dialogs and other windows below this one have a Tab order of their own and are skipped.
  for (const QWidget* w : window.findChildren<QWidget*>())
    if (w->window() == &window && Reachable(w) && !stops.contains(w))
      faults << QStringLiteral("Tab never reaches %1").arg(Name(w));
  QList<QWidget*> back = Walk(window, true, most, faults);
  // Both walks begin with the same widget, so only the rest is turned round: Tab gives A B C,
  // Shift+Tab gives A C B, and reversing after A makes them equal.
  std::reverse(back.begin() + 1, back.end());
  if (back != stops) faults << QStringLiteral("Shift+Tab walks %1; Tab walks %2").arg(Names(back), Names(stops));
  const QList<QWidget*> read = FromReadingStart(stops, window);
  // Each stop is compared with all later ones, not just the next, so a field visited much too late
  // is found as well.
  for (qsizetype i = 0; i < read.size(); ++i)
    for (qsizetype j = i + 1; j < read.size(); ++j) {
      const QRect a = PlaceIn(read[i], window), b = PlaceIn(read[j], window);
      const bool left = OneRow(a, b) && b.right() < a.left();
      // Only within a column: going down the left column and then up to the top of the right one
      // is a proper order.
      const bool above = !OneRow(a, b) && OneColumn(a, b) && b.bottom() < a.top();
      if (left || above)
        faults << QStringLiteral("Tab goes from %1 to %2, %3 it")
                      .arg(Name(read[i]), Name(read[j]), left ? QStringLiteral("left of") : QStringLiteral("above"));
    }
  return stops;
}

// The captions of `window` that show now (`now`), or that show with one page or another of
// its stacks (every caption but those hidden on purpose), each with its widget.
QList<std::pair<QWidget*, QString>> Captions(QWidget& window, bool now) {
  // For every page, a widget counts as hidden only if it or a parent was hidden explicitly. Pages
  // directly in a QStackedWidget are excepted, since the stack hides all but the current one
  // itself; a QTabWidget keeps its pages in such a stack too.
  const auto shows = [&](const QWidget* w) {
    if (now) return w->isVisible();
    for (const QWidget* p = w; p && p != &window; p = p->parentWidget())
      if (p->isHidden() && p->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
          !qobject_cast<const QStackedWidget*>(p->parentWidget()))
        return false;
    return true;
  };
  QList<std::pair<QWidget*, QString>> captions;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !shows(w)) continue;
    // A tab bar gives one caption for each visible tab, all paired with the bar.
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i)) captions.append({w, bar->tabText(i)});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      // Without a buddy a label has nowhere to send the focus, so its caption claims no letter.
      if (label->buddy()) captions.append({w, label->text()});
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      captions.append({w, group->title()});
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      captions.append({w, button->text()});
    }
  }
  return captions;
}

void CheckAltLetters(QWidget& window, QStringList& faults) {
  // Captions by their shortcut: "&Save" and "&Stop" both fall under Alt+S and are reported
  // together.
  QMap<QString, QStringList> shared;
  for (const auto& [w, text] : Captions(window, true))
    if (const QKeySequence letter = QKeySequence::mnemonic(text); !letter.isEmpty()) shared[letter.toString()] << text;
  for (auto it = shared.cbegin(); it != shared.cend(); ++it)
    if (it.value().size() > 1) faults << QStringLiteral("%1: %2").arg(it.key(), it.value().join(QStringLiteral(" | ")));
  // A push button (it shows with every page) without a letter while a letter of its caption
  // is free on every page.
  QSet<QChar> used;
  // Letters of pages not shown now count as used, so a letter reported as free does not clash once
  // another page is opened.
  for (const auto& [w, text] : Captions(window, false))
    if (const QKeySequence letter = QKeySequence::mnemonic(text); !letter.isEmpty())
      used << QChar(letter[0].key()).toLower();
  for (const auto& [w, text] : Captions(window, true)) {
    if (!qobject_cast<QPushButton*>(w) || !QKeySequence::mnemonic(text).isEmpty()) continue;
    // Only the first free letter is named. A button whose letters are all in use passes without a
    // fault.
    for (const QChar c : text)
      if (c.isLetter() && !used.contains(c.toLower())) {
        faults << QStringLiteral("%1 has no Alt letter, though \"%2\" is free").arg(Name(w), c.toLower());
        break;
      }
  }
}

// The menu `ask` opens (while that menu may run a loop of its own): its name and whether
// its first item a user can take is highlighted; the menu is closed again. Empty when no
// menu opens within a few turns of the event loop.
struct TOpenedMenu {
  QPointer<QMenu> Menu;
  bool FirstHighlighted = false;
};
// `ask` may not return until its menu is closed, so the watching is done by timers that run inside
// the menu's own loop as well. The menu has to be closed from there, or `ask` would never come
// back.
TOpenedMenu MenuOpenedBy(const std::function<void()>& ask) {
  auto opened = std::make_shared<TOpenedMenu>();
  auto done = std::make_shared<bool>(false);
  // The state is shared with the timers, which may fire after this function has returned. The
  // function holds only a weak pointer to itself, since a strong one would keep it alive for good;
  // each pending timer holds the strong one.
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [opened, done, weak = std::weak_ptr(poll)](int turns) {
    auto self = weak.lock();
    if (!self || *done) return;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu && menu->isVisible()) {
      // After the menu's own start, which sets its highlighted item.
      QTimer::singleShot(20, menu, [opened, done, menu] {
        // The first item that is visible, enabled and no separator. A menu without such an item
        // counts as not highlighted.
        QAction* first = nullptr;
        for (QAction* a : menu->actions())
          if (!first && a->isVisible() && a->isEnabled() && !a->isSeparator()) first = a;
        opened->Menu = menu;
        opened->FirstHighlighted = first && menu->activeAction() == first;
        *done = true;
        menu->close();
      });
      return;
    }
    // With 5 ms between the turns this gives up after about 155 ms.
    if (turns > 30) {  // a menu opens at once, or within a turn of the event loop
      *done = true;
      return;
    }
    QTimer::singleShot(5, [self, turns] { (*self)(turns + 1); });
  };
  // Started before `ask`, because no line after a blocking `ask` would run while the menu is open.
  QTimer::singleShot(0, [poll] { (*poll)(0); });
  ask();
  // A menu that never opened leaves the answer empty, which the caller reports.
  static_cast<void>(QTest::qWaitFor([&] { return *done; }, 3000));
  *done = true;
  // Lets the closing of the menu finish before the caller sends its next key.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  return *opened;
}

QMenu* MenuOfButton(const QAbstractButton* button) {
  // The tool button's own menu goes before that of its default action; null means the button has
  // no menu.
  if (const auto* tool = qobject_cast<const QToolButton*>(button))
    return tool->menu() ? tool->menu() : tool->defaultAction() ? tool->defaultAction()->menu() : nullptr;
  if (const auto* push = qobject_cast<const QPushButton*>(button)) return push->menu();
  return nullptr;
}

// A button whose click opens its menu: no command of its own beside it.
bool OpensByClick(const QAbstractButton* button) {
  // In the other popup modes a plain click runs the button's command. A push button is asked about
  // only once it is known to have a menu, which its click opens.
  if (const auto* tool = qobject_cast<const QToolButton*>(button))
    return tool->popupMode() == QToolButton::InstantPopup;
  return qobject_cast<const QPushButton*>(button) != nullptr;
}

}  // namespace

QStringList MenuKeyFaults(QWidget& window) {
  QStringList faults;
  QWidget* opened = window.focusWidget();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    QMenu* menu = MenuOfButton(button);
    if (!menu || button->window() != &window || !button->isVisible() || !button->isEnabled()) continue;
    // Keys are not tried on a button the user can't get to by Tab; the one fault stands for them.
    if (!Reachable(button)) {
      faults << QStringLiteral("Tab does not reach %1, which has a menu").arg(Name(button));
      continue;
    }
    // `always` marks the keys that must open the menu of any button. Space and Return press the
    // button, so they are expected to open it only where a click does.
    struct {
      const char* name;
      int key;
      Qt::KeyboardModifiers modifiers;
      bool always;
    } const keys[] = {{"Down", Qt::Key_Down, Qt::NoModifier, true},
                      {"Alt+Down", Qt::Key_Down, Qt::AltModifier, true},
                      {"Space", Qt::Key_Space, Qt::NoModifier, false},
                      {"Return", Qt::Key_Return, Qt::NoModifier, false}};
    for (const auto& k : keys) {
      if (!k.always && !OpensByClick(button)) continue;
      // Set again for each key, as the menu opened by the key before may have moved the focus.
      button->setFocus(Qt::TabFocusReason);
      const TOpenedMenu got = MenuOpenedBy([&] {
        QTest::keyPress(button, static_cast<Qt::Key>(k.key), k.modifiers);
        QTest::keyRelease(button, static_cast<Qt::Key>(k.key), k.modifiers);
      });
      if (got.Menu != menu)
        faults << QStringLiteral("%1 on %2 opens %3")
                      .arg(QLatin1String(k.name), Name(button),
                           got.Menu ? QStringLiteral("another menu") : QStringLiteral("no menu"));
      else if (!got.FirstHighlighted)
        faults << QStringLiteral("%1 on %2 opens its menu without its first item highlighted")
                      .arg(QLatin1String(k.name), Name(button));
    }
  }
  // A right click is tried first, to learn whether the list has a menu at all; only then must the
  // Menu key and Shift+F10 open one too. Headers are item views as well and are left out.
  for (QAbstractItemView* list : window.findChildren<QAbstractItemView*>()) {
    if (list->window() != &window || !Reachable(list) || qobject_cast<QHeaderView*>(list)) continue;
    QWidget* viewport = list->viewport();
    const QRect row = list->visualRect(list->currentIndex());
    // Without a current row the click goes to the middle of the viewport.
    const QPoint at = row.isValid() ? row.center() : viewport->rect().center();
    const TOpenedMenu byMouse = MenuOpenedBy([&] {
      QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
      QApplication::sendEvent(viewport, &click);
    });
    if (!byMouse.Menu) continue;
    list->setFocus(Qt::TabFocusReason);
    const TOpenedMenu byMenuKey = MenuOpenedBy([&] {
      // The Menu key's event goes to the list itself and at its caret, where the mouse click went
      // to the viewport.
      const QPoint caret = list->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QContextMenuEvent key(QContextMenuEvent::Keyboard, caret, list->mapToGlobal(caret));
      QApplication::sendEvent(list, &key);
    });
    if (!byMenuKey.Menu) faults << QStringLiteral("the Menu key on %1 opens no menu").arg(Name(list));
    list->setFocus(Qt::TabFocusReason);
    const TOpenedMenu byShiftF10 = MenuOpenedBy([&] { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); });
    if (!byShiftF10.Menu) faults << QStringLiteral("Shift+F10 on %1 opens no menu").arg(Name(list));
  }
  if (opened && opened->isVisible()) opened->setFocus(Qt::TabFocusReason);
  return faults;
}

QStringList KeyboardFaults(QWidget& window, const QWidget* first) {
  QStringList faults;
  // Kept before the walks move the focus: the first-field check needs it, and it gets the focus
  // back at the end.
  QWidget* opened = window.focusWidget();
  if (!opened) return {QStringLiteral("opens with the focus on nothing")};
  const QList<QWidget*> stops = CheckWalk(window, faults);
  CheckFirstField(window, opened, first, stops, faults);
  CheckAltLetters(window, faults);
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
    if (tabs->window() != &window || !tabs->isVisible()) continue;
    const int shown = tabs->currentIndex();
    for (int i = 0; i < tabs->count(); ++i) {
      // The page shown at the start was checked with the whole window above.
      if (i == shown || !tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      // The widget focused before may have gone with the old page; the tab bar is there on every
      // page and gives the walk a definite start.
      tabs->tabBar()->setFocus(Qt::TabFocusReason);
      QStringList page;
      CheckWalk(window, page);
      CheckAltLetters(window, page);
      // The tab's caption goes in front, so that the fault tells on which page it was found.
      for (const QString& fault : page) faults << tabs->tabText(i).remove(u'&') + QStringLiteral(": ") + fault;
    }
    tabs->setCurrentIndex(shown);
  }
  if (opened && opened->isVisible()) opened->setFocus(Qt::TabFocusReason);
  faults.removeDuplicates();
  return faults;
}

}  // namespace qor::test
