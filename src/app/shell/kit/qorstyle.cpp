/*
 * Changes how two controls are painted and leaves the rest to the base style. Both overrides edit
 * a copy of the style option and hand it to QProxyStyle, so the base style still does its own
 * painting, and the caller's option stays as it was. InstallQorStyle puts this style around the
 * application's current one.
 */
#include "shell/kit/qorstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QStyleOptionSlider>

namespace qor {

namespace {

// The handle's fill: away from the button colour towards the palette's dark side (its light
// side on a dark palette), further under the pointer and while dragged.
QColor handleColor(const QStyleOptionSlider& bar) {
  const QColor button = bar.palette.color(QPalette::Button);
  const bool dark = button.lightness() < 128;
  const bool active = bar.activeSubControls & QStyle::SC_ScrollBarSlider;
  // Step 0 is at rest, 1 under the pointer, 2 while dragged; a pressed bar counts only if the
  // handle is the active part. The factors are percentages: a light colour gets darker by 135, 155
  // or 175, so a brightness of 216 becomes 160 at rest, and a dark one lighter by 170, 195 or 220.
  const int step = !active ? 0 : (bar.state & QStyle::State_Sunken) ? 2 : 1;
  return dark ? button.lighter(170 + 25 * step) : button.darker(135 + 20 * step);
}

}  // namespace

void TQorStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  // A bar asked for without its handle, or a transient one, is painted wholly by the base style.
  if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider) ||
      styleHint(SH_ScrollBar_Transient, option, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The stock bar without its handle (groove, arrows), then the handle over the groove.
  QStyleOptionSlider rest = *bar;
  rest.subControls &= ~SC_ScrollBarSlider;
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);
  const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
  if (handle.isEmpty()) return;
  const QColor fill = handleColor(*bar);
  painter->save();
  painter->setPen(fill.darker(130));
  painter->setBrush(fill);
  // A one-pixel outline reaches one pixel past the rectangle at the right and bottom, so the size
  // is cut by one to stay inside the handle.
  painter->drawRect(handle.adjusted(0, 0, -1, -1));
  painter->restore();
}

void TQorStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  // The widget may be null, so it is tested before its focus is asked for.
  if (element == CE_MenuBarItem && item && (item->state & State_Selected) && !(item->state & State_Sunken) && widget &&
      widget->hasFocus()) {
    QStyleOptionMenuItem chosen = *item;
    chosen.state |= State_Sunken;
    QProxyStyle::drawControl(element, &chosen, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void InstallQorStyle() {
  static bool installed = false;
  // Without a QApplication the flag stays unset, so a later call can still install the style.
  if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  installed = true;
  // A new style of the same name is made because setStyle deletes the style it replaces; the proxy
  // owns the new one.
  QApplication::setStyle(new TQorStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace qor
