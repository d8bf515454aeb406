#include "pdf/qt/qimageloader.h"

#include <QImageReader>

namespace vix::pdf {

TPDFBitmap TQImageLoader::Load(const QString& fileName) {
  QImageReader reader(fileName);
  const QImage image = reader.read();
  if (image.isNull())
    throw EPDFError(QStringLiteral("Cannot read the picture \"%1\": %2").arg(fileName, reader.errorString()));
  return FromImage(image);
}

TPDFBitmap TQImageLoader::FromImage(const QImage& image) {
  TPDFBitmap bmp;
  bmp.Width = image.width();
  bmp.Height = image.height();
  if (image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) {
    // Bit 1 is the lighter of the two colours.
    const QImage mono = image.convertToFormat(QImage::Format_Mono);
    const QList<QRgb> table = mono.colorTable();
    const bool invert = table.size() == 2 && qGray(table[0]) > qGray(table[1]);
    bmp.BitsPerPixel = 1;
    const int bytes = bmp.BytesPerLine();
    for (int y = 0; y < bmp.Height; ++y) {
      QByteArray row(reinterpret_cast<const char*>(mono.constScanLine(y)), bytes);
      if (invert)
        for (char& c : row) c = char(~c);
      bmp.Rows += row;
    }
    return bmp;
  }
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  bmp.BitsPerPixel = 24;
  for (int y = 0; y < bmp.Height; ++y)
    bmp.Rows.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), bmp.Width * 3);
  return bmp;
}

}  // namespace vix::pdf
