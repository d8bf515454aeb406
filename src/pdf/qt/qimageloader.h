#pragma once
// The picture loader of the PDF writer over Qt Gui's QImage (any format Qt reads). Lives
// apart from the writer so that the writer itself links Qt Core only.
#include <QImage>

#include "pdf/image.h"

namespace vix::pdf {

class TQImageLoader : public IPDFImageLoader {
 public:
  // EPDFError "Cannot read the picture \"file\": reason" when Qt cannot decode the file.
  TPDFBitmap Load(const QString& fileName) override;
  // The bitmap of a decoded image: two-colour images as 1 bit, others as 24-bit RGB.
  static TPDFBitmap FromImage(const QImage& image);
};

}  // namespace vix::pdf
