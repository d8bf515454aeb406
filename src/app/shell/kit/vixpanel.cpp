/*
 * Paints a widget with its own frame and title row, puts small buttons at the right end of that
 * row, and folds the widget down to the row or opens it again. A click on a button goes to
 * ButtonPressed, where the OnButtonClick callback may take it over, and otherwise to ButtonAction.
 * The margins, the button places and the painting all rest on BorderWidth, so a change of frame
 * must renew all three, as SetCtl3D does.
 */
#include "shell/kit/vixpanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace qor {

namespace {

// The step is one pixel more than the button's width, which leaves a gap of one pixel between
// neighbours.
constexpr int kButtonWidth = 14, kButtonHeight = 12, kButtonStep = 15;

QStyle::StandardPixmap IconOf(TTitleBarButtonKind kind) {
  switch (kind) {
    case tbbClose:
      return QStyle::SP_TitleBarCloseButton;
    case tbbHelp:
      return QStyle::SP_TitleBarContextHelpButton;
    case tbbMaximize:
      return QStyle::SP_TitleBarMaxButton;
    case tbbMinimize:
      return QStyle::SP_TitleBarMinButton;
    case tbbRestore:
      break;
  }
  return QStyle::SP_TitleBarNormalButton;
}

}  // namespace

TvixPanel::TvixPanel(QWidget* parent) : QWidget(parent), titleFont_(QStringLiteral("Tahoma")) {
  titleFont_.setPointSize(8);
  titleFont_.setBold(true);
  setFocusPolicy(Qt::ClickFocus);
  setMinimumWidth(kMinWidth);
  setMinimumHeight(MinHeight());
  resize(std::max(width(), kMinWidth), 105);
  keptHeight_ = 105;
  ApplyMargins();
  // The active look follows the focus into and out of the panel's controls.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { SetActive(now && (now == this || isAncestorOf(now))); });
}

void TvixPanel::SetExpanded(bool on) {
  if (on == expanded_) return;
  expanded_ = on;
  const int collapsed = kTitleHeight + 2 * BorderWidth();
  if (on) {
    // The limit set by collapsing has to go first, or it would cut the resize that follows.
    setMaximumHeight(QWIDGETSIZE_MAX);
    resize(width(), keptHeight_);
  } else {
    // Read before the maximum is lowered, since that shrinks the widget at once and the height to
    // return to would be lost.
    keptHeight_ = height();
    setMaximumHeight(collapsed);
    resize(width(), collapsed);
  }
  // The title buttons stay visible, or a collapsed panel could not be opened by them; windows of
  // their own, such as dialogs, are left alone too.
  for (QObject* child : children())
    if (auto* w = qobject_cast<QWidget*>(child);
        w && !w->isWindow() && std::find(buttonWidgets_.begin(), buttonWidgets_.end(), w) == buttonWidgets_.end())
      w->setVisible(on);
  update();
  // Called last, when size and children are settled, and not at all when the state was already the
  // wanted one.
  if (OnExpandedChanged) OnExpandedChanged();
}

void TvixPanel::SetCtl3D(bool on) {
  if (on == ctl3D_) return;
  ctl3D_ = on;
  setMinimumHeight(MinHeight());
  ApplyMargins();
  PlaceButtons();
  update();
}

void TvixPanel::SetTitlebarFont(const QFont& font) {
  if (font == titleFont_) return;
  titleFont_ = font;
  update();
}

