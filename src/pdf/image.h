#pragma once
// Raster pictures as image XObjects. Pictures are decoded by an injected loader into a
// TPDFBitmap; the samples (grey or RGB, 1 to 8 bits per component) are made once when the
// image is added and the bitmap is dropped; the image is written once per document.
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "pdf/base.h"

namespace vix::pdf {

// A decoded picture, rows from the top, each row starting on a byte boundary.
struct TPDFBitmap {
  int Width = 0, Height = 0;
  // 1 (two colours: bit 1 = the lighter colour, so 0 black and 1 white as in DeviceGray),
  // 4 or 8 (palette indexes, packed from the high bits) or 24 (red, green, blue bytes).
  int BitsPerPixel = 24;
  // 0x00RRGGBB per palette entry (bits 4 and 8).
  std::vector<uint32_t> Palette;
  QByteArray Rows;
  int BytesPerLine() const { return (Width * BitsPerPixel + 7) / 8; }
};

// The picture decoder: answers the bitmap of a file, or raises its error.
class IPDFImageLoader {
 public:
  virtual ~IPDFImageLoader() = default;
  virtual TPDFBitmap Load(const QString& fileName) = 0;
};

class TPDFIndexedColorSpace;

class TPDFImageObject : public TPDFBaseXObject {
 public:
  // Makes the samples; colour space 0 grey or 1 RGB; bits index 0..3 (above 3 is 3).
  // A palette picture requested in colour raises EPDFError "indexed color space not
  // implemented"; a bitmap whose rows are too short for its size raises EPDFError.
  TPDFImageObject(TPDFBaseDocument* document, const TPDFBitmap& bitmap, uint8_t colorSpace, uint8_t bitsIndex);
  ~TPDFImageObject() override;
  uint8_t ColorSpace() const { return colorSpace_; }
  int Height() const { return height_; }
  int Width() const { return width_; }
  int BitsPerComponent() const;

 protected:
  TPDFInternalStr ExtraEntries() override;

 private:
  void makeMonochrome(const TPDFBitmap& bmp);
  void makeRGB(const TPDFBitmap& bmp);
  void makeGrey(const TPDFBitmap& bmp);
  int width_, height_;
  uint8_t colorSpace_, bitsIndex_;
};

// "/DeviceGray", "/DeviceRGB", ... by index 0..10.
QByteArray ColorSpaceName(uint8_t index);

}  // namespace vix::pdf
