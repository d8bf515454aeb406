#pragma once
#include <QColor>
#include <QIcon>
#include <QList>
#include <QString>

class QLineEdit;
class QWidget;

namespace qor {

class TDateEdit;

// A style of grid cells and headers: text and background colours; an invalid colour leaves
// the control's own.
struct TGridStyle {
  QColor TextColor;
  QColor Background;
};

// What all windows share: the 16 x 16 image list, the presets of date and plain edits,
// and the grid styles. One instance, made on first use (after the application object).
// The month window replaces the styles' colours with the user's colour options.
class TDMComnRes {
 public:
  static constexpr int ImageCount = 23;
  static constexpr int LockImage = 22;  // the lock mark of the main window's status bar

  TDMComnRes();
  TDMComnRes(const TDMComnRes&) = delete;
  TDMComnRes& operator=(const TDMComnRes&) = delete;

  // ComnImageList: the images by index; those the windows have not been given yet are empty.
  const QList<QIcon>& ComnImageList() const { return images_; }
  // A small button glyph by resource name ("BTNSML_NEW"); an empty icon for another name.
  QIcon Glyph(const QString& name) const;

  // cxRepository_DateEdit: the calendar pop-up (without buttons of its own), the input
  // checked by the date pattern, no time part.
  void ApplyDateEdit(TDateEdit& edit) const;
  // cxRepository_LeftAlignedEdit.
  void ApplyLeftAlignedEdit(QLineEdit& edit) const;
  // StyleController_ReadOnly: a disabled control's text in the window text colour.
  void ApplyReadOnly(QWidget& widget) const;

  TGridStyle StyleColHPyha{QColor(0x00, 0x80, 0x00), {}};     // headers of public holidays: green
  TGridStyle StyleColHPyhaEel{QColor(0xFF, 0x00, 0xFF), {}};  // pre-holiday days: fuchsia
  TGridStyle StyleColHNV{QColor(0xFF, 0x00, 0x00), {}};       // weekend days: red
  TGridStyle StyleNegValue{QColor(0xFF, 0x00, 0x00), {}};     // negative numbers: red
  TGridStyle StylePosValue;                                   // positive numbers: as they are

 private:
  QList<QIcon> images_;
};

// The program's one instance.
TDMComnRes& DMComnRes();

}  // namespace qor
