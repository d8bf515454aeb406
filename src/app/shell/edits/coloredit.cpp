/*
 * Offers stored colour numbers as combo entries, each with a swatch and its TColor in the item
 * data. Entry 0 is the default and "...", when present, stays last, so new colours go in just
 * before it. The index last_ remembers the last real choice, because picking "..." moves the combo
 * onto an entry that is no colour. Code that changes the current index must therefore keep last_
 * in step.
 */
#include "shell/edits/coloredit.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include "shell/edits/x11colors.h"

namespace qor {

namespace {

constexpr int kCustomRole = Qt::UserRole + 1;  // marks the "..." entry

QIcon swatch(const QColor& color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(color);
  QPainter p(&pixmap);
  // An outline reaches one pixel beyond the given size, so 15 by 11 frames the whole 16 by 12
  // pixmap.
  p.setPen(Qt::black);
  p.drawRect(0, 0, 15, 11);
  return QIcon(pixmap);
}

}  // namespace

TColorCombo::TColorCombo(QWidget* parent) : QComboBox(parent) {
  addItem(QString(), clNone);
  SetDefaultColor(QColor());
  // The activated signal comes from the user's choice only, so setCurrentIndex in the methods
  // below does not run Activated.
  connect(this, &QComboBox::activated, this, &TColorCombo::Activated);
}

void TColorCombo::SetDefaultDescription(const QString& text) { setItemText(0, text); }

void TColorCombo::SetDefaultColor(const QColor& color) {
  defaultColor_ = color;
  setItemIcon(0, swatch(color.isValid() ? color : palette().color(QPalette::Base)));
}

void TColorCombo::SetAllowCustomColors(bool allow) {
  const int custom = findData(true, kCustomRole);
  if (allow && custom < 0) {
    addItem(QStringLiteral("..."));
    setItemData(count() - 1, true, kCustomRole);
  } else if (!allow && custom >= 0) {
    // As the last entry, it goes without shifting an index held in last_.
    removeItem(custom);
  }
}

void TColorCombo::SetDefaultValue(TColor value) {
  defaultValue_ = value;
  setItemData(0, value);
  SetDefaultColor(ToQColor(value));
}

void TColorCombo::AddX11Colors() {
  const int at = findData(true, kCustomRole) >= 0 ? count() - 1 : count();
  int i = at;
  for (const TX11Color& c : X11Colors())
    insertItem(i++, swatch(QColor(c.Red, c.Green, c.Blue)), QString::fromUtf16(c.Name), c.Value());
}

void TColorCombo::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    setCurrentIndex(0);
    last_ = 0;
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}

// Index -1, nothing chosen, counts as the default entry too.
TColor TColorCombo::ColorValue() const { return currentIndex() <= 0 ? defaultValue_ : currentData().toInt(); }

void TColorCombo::SetColorValue(TColor color) {
  if (color == clDefault || color == clNone || color == defaultValue_) {
    setCurrentIndex(0);
    last_ = 0;
    return;
  }
  int i = IndexOfColor(color);
  if (i < 0) i = AddColor(color);
  setCurrentIndex(i);
  last_ = i;
}

int TColorCombo::IndexOfColor(TColor color) const {
  // Entry "..." has no colour data and would read as 0, which is black, so its mark is checked
  // first.
  for (int i = 1; i < count(); ++i)
    if (!itemData(i, kCustomRole).toBool() && itemData(i).toInt() == color) return i;
  return -1;
}

int TColorCombo::AddColor(TColor color) {
  const QColor c = ToQColor(color);
  const int at = findData(true, kCustomRole) >= 0 ? count() - 1 : count();
  insertItem(at, swatch(c), c.name(), color);
  return at;
}

void TColorCombo::Activated(int index) {
  if (!itemData(index, kCustomRole).toBool()) {
    last_ = index;
    return;
  }
  // The dialog starts on the colour chosen before "..."; cancelling puts the combo back on that
  // entry.
  const QColor chosen = QColorDialog::getColor(ToQColor(itemData(last_).toInt()), this);
  if (chosen.isValid())
    SetColorValue(FromQColor(chosen));
  else
    setCurrentIndex(last_);
}

}  // namespace qor
