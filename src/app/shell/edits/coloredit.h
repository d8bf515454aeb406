#pragma once
#include <QComboBox>

#include "shell/edits/colors.h"

namespace qor {

// A colour combo over TColor values: a default entry first (its value clNone unless
// SetDefaultValue gives another), captioned by its default description and drawn as a
// colour, then the colours it holds (AddX11Colors: every X11 colour name in X11 order); when
// custom colours are allowed, the last entry "..." opens a colour dialog whose choice is
// added and chosen. Delete chooses the default entry.
class TColorCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TColorCombo(QWidget* parent = nullptr);

  void SetDefaultDescription(const QString& text);
  // The colour the default entry is drawn with (an invalid colour: the window's base colour).
  void SetDefaultColor(const QColor& color);
  void SetAllowCustomColors(bool allow);
  // The value of the default entry, drawn in its colour (clNone: the window's base colour).
  // The combo keeps showing the default entry when it did.
  void SetDefaultValue(TColor value);
  TColor DefaultValue() const { return defaultValue_; }
  // Adds every X11 colour name with its colour (before "...").
  void AddX11Colors();

  // The chosen colour; the default entry's value for the default entry.
  TColor ColorValue() const;
  // Chooses `color` (clDefault, clNone and the default entry's value: the default entry), adding it
  // as an entry when the combo lacks it.
  void SetColorValue(TColor color);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int IndexOfColor(TColor color) const;
  int AddColor(TColor color);
  void Activated(int index);
  QColor defaultColor_;
  TColor defaultValue_ = clNone;
  int last_ = 0;
};

}  // namespace qor
