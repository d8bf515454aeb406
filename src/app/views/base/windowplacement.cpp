/*
 * Computes where windows go on the available screen areas. Rectangles passed in and out are the
 * window without its frame; the frame margins are added to choose an area and taken off the area
 * to find the room inside it. With no areas known, nothing is fitted.
 */
#include "views/base/windowplacement.h"

#include <algorithm>
#include <limits>

namespace qor {

TWindowPlacement::TWindowPlacement(QList<QRect> available, QMargins frame)
    : available_(std::move(available)), frame_(frame) {}

QRect TWindowPlacement::AreaOf(QRect frame) const {
  if (available_.isEmpty()) return {};
  QRect best = available_.first();
  // Starting below zero lets the first area win with no overlap; on a tie the earlier area stays.
  qint64 bestShared = -1;
  for (const QRect& area : available_) {
    const QRect shared = area.intersected(frame);
    const qint64 size = shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
    if (size > bestShared) {
      bestShared = size;
      best = area;
    }
  }
  if (bestShared > 0) return best;
  // The frame touches no area, so the nearest centre decides; squared distances suffice for
  // comparing.
  qint64 nearest = std::numeric_limits<qint64>::max();
  for (const QRect& area : available_) {
    const QPoint d = area.center() - frame.center();
    const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    if (distance < nearest) {
      nearest = distance;
      best = area;
    }
  }
  return best;
}

QRect TWindowPlacement::Inside(QRect bounds, QRect area) const {
  if (area.isEmpty()) return bounds;
  const QRect room = area.marginsRemoved(frame_);
  const int w = std::min(bounds.width(), room.width()), h = std::min(bounds.height(), room.height());
  // The size was cut to the room first, so the upper limit can't fall below the lower. With room
  // from 8, 1904 wide, a 400 wide window at 1800 moves to 1512.
  const int x = std::clamp(bounds.x(), room.left(), room.left() + room.width() - w);
  const int y = std::clamp(bounds.y(), room.top(), room.top() + room.height() - h);
  return {x, y, w, h};
}

QSize TWindowPlacement::FirstSize(std::optional<QSize> own, QSize preferred, QSize least, bool grow) {
  const QSize size = own.value_or(preferred);
  // Width and height grow separately: 300x700 with 500x400 preferred becomes 500x700.
  return (grow ? size.expandedTo(preferred) : size).expandedTo(least);
}

QRect TWindowPlacement::FirstPlace(QSize size, std::optional<QRect> ownerFrame) const {
  if (available_.isEmpty()) return {QPoint(frame_.left(), frame_.top()), size};
  const QPoint centre = ownerFrame ? ownerFrame->center() : available_.first().center();
  const QSize outer = size.grownBy(frame_);
  const QPoint frameTopLeft(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
  const QRect bounds(frameTopLeft + QPoint(frame_.left(), frame_.top()), size);
  return Inside(bounds, AreaOf(bounds.marginsAdded(frame_)));
}

QRect TWindowPlacement::MainWindowFirst() const {
  return available_.isEmpty() ? QRect() : available_.first().marginsRemoved(frame_);
}

QRect TWindowPlacement::Restore(QRect stored) const {
  if (available_.isEmpty()) return stored;
  const QRect frame = stored.marginsAdded(frame_);
  // The whole frame must fit in one area; a window spanning two is moved into the one it shares
  // most with.
  for (const QRect& area : available_)
    if (area.contains(frame)) return stored;
  return Inside(stored, AreaOf(frame));
}

}  // namespace qor