void TvixPanel::SetButtons(const TTitleBarButtons& buttons) {
  buttons_ = buttons;
  for (int k = tbbClose; k <= tbbRestore; ++k) {
    const auto kind = static_cast<TTitleBarButtonKind>(k);
    // A reference to the slot, so that the assignments below change the array itself.
    QToolButton*& b = buttonWidgets_[k];
    if (!buttons.contains(kind)) {
      delete b;
      b = nullptr;
      continue;
    }
    if (b) continue;
    b = new QToolButton(this);
    b->setObjectName(QStringLiteral("TitleButton%1").arg(k));
    b->setAutoRaise(true);
    // A click on a title button leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(style()->standardIcon(IconOf(kind), nullptr, this));
    b->setIconSize(QSize(kButtonWidth - 2, kButtonHeight - 2));
    b->setFixedSize(kButtonWidth, kButtonHeight);
    connect(b, &QToolButton::clicked, this, [this, kind] { ButtonPressed(kind); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
  }
  PlaceButtons();
  update();
}

void TvixPanel::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

QToolButton* TvixPanel::Button(TTitleBarButtonKind kind) const { return buttonWidgets_[kind]; }

// Gives the left edge of the leftmost button. With a width of 200, a border of 1 and two buttons,
// the first stands at 200 - 1 - 15 = 184 and the second at 169, which is the answer; without
// buttons it is 199. PlaceButtons has to count in the same way, or the caption would run under a
// button.
int TvixPanel::ButtonsLeft() const {
  int left = width() - BorderWidth();
  int x = width() - BorderWidth() - kButtonStep;
  for (int k = tbbClose; k <= tbbRestore; ++k)
    if (buttons_.contains(static_cast<TTitleBarButtonKind>(k))) {
      left = x;
      x -= kButtonStep;
    }
  return left;
}

void TvixPanel::PlaceButtons() {
  int x = width() - BorderWidth() - kButtonStep;
  for (int k = tbbClose; k <= tbbRestore; ++k)
    if (QToolButton* b = buttonWidgets_[k]) {
      b->move(x, BorderWidth() + 2);
      x -= kButtonStep;
    }
}

QString TvixPanel::ShownCaption() const {
  const int left = BorderWidth() + 4;
  // This is the width paintEvent gives the caption's rectangle, 2 pixels short of the buttons;
  // change both together. A very narrow panel gives 0, not a negative width.
  const int room = std::max(0, ButtonsLeft() - 2 - left);
  return QFontMetrics(titleFont_).elidedText(caption_, Qt::ElideRight, room);
}

void TvixPanel::ApplyMargins() {
  const int b = BorderWidth();
  // A layout thus keeps its controls below the title row; the buttons are placed by hand and are
  // not bound by it.
  setContentsMargins(b, b + kTitleHeight, b, b);
}

// Focus leaving the application arrives as no widget at all, so the panel then turns inactive.
void TvixPanel::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  update();
}

void TvixPanel::ButtonPressed(TTitleBarButtonKind kind) {
  // Stays false without a callback, so the button's own action runs.
  bool handled = false;
  if (OnButtonClick) OnButtonClick(kind, handled);
  if (!handled) ButtonAction(kind);
}

void TvixPanel::ButtonAction(TTitleBarButtonKind kind) {
  switch (kind) {
    case tbbClose:
      hide();
      if (OnHide) OnHide();
      break;
    case tbbMaximize:
      SetExpanded(true);
      break;
    case tbbMinimize:
      SetExpanded(false);
      break;
    case tbbRestore:
      // Goes either way, whereas maximize and minimize do nothing when the panel is already in
      // their state.
      SetExpanded(!expanded_);
      break;
    // Has no action of its own and is left to OnButtonClick.
    case tbbHelp:
      break;
  }
}

void TvixPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const int b = BorderWidth();
  p.fillRect(rect(), pal.color(QPalette::Window));
  // The frame: one dark line, or two bevels with Ctl3D.
  if (ctl3D_) {
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.setPen(pal.color(QPalette::Dark));
    // drawRect with a thin pen reaches one pixel beyond the given size: at a width of 100 the
    // right edge falls on 1 + 97 = 98, just inside the outer line at 99.
    p.drawRect(1, 1, width() - 3, height() - 3);
  } else {
    p.setPen(pal.color(QPalette::Shadow));
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
  // The title row in the caption colours of an active or an inactive window.
  const QRect title(b, b, width() - 2 * b, kTitleHeight);
  p.fillRect(title, active_ ? pal.color(QPalette::Active, QPalette::Highlight) : pal.color(QPalette::Mid));
  p.setPen(active_ ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Window));
  p.setFont(titleFont_);
  p.drawText(QRect(b + 4, b + 1, std::max(0, ButtonsLeft() - 2 - (b + 4)), kTitleHeight - 1),
             Qt::AlignLeft | Qt::AlignVCenter, ShownCaption());
}

void TvixPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceButtons();
}

void TvixPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Also runs when the panel appears because its parent is shown.
  if (OnShow) OnShow();
}

void TvixPanel::mousePressEvent(QMouseEvent* event) {
  // Any press focuses the panel and brings it to the front.
  if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
  raise();
  QWidget::mousePressEvent(event);
}

}  // namespace qor
