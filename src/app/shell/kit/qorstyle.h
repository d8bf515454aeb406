#pragma once
#include <QProxyStyle>

// The program's style: the platform's (Fusion where there is none) with the program's own
// look where the stock one misleads.
//
// Scroll bars: the stock Fusion handle is a shade lighter than the groove it moves in, so a
// long handle (a list or a grid a little longer than its view) reads as the groove and the
// short rest of the groove as the handle: the bar looks upside down, its "handle" at the
// bottom while the view is at the top. Here the handle is drawn clearly darker than the
// groove (lighter on a dark palette), darker still under the pointer and while dragged; the
// groove, the arrows and the geometry stay the stock ones.
//
// Menu bars: the stock Fusion bar shows its chosen title only while the title's menu is
// open, so a bar holding the keys after Escape closed its menu (the keyboard's walk of the
// titles) looks as if nothing had the keys. While the bar has the focus its chosen title is
// drawn as when its menu is open.
namespace qor {

class TQorStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

// Makes TQorStyle over the application's style the application's style, once (later calls
// do nothing). Called right after the application object is made.
void InstallQorStyle();

}  // namespace qor
