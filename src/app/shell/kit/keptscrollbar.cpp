/*
 * Speeds up scroll bar painting by keeping pictures of bars at rest and drawing them again while
 * nothing about their look has changed. A bar in use is painted by QScrollBar as usual.
 * KeepScrollBarPictures puts such bars into a scroll area and, for an item view, restores the
 * connections the view had to its former bars.
 */
#include "shell/kit/keptscrollbar.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace qor {

namespace {
constexpr std::size_t kKeptLooks = 48;
}  // namespace

TKeptScrollBar::TKeptScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

void TKeptScrollBar::paintEvent(QPaintEvent* e) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  // Hovered or pressed parts and transient bars can look different from one paint to the next, so
  // they bypass the pictures.
  if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton ||
      style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
    QScrollBar::paintEvent(e);
    return;
  }
  // As the base draws a bar with no control hovered or pressed.
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  // The key has to hold whatever the drawing depends on; a value left out would let an outdated
  // picture show. The style is not in it, which is why changeEvent clears the list.
  const TLook look{option.rect.size(), option.state,          option.direction,          option.minimum,
                   option.maximum,     option.sliderPosition, option.sliderValue,        option.singleStep,
                   option.pageStep,    option.upsideDown,     option.palette.cacheKey(), devicePixelRatio()};
  auto kept = std::find_if(pictures_.begin(), pictures_.end(), [&](const TPicture& p) { return p.Look == look; });
  if (kept == pictures_.end()) {
    // The picture made first goes, however recently it was used: with 48 kept, a 49th look pushes
    // out the first.
    if (pictures_.size() >= kKeptLooks) pictures_.erase(pictures_.begin());
    // Sized in device pixels: a bar of 17 x 200 at ratio 2 gets a picture of 34 x 400, still drawn
    // as 17 x 200.
    QPixmap picture(option.rect.size() * look.Ratio);
    picture.setDevicePixelRatio(look.Ratio);
    // A new pixmap has undefined contents; areas the style leaves unpainted must let the
    // background through.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
    // Painting must end before the pixmap is moved into the list.
    p.end();
    pictures_.push_back(TPicture{look, std::move(picture)});
    kept = std::prev(pictures_.end());
  }
  QPainter(this).drawPixmap(0, 0, kept->Picture);
}

void TKeptScrollBar::changeEvent(QEvent* e) {
  if (e->type() == QEvent::StyleChange) pictures_.clear();
  QScrollBar::changeEvent(e);
}

void KeepScrollBarPictures(QAbstractScrollArea& area) {
  // The area takes ownership of the new bar and deletes the former one, and connections made to
  // that one go with it.
  area.setHorizontalScrollBar(new TKeptScrollBar(Qt::Horizontal));
  area.setVerticalScrollBar(new TKeptScrollBar(Qt::Vertical));
  // The view's handlers of its bars, connected to the bars it was made with only.
  if (auto* view = qobject_cast<QAbstractItemView*>(&area)) {
    // The view's handlers are protected slots, so they are connected by name instead of by
    // function pointer.
    QObject::connect(area.horizontalScrollBar(), SIGNAL(actionTriggered(int)), view,
                     SLOT(horizontalScrollbarAction(int)));
    QObject::connect(area.horizontalScrollBar(), SIGNAL(valueChanged(int)), view,
                     SLOT(horizontalScrollbarValueChanged(int)));
    QObject::connect(area.verticalScrollBar(), SIGNAL(actionTriggered(int)), view, SLOT(verticalScrollbarAction(int)));
    QObject::connect(area.verticalScrollBar(), SIGNAL(valueChanged(int)), view,
                     SLOT(verticalScrollbarValueChanged(int)));
  }
}

}  // namespace qor
