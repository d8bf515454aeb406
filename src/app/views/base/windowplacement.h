#pragma once
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

// Where a window opens, window-free: the rules for a window's first place and for stored
// bounds, over the screens' available areas (the screens without their task bars).
// Rectangles are client areas, as a widget's geometry gives them; the frame is what the
// window manager adds around one (the title bar in its top margin). The widget applies the
// answer (shell/base/basewnd.cpp).
namespace qor {

class TWindowPlacement {
 public:
  // The frame assumed while the window manager has not told it.
  static constexpr QMargins DefaultFrame{8, 32, 8, 8};
  // The rows a list window (register, picker) has room for when it opens without stored
  // bounds.
  static constexpr int FirstListRows = 10;

  // The size a window opens at without stored bounds: the size it was given (`own`), else
  // the size its controls ask for (`preferred`: a toolbar in full, a list's first rows);
  // never below `least`. With `grow` (list windows: registers, pickers) the size given is
  // only a least one: the window takes at least what its controls ask for.
  static QSize FirstSize(std::optional<QSize> own, QSize preferred, QSize least, bool grow = false);

  // `available`: each screen's available area, the primary screen's first.
  explicit TWindowPlacement(QList<QRect> available, QMargins frame = DefaultFrame);

  // A window of `size` opening for the first time: centred over its owner's frame (none:
  // over the primary screen's area), then inside the area of the screen it lies most on.
  QRect FirstPlace(QSize size, std::optional<QRect> ownerFrame) const;
  // The main window without stored bounds: the primary screen's whole area (a planner's
  // first look is the whole month).
  QRect MainWindowFirst() const;
  // Stored bounds: kept while their frame lies inside a screen's area, else pulled back
  // into the area of the screen they lie most on (off every screen: the nearest one).
  QRect Restore(QRect stored) const;
  // `bounds` moved, and made smaller where larger, so that its frame lies inside `area`:
  // the title bar always on the screen.
  QRect Inside(QRect bounds, QRect area) const;

 private:
  // The area of the screen `frame` lies most on; when it lies on none, of the one whose
  // centre is nearest.
  QRect AreaOf(QRect frame) const;

  QList<QRect> available_;
  QMargins frame_;
};

}  // namespace qor
