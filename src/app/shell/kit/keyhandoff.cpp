#include "shell/kit/keyhandoff.h"

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qwindowsysteminterface_p.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <vector>

namespace qor {

namespace {

using TSystemEvents = QWindowSystemInterfacePrivate;

// A key as the window system gave it (or as a field opened a chooser with it), to be given on.
struct TKeptKey {
  QPointer<QWindow> window;   // the window it was aimed at
  bool aimedAtFocus = false;  // the window system named none: the focus window's
  bool opening = false;       // the key a field opened a chooser with (TChooserKeys)
  bool menuRequest = false;   // the Menu key's request for a context menu
  quint64 hold = 0;           // with `opening`: its hold
  unsigned long time = 0;
  QEvent::Type type = QEvent::KeyPress;
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode = 0;
  quint32 virtualKey = 0;
  quint32 nativeModifiers = 0;
  QString text;
  bool autoRepeat = false;
  ushort count = 1;
};

// A field's hold of the keys typed while its chooser opens (TChooserKeys).
struct THold {
  quint64 id = 0;
  QPointer<QWindow> field;    // the field's window
  QPointer<QWindow> chooser;  // the modal window that got the keys, once it has
  bool given = false;         // the held keys went on
};

QWindow* TopOf(QWindow* w) {
  while (w && w->parent()) w = w->parent();
  return w;
}

// The window `w` is part of: its top-level window, or the one that stands over a tool window
// or a pop-up of it, up to a modal window or one that stands over none.
QWindow* RootOf(QWindow* w) {
  w = TopOf(w);
  while (w && !w->isModal() && w->transientParent()) w = TopOf(w->transientParent());
  return w;
}

// Whether `w` belongs to `root`: is it, or stands over it through transient parents.
bool InFamily(QWindow* w, const QWindow* root) {
  for (w = TopOf(w); w && root; w = TopOf(w->transientParent()))
    if (w == root) return true;
  return false;
}

QWindow* BlockerOf(QWindow* w) {
  QWindow* blocker = nullptr;
  if (w && QGuiApplicationPrivate::instance()->isWindowBlocked(TopOf(w), &blocker)) return blocker;
  return nullptr;
}

// A window that takes the keyboard: no menu, combo box list or tool tip, which Qt keeps apart.
bool TakesKeys(const QWindow* w) {
  const Qt::WindowType type = w->type();
  return type != Qt::Popup && type != Qt::ToolTip && !w->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// The shown window that stands over `w` to take its keys (a list's search pop-up over its
// dialog), the innermost; `w` when none does.
QWindow* InnermostOf(QWindow* w) {
  for (bool deeper = true; deeper;) {
    deeper = false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      QWindow* over = *it;
      if (over->transientParent() != w || !over->isVisible() || !TakesKeys(over)) continue;
      w = over;
      deeper = true;
      break;
    }
  }
  return w;
}

// Whether the focused field of `w` takes a typed search or name: a text field that can be
// typed into, or a list (which searches by what is typed). Another (a reference field of an
// editor, a button) takes no key meant for a chooser's search.
bool TakesText(const QWindow* w) {
  QObject* focus = w->focusObject();
  if (auto* field = qobject_cast<QLineEdit*>(focus)) return !field->isReadOnly();
  return qobject_cast<QAbstractItemView*>(focus) != nullptr;
}

bool IsQuestion(const QWindow* w) {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowHandle() == w) return qobject_cast<QMessageBox*>(widget) != nullptr;
  return false;
}

bool TypesText(const QKeyEvent& key) {
  const QString text = key.text();
  return !text.isEmpty() && text.at(0) != u' ' && text.at(0).isPrint() &&
         !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

class TKeyHandoff final : public QObject, public QWindowSystemEventHandler {
 public:
  using QObject::QObject;
  ~TKeyHandoff() override { instance = nullptr; }

  static TKeyHandoff* instance;

  bool sendEvent(TSystemEvents::WindowSystemEvent* e) override {
    if (e->type == TSystemEvents::ActivatedWindow)
      NoteActivation(static_cast<TSystemEvents::ActivatedWindowEvent*>(e)->activated);
    else if (e->type == TSystemEvents::Key && Keep(*static_cast<TSystemEvents::KeyEvent*>(e)))
      return true;
    else if (e->type == TSystemEvents::ContextMenu && Keep(*static_cast<TSystemEvents::ContextMenuEvent*>(e)))
      return true;
    // A field's chooser has shown (its first events come): its keys once it has had its turn.
    if (!scheduled_ && !kept_.empty() && Waiting() && ChooserOf(*Waiting())) Schedule();
    return QWindowSystemEventHandler::sendEvent(e);
  }

  quint64 Hold(QWidget& field, const QKeyEvent& opening) {
    THold hold{++lastHold_, field.window()->windowHandle(), nullptr, false};
    holds_.push_back(hold);
    if (TypesText(opening)) {
      TKeptKey key = FromEvent(opening);
      key.opening = true;
      key.hold = hold.id;
      // Keys still kept were typed after it (it came with an earlier hand-off).
      kept_.push_front(key);
    }
    Schedule();
    return hold.id;
  }

  void EndHold(quint64 id) {
    for (auto it = holds_.begin(); it != holds_.end(); ++it) {
      if (it->id != id) continue;
      if (!it->given)  // no chooser came: the key that was to open it goes nowhere
        for (auto key = kept_.begin(); key != kept_.end(); ++key)
          if (key->opening && key->hold == id) {
            kept_.erase(key);
            break;
          }
      holds_.erase(it);
      break;
    }
    if (!kept_.empty()) Schedule();
  }

 private:
  // The window system gave `w` the keyboard.
  void NoteActivation(QWindow* w) {
    QWindow* top = TopOf(w);
    if (!top || !TakesKeys(top)) return;
    keysAt_ = top;
    Took(top);
  }

  // Whether the key goes through the hand-off (kept, answered for Qt as delivered).
  bool Keep(TSystemEvents::KeyEvent& e) {
    if (!Keeps(e.window, e.nullWindow())) return false;
    TKeptKey key;
    key.window = e.window;
    key.aimedAtFocus = e.nullWindow();
    key.time = e.timestamp;
    key.type = e.keyType;
    key.key = e.key;
    key.modifiers = e.modifiers;
    key.scanCode = e.nativeScanCode;
    key.virtualKey = e.nativeVirtualKey;
    key.nativeModifiers = e.nativeModifiers;
    key.text = e.unicode;
    key.autoRepeat = e.repeat;
    key.count = e.repeatCount;
    Kept(key);
    e.eventAccepted = true;
    return true;
  }

  // The Menu key's request for a context menu, which the window system sends before the key.
  bool Keep(TSystemEvents::ContextMenuEvent& e) {
    if (e.mouseTriggered || !Keeps(e.window, false)) return false;
    TKeptKey key;
    key.window = e.window;
    key.menuRequest = true;
    key.modifiers = e.modifiers;
    Kept(key);
    return true;
  }

  bool Keeps(QWindow* aimed, bool aimedAtFocus) {
    if (!kept_.empty()) return true;                      // after the keys kept before it
    if (QApplication::activePopupWidget()) return false;  // a menu takes its keys
    return Waiting() || Astray(aimed, aimedAtFocus);
  }

  void Kept(const TKeptKey& key) {
    kept_.push_back(key);
    Schedule();
  }

  // A key aimed where the window system still sends keys but the program no longer takes
  // them: at a window a modal window blocks, that modal window not yet given the keyboard;
  // at a window closed (or gone) since; at a window while the active one has closed.
  bool Astray(QWindow* w, bool aimedAtFocus) const {
    if (!w) {
      if (!aimedAtFocus) return left_.window.isNull() && left_.back;  // the window that just closed is gone
      w = QGuiApplication::focusWindow();
      if (!w) return false;
    }
    if (QWindow* blocker = BlockerOf(w)) return !InFamily(keysAt_, blocker);
    if (!TopOf(w)->isVisible()) return true;
    const QWindow* focus = QGuiApplication::focusWindow();
    return !focus || !focus->isVisible();
  }

  THold* Waiting() {
    for (THold& hold : holds_)
      if (!hold.given) return &hold;
    return nullptr;
  }

  // The modal window over the field's window: its chooser (or a question).
  static QWindow* ChooserOf(const THold& hold) { return BlockerOf(hold.field); }

  void Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Flush(); }, Qt::QueuedConnection);
  }

  // Gives the kept keys on: after one more turn of the event loop, so that what a modal
  // window that just opened posted at its show (its first search, its focus) comes first.
  void Flush() {
    scheduled_ = false;
    THold* waiting = Waiting();
    if (waiting && !ChooserOf(*waiting)) {  // its chooser has not opened yet
      turned_ = false;
      return;
    }
    if (!turned_) {
      turned_ = true;
      Schedule();
      return;
    }
    turned_ = false;
    for (THold& hold : holds_)
      if (!hold.given) {
        hold.chooser = ChooserOf(hold);
        hold.given = true;
      }
    // A key given may open a window of its own (a chooser), whose loop gives the keys after
    // it; one that closes a modal window (a question's answer) leaves the keys after it to
    // the code that asked, once it has gone on.
    while (!kept_.empty()) {
      const TKeptKey key = kept_.front();
      kept_.pop_front();
      const QWindow* modal = QGuiApplication::modalWindow();
      if (!kept_.empty()) Schedule();
      Give(key);
      if (QGuiApplication::modalWindow() != modal) return;
    }
  }

  void Give(const TKeptKey& key) {
    QWindow* to = ReceiverOf(key);
    if (!to) return;
    Lend(RootOf(to));
    if (key.menuRequest) {
      TSystemEvents::ContextMenuEvent event(to, false, QPoint(), QPoint(), key.modifiers);
      QGuiApplicationPrivate::processWindowSystemEvent(&event);
      return;
    }
    TSystemEvents::KeyEvent event(to, key.time, key.type, key.key, key.modifiers, key.scanCode, key.virtualKey,
                                  key.nativeModifiers, key.text, key.autoRepeat, key.count);
    QGuiApplicationPrivate::processWindowSystemEvent(&event);
  }

  // Where the keyboard is going for `key`; nullptr for nowhere.
  QWindow* ReceiverOf(const TKeptKey& key) const {
    if (key.opening) {
      for (const THold& hold : holds_)
        if (hold.id == key.hold && hold.chooser && !IsQuestion(hold.chooser))
          if (QWindow* to = Resolve(hold.chooser); to && TakesText(to)) return to;
      return nullptr;
    }
    if (key.aimedAtFocus) return Resolve(QGuiApplication::focusWindow());
    if (!key.window) return left_.window.isNull() ? Resolve(left_.back) : nullptr;  // its window is gone
    return Resolve(key.window);
  }

  // `w` when it takes keys now; else the modal window that blocks it, or for a closed one
  // the window that gets the keyboard back, as far as one takes them (a search pop-up open
  // over it included).
  QWindow* Resolve(QWindow* w) const {
    for (int depth = 0; w && depth < 8; ++depth) {
      if (QWindow* blocker = BlockerOf(w)) {
        w = InnermostOf(blocker);
        continue;
      }
      if (TopOf(w)->isVisible()) return depth == 0 ? w : InnermostOf(TopOf(w));
      w = BackOf(TopOf(w));
    }
    return nullptr;
  }

  // The window that gets the keyboard back from `top` when it closes: the one it stands
  // over, else the one it took the keyboard from.
  QWindow* BackOf(QWindow* top) const {
    if (QWindow* over = TopOf(top->transientParent())) return over;
    for (const auto& [window, back] : backOf_)
      if (window == top) return back;
    return nullptr;
  }

  // Makes `root` the active window ahead of the window system, unless the active window is
  // part of it.
  void Lend(QWindow* root) {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!root || (focus && focus->isVisible() && InFamily(focus, root))) return;
    Took(root);
    Activate(root);
  }

  // `top` takes the keyboard from the active window: noted as the window it goes back to,
  // and watched for closing.
  void Took(QWindow* top) {
    QWindow* from = TopOf(QGuiApplication::focusWindow());
    std::erase_if(backOf_, [top](const auto& entry) { return !entry.first || entry.first == top; });
    if (from && from != top && from->isVisible() && !InFamily(from, top)) backOf_.emplace_back(top, from);
    if (top->property(kWatched).toBool()) return;
    top->setProperty(kWatched, true);
    connect(top, &QWindow::visibleChanged, this, [this, window = QPointer<QWindow>(top)](bool visible) {
      if (!visible && window) Left(window);
    });
  }

  // `top` closed: while it was the active window, the keyboard goes back at once.
  void Left(QWindow* top) {
    left_ = {top, BackOf(top)};
    QMetaObject::invokeMethod(
        this,
        [this, window = QPointer<QWindow>(top), back = left_.back] {
          const QWindow* focus = QGuiApplication::focusWindow();
          if ((focus && focus != window && focus->isVisible()) || (window && window->isVisible())) return;
          // To the window over it that takes the keys, should one have opened meanwhile (a
          // new search pop-up in place of the closed one).
          if (QWindow* to = Resolve(back)) {
            to = InnermostOf(TopOf(to));
            Took(to);
            Activate(to);
            to->requestActivate();  // the window system's keyboard too
          }
        },
        Qt::QueuedConnection);
  }

  static void Activate(QWindow* w) {
    TSystemEvents::ActivatedWindowEvent event(w, Qt::ActiveWindowFocusReason);
    QGuiApplicationPrivate::processWindowSystemEvent(&event);
  }

  static TKeptKey FromEvent(const QKeyEvent& e) {
    TKeptKey key;
    key.time = e.timestamp();
    key.type = e.type();
    key.key = e.key();
    key.modifiers = e.modifiers();
    key.scanCode = e.nativeScanCode();
    key.virtualKey = e.nativeVirtualKey();
    key.nativeModifiers = e.nativeModifiers();
    key.text = e.text();
    key.autoRepeat = e.isAutoRepeat();
    key.count = static_cast<ushort>(e.count());
    return key;
  }

  static constexpr const char* kWatched = "qorKeysWatched";

  std::deque<TKeptKey> kept_;
  std::vector<THold> holds_;
  quint64 lastHold_ = 0;
  QPointer<QWindow> keysAt_;  // the window the window system last gave the keyboard
  // Each window that took the keyboard, with the window it took it from.
  std::vector<std::pair<QPointer<QWindow>, QPointer<QWindow>>> backOf_;
  struct {
    QPointer<QWindow> window;  // the window that closed last
    QPointer<QWindow> back;    // the window that gets the keyboard back from it
  } left_;
  bool scheduled_ = false;
  bool turned_ = false;
};

TKeyHandoff* TKeyHandoff::instance = nullptr;

}  // namespace

void InstallKeyHandoff() {
  if (TKeyHandoff::instance) return;
  // Parented to the application, which outlives every window: removed from Qt as it goes.
  auto* handoff = new TKeyHandoff(QCoreApplication::instance());
  QWindowSystemInterfacePrivate::installWindowSystemEventHandler(handoff);
  // Qt takes one handler: with another's in place the keys go as Qt gives them.
  if (QWindowSystemInterfacePrivate::eventHandler != handoff) {
    delete handoff;
    return;
  }
  TKeyHandoff::instance = handoff;
}

TChooserKeys::TChooserKeys(QWidget& field, const QKeyEvent& opening) {
  if (TKeyHandoff::instance && field.window()->windowHandle()) id_ = TKeyHandoff::instance->Hold(field, opening);
}

TChooserKeys::~TChooserKeys() {
  if (id_ && TKeyHandoff::instance) TKeyHandoff::instance->EndHold(id_);
}

}  // namespace qor
