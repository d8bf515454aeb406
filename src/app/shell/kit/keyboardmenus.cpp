#include "shell/kit/keyboardmenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTimer>
#include <QToolButton>

namespace qor {

namespace {

// The menu's first item a user can take; nullptr for none.
QAction* FirstItem(const QMenu& menu) {
  for (QAction* a : menu.actions())
    if (a->isVisible() && a->isEnabled() && !a->isSeparator()) return a;
  return nullptr;
}

class TKeyboardMenus final : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (IsShiftF10(*static_cast<QKeyEvent*>(event)) && watched->isWidgetType())
          return AskMenu(static_cast<QWidget*>(watched));
        if (auto* button = qobject_cast<QAbstractButton*>(watched); button && MenuOf(*button))
          if (ButtonMenuKey(*button, *static_cast<QKeyEvent*>(event))) return true;
        // Past the shortcuts, so no caption or menu took the letter. Its widget's (the window
        // gets the key first and hands it to its focused widget).
        if (watched->isWidgetType() && IsAltLetter(*static_cast<QKeyEvent*>(event)) &&
            !TakesAltLetters(static_cast<QWidget*>(watched)))
          return true;
        break;
      case QEvent::Shortcut:
        // A button's own Alt letter presses it at once: Qt's shows the press for a tenth of a
        // second first, in which the keys typed next still reach the button's window, closing
        // as it may be (a question's answer).
        if (auto* button = qobject_cast<QAbstractButton*>(watched);
            button && button->isEnabled() && !static_cast<QShortcutEvent*>(event)->isAmbiguous() &&
            static_cast<QShortcutEvent*>(event)->key() == button->shortcut()) {
          button->click();
          return true;
        }
        break;
      case QEvent::ContextMenu:
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) Arm();
        break;
      case QEvent::Show:
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && armed_) {
          armed_ = false;
          // After the menu's own start, which may set its active item.
          QTimer::singleShot(0, menu, [menu] {
            if (!menu->activeAction()) menu->setActiveAction(FirstItem(*menu));
          });
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static bool IsShiftF10(const QKeyEvent& key) {
#ifdef Q_OS_WIN
    Q_UNUSED(key);
    return false;  // the desktop makes it the Menu key's request itself
#else
    return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
#endif
  }

  // Alt with a printable key of the keyboard's main block (Shift may be held too). Not
  // AltGr's characters, which some desktops send with Ctrl+Alt, nor the number pad's keys,
  // with which a character is typed by its code; on a Mac, Option types characters.
  static bool IsAltLetter(const QKeyEvent& key) {
#ifdef Q_OS_MACOS
    Q_UNUSED(key);
    return false;
#else
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::ShiftModifier;
    const QString text = key.text();
    return mods == Qt::AltModifier && key.key() >= Qt::Key_Space && key.key() < Qt::Key_Escape && !text.isEmpty() &&
           text.at(0).isPrint();
#endif
  }

  // Menus and menu bars, whose items an Alt letter picks, and a shortcut's field (or a
  // widget inside it), which records the keys.
  static bool TakesAltLetters(const QWidget* widget) {
    if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget)) return true;
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
      if (qobject_cast<const QKeySequenceEdit*>(w)) return true;
    return false;
  }

  // The Menu key's request for the focused widget (the first to get the key), at its cursor
  // (a text's caret, a list's current row), as the desktop sends it. The key goes no
  // further.
  static bool AskMenu(QWidget* target) {
    if (QApplication::activePopupWidget() || !target->isEnabled()) return false;  // a menu takes its keys
    const QPoint at = target->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at), Qt::NoModifier);
    QCoreApplication::sendEvent(target, &request);
    return true;
  }

  // The menu of a button: a tool button's own or its action's, a push button's.
  static QMenu* MenuOf(const QAbstractButton& button) {
    if (const auto* tool = qobject_cast<const QToolButton*>(&button))
      return tool->menu() ? tool->menu() : tool->defaultAction() ? tool->defaultAction()->menu() : nullptr;
    if (const auto* push = qobject_cast<const QPushButton*>(&button)) return push->menu();
    return nullptr;
  }

  // A key on a button with a menu: Down or Alt+Down opens the menu, its first item
  // highlighted, as a field's drop-down opens. Return and Enter press a tool button as Space
  // does (a push button takes them itself): one whose click opens its menu opens it, one with
  // a command of its own beside the menu runs that. True for a key taken.
  bool ButtonMenuKey(QAbstractButton& button, const QKeyEvent& key) {
    if (!button.isEnabled() || key.isAutoRepeat()) return false;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    auto* tool = qobject_cast<QToolButton*>(&button);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // The button's own press, which opens the menu: a push button's by Space, Return and
    // Enter, a tool button's without a command of its own by Space.
    if (mods == Qt::NoModifier && (key.key() == Qt::Key_Space || (enter && !tool)) &&
        (!tool || tool->popupMode() == QToolButton::InstantPopup)) {
      Arm();
      return false;
    }
    if (key.key() == Qt::Key_Down && (mods == Qt::NoModifier || mods == Qt::AltModifier)) {
      QPointer<QAbstractButton> at(&button);
      QTimer::singleShot(0, this, [this, at] {
        if (!at || !at->isVisible() || !at->isEnabled()) return;
        Arm();
        if (auto* tool = qobject_cast<QToolButton*>(at.data()))
          tool->showMenu();
        else if (auto* push = qobject_cast<QPushButton*>(at.data()))
          push->showMenu();
      });
      return true;
    }
    if (tool && enter && mods == Qt::NoModifier) {
      if (tool->popupMode() == QToolButton::MenuButtonPopup) {
        tool->click();
      } else {
        QPointer<QToolButton> at(tool);
        QTimer::singleShot(0, this, [this, at] {
          if (!at) return;
          Arm();
          at->showMenu();
        });
      }
      return true;
    }
    return false;
  }

  // The next menu shown is the one the key asked for; a request that opened none is
  // forgotten once the event loop turns.
  void Arm() {
    armed_ = true;
    QTimer::singleShot(0, this, [this] { armed_ = false; });
  }

  bool armed_ = false;
};

}  // namespace

void InstallKeyboardMenus() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QCoreApplication::instance()->installEventFilter(new TKeyboardMenus(QCoreApplication::instance()));
}

}  // namespace qor
