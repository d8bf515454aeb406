#pragma once
// Keys as the desktop sends them to the program: through the window system's queue, aimed at
// the window that has the keyboard in the desktop's view, typed before the program takes the
// first of them, as when they come faster than a window opens.
#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace qor::test {

struct TDesktopKey {
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  QString text;
};

// A key without text (Delete, Escape, the Menu key), or one with modifiers (Alt+J: its
// letter as text).
inline TDesktopKey Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  return {key, mods, text};
}

// The keys of `text` typed: a character its key (a capital with Shift), "\r" Return, "\t" Tab.
inline std::vector<TDesktopKey> Typed(const QString& text) {
  std::vector<TDesktopKey> keys;
  for (const QChar c : text) {
    if (c == u'\r')
      keys.push_back({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
    else if (c == u'\t')
      keys.push_back({Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")});
    else
      keys.push_back({Qt::Key(c.toUpper().unicode()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c)});
  }
  return keys;
}

// Hands `keys` to the window of `widget` as the desktop does, each press and release queued
// at once (the Menu key's request for a context menu before it, as the desktop sends it),
// then lets the program take them: the keys a chooser opened by one of them takes come in
// its own loop. Answers when they are taken, a chooser opened by them closed again.
inline void HandKeys(QWidget& widget, const std::vector<TDesktopKey>& keys) {
  QWindow* window = widget.window()->windowHandle();
  for (const TDesktopKey& k : keys) {
    if (k.key == Qt::Key_Menu)
      QWindowSystemInterface::handleContextMenuEvent(window, false, QPoint(), QPoint(), k.mods);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, QEvent::KeyPress,
                                                                                         k.key, k.mods, k.text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, QEvent::KeyRelease,
                                                                                         k.key, k.mods, k.text);
  }
  // Every key, and the turns of the event loop after which the hand-off gives on the keys
  // it holds.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

}  // namespace qor::test
