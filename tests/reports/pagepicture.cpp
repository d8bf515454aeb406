/*
 * Renders HTML text to a PNG: makes a GUI application if none exists, lays the text out at a fixed
 * width, paints it on a white image and saves that.
 */
#include "pagepicture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <memory>

namespace qor::test {

void SavePagePicture(const QString& html, const QString& name) {
  const QString folder = qEnvironmentVariable("QOR_SCREENSHOT_DIR");
  if (folder.isEmpty()) return;
  // Fonts need a GUI application; the test programs make none of their own.
  static std::unique_ptr<QGuiApplication> app = [] {
    // Static because QGuiApplication refers to argc and argv for as long as it lives.
    static int argc = 1;
    static char arg0[] = "reports_test";
    static char* argv[] = {arg0, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
  }();
  QTextDocument doc;
  doc.setHtml(html);
  doc.setTextWidth(800);
  // Adding 1 after truncation keeps a last part of a pixel: 250.5 gives 251. Pages taller than
  // 4000 are cut.
  const QSize size(800, qBound(100, static_cast<int>(doc.size().height()) + 1, 4000));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    doc.drawContents(&painter, QRectF(QPointF(0, 0), size));
  }
  QDir().mkpath(folder);
  image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace qor::test
