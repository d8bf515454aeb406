/*
 * Passes clipboard reads and writes straight to Qt's clipboard, keeping no copy of its own.
 */
#include "shell/kit/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace qor {

bool TQtClipboard::HasFormat(const QString& mime) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasFormat(mime);
}

QByteArray TQtClipboard::Data(const QString& mime) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // A missing format gives an empty array, just as a clipboard without data does; HasFormat tells
  // a missing format from an empty one.
  return data ? data->data(mime) : QByteArray();
}

void TQtClipboard::SetData(const QString& mime, const QByteArray& data) {
  auto* content = new QMimeData;
  content->setData(mime, data);
  QGuiApplication::clipboard()->setMimeData(content);  // the clipboard owns it
}

void TQtClipboard::SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

}  // namespace qor
