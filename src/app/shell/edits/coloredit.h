#pragma once
#include <QComboBox>

#include "shell/base/colors.h"

namespace qor {

// A colour combo over TColor values: a default entry (clNone) first, captioned by its
// default description and drawn as a colour, then the colours it holds; when custom colours
// are allowed, the last entry "..." opens a colour dialog whose choice is added and chosen.
class TColorCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TColorCombo(QWidget* parent = nullptr);

  void SetDefaultDescription(const QString& text);
  // The colour the default entry is drawn with (an invalid colour: the window's base colour).
  void SetDefaultColor(const QColor& color);
  void SetAllowCustomColors(bool allow);

  // The chosen colour; clNone for the default entry.
  TColor ColorValue() const;
  // Chooses `color`, adding it as an entry when the combo lacks it.
  void SetColorValue(TColor color);

 private:
  int IndexOfColor(TColor color) const;
  int AddColor(TColor color);
  void Activated(int index);
  QColor defaultColor_;
  int last_ = 0;
};

}  // namespace qor
