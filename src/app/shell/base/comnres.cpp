#include "shell/base/comnres.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "shell/edits/dateedit.h"

namespace qor {

namespace {

// A padlock: a grey shackle over a golden body with a dark keyhole.
QIcon lockMark() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(4, 1, 8, 10), 0, 180 * 16);
  p.drawLine(QPointF(4, 6), QPointF(4, 8));
  p.drawLine(QPointF(12, 6), QPointF(12, 8));
  p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1));
  p.setBrush(QColor(0xE8, 0xB8, 0x20));
  p.drawRoundedRect(QRectF(2.5, 7.5, 11, 8), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x40, 0x30, 0x00));
  p.drawEllipse(QRectF(6.5, 9.5, 3, 3));
  p.drawRect(QRectF(7.5, 11.5, 1, 2.5));
  return QIcon(pixmap);
}

// A green plus sign.
QIcon newMark() {
  QPixmap pixmap(12, 12);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.fillRect(5, 1, 2, 10, QColor(0x00, 0x80, 0x00));
  p.fillRect(1, 5, 10, 2, QColor(0x00, 0x80, 0x00));
  return QIcon(pixmap);
}

}  // namespace

TDMComnRes::TDMComnRes() {
  for (int i = 0; i < ImageCount; ++i) images_ << QIcon();
  images_[LockImage] = lockMark();
}

QIcon TDMComnRes::Glyph(const QString& name) const { return name == QLatin1String("BTNSML_NEW") ? newMark() : QIcon(); }

void TDMComnRes::ApplyDateEdit(TDateEdit& edit) const { edit.SetCalendarButton(true); }

void TDMComnRes::ApplyLeftAlignedEdit(QLineEdit& edit) const { edit.setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }

void TDMComnRes::ApplyReadOnly(QWidget& widget) const {
  QPalette pal = widget.palette();
  pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::WindowText));
  widget.setPalette(pal);
}

TDMComnRes& DMComnRes() {
  static TDMComnRes res;
  return res;
}

}  // namespace qor
