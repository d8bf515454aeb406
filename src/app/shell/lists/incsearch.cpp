#include "shell/lists/incsearch.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace qor {

QPoint SearchPopupPlace(const QRect& window, const QRect& tree, const QSize& popup, const QRect& screen, bool above) {
  const QPoint belowTree(tree.left(), tree.bottom() + 1);
  if (!above) return belowTree;
  if (const int top = window.top() - popup.height(); !screen.isValid() || top >= screen.top())
    return {tree.left(), top};
  if (const int top = window.bottom() + 1; !screen.isValid() || top + popup.height() <= screen.bottom() + 1)
    return {tree.left(), top};
  return belowTree;
}

TFIncrementalSearchWnd::TFIncrementalSearchWnd(const QString& text, TKeyHandler keyHandler, TCloseCallback onClose,
                                               bool above, QWidget* tree, TChangeCallback onChange)
    : QWidget(tree ? tree->window() : nullptr, Qt::Tool),
      keyHandler_(std::move(keyHandler)),
      onClose_(std::move(onClose)),
      onChange_(std::move(onChange)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Otsi..."));
  setObjectName(QStringLiteral("FIncrementalSearchWnd"));
  resize(298, 40);
  auto* layout = new QHBoxLayout(this);
  EOtsitav = new QLineEdit(this);
  EOtsitav->setObjectName(QStringLiteral("EOtsitav"));
  layout->addWidget(EOtsitav);
  EOtsitav->installEventFilter(this);
  if (tree) {
    const QRect treeRect(tree->mapToGlobal(QPoint(0, 0)), tree->size());
    const QScreen* screen = tree->screen();
    // The pop-up's frame: its client area and the caption the window system adds (67 pixels
    // in all on a usual desktop).
    const QSize frame(width(), std::max(67, frameGeometry().height()));
    move(SearchPopupPlace(tree->window()->frameGeometry(), treeRect, frame,
                          screen ? screen->availableGeometry() : QRect(), above));
  }
  EOtsitav->setText(text);
  EOtsitav->setCursorPosition(static_cast<int>(text.size()));
  connect(EOtsitav, &QLineEdit::textChanged, this, [this](const QString&) { Repeat(); });
  show();
  activateWindow();
  EOtsitav->setFocus();
  Repeat();
}

TFIncrementalSearchWnd::~TFIncrementalSearchWnd() {
  if (!closed_ && onClose_) {
    closed_ = true;
    onClose_(accepted_);
  }
}

void TFIncrementalSearchWnd::Repeat() {
  if (onChange_) onChange_(EOtsitav->text());
}

void TFIncrementalSearchWnd::Disarm() {
  keyHandler_ = nullptr;
  onClose_ = nullptr;
  onChange_ = nullptr;
}

void TFIncrementalSearchWnd::CloseSearch(bool accepted) {
  accepted_ = accepted;
  close();
}

bool TFIncrementalSearchWnd::ListSearchKey(int key, const std::function<void(int)>& move,
                                           const std::function<void()>& findNext) {
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Cancel:
      CloseSearch(false);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      CloseSearch(true);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      move(key == Qt::Key_Up ? -1 : 1);
      return true;
    case Qt::Key_F3:
      findNext();
      return true;
    default:
      return false;
  }
}

QString TFIncrementalSearchWnd::SearchStartText(const QKeyEvent& key) {
  const QString text = key.text();
  if (text.isEmpty() || text.at(0) == u' ' || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return {};
  for (const QChar c : text)
    if (!c.isPrint()) return {};
  return text;
}

bool TFIncrementalSearchWnd::TypeOn(const QKeyEvent& key) {
  const QString text = key.text();
  if (closed_ || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  if (key.key() == Qt::Key_Backspace) {
    EOtsitav->backspace();
    return true;
  }
  if (text.isEmpty()) return false;
  for (const QChar c : text)
    if (!c.isPrint()) return false;
  EOtsitav->insert(text);
  return true;
}

bool TFIncrementalSearchWnd::ownKey(QKeyEvent& key) {
  // Up and Down stay the edit's own.
  if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) return false;
  return ListSearchKey(
      key.key(), [](int) {}, [this] { Repeat(); });
}

bool TFIncrementalSearchWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched != EOtsitav || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  return keyHandler_ ? keyHandler_(*this, *key) : ownKey(*key);
}

void TFIncrementalSearchWnd::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    wasActive_ = true;
  else if (wasActive_ && !closed_)
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFIncrementalSearchWnd::closeEvent(QCloseEvent* event) {
  if (!closed_) {
    closed_ = true;
    if (onClose_) onClose_(accepted_);
  }
  event->accept();
}

}  // namespace qor
