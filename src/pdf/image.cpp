/*
 * Turns a decoded bitmap into the packed samples of a PDF image. The constructor checks the
 * bitmap, settles the colour space and depth, and runs exactly one of three converters, which fill
 * Data(). They read pixels through PixelReader and pack them through Packer, closing each row on a
 * byte boundary; rows already in the target layout are copied whole. ExtraEntries later describes
 * the samples from the settled values, not from what the caller asked for.
 */
#include "pdf/image.h"

namespace vix::pdf {

namespace {

// The constructor caps the index at 3, so images made here reach 8 bits at most.
constexpr int kBits[] = {1, 2, 4, 8, 16};

// Reads pixel x of a row as (r, g, b).
struct PixelReader {
  // A reference, so the reader must not outlive the bitmap.
  const TPDFBitmap& bmp;
  uint32_t rgb(const uchar* row, int x) const {
    if (bmp.BitsPerPixel == 24) return (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    int index = 0;
    if (bmp.BitsPerPixel == 8) index = row[x];
    // The left pixel of a pair is in the high half: x = 5 reads the low four bits of row[2].
    if (bmp.BitsPerPixel == 4) index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
    // Bit 7 is the leftmost pixel: x = 10 reads bit 5 of row[1].
    if (bmp.BitsPerPixel == 1) return (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
    // An index beyond the palette gives black rather than reading past its end.
    return size_t(index) < bmp.Palette.size() ? bmp.Palette[size_t(index)] : 0;
  }
};

// Packs samples of `bits` bits from the most significant bit.
struct Packer {
  QByteArray& out;
  int bits;
  int acc = 0, used = 0;
  // Works for widths that divide 8, since a byte is flushed when used is exactly 8; a sample must
  // fit its width. Two-bit samples 3, 0, 1, 2 become 11000110, or 0xC6.
  void put(int sample) {
    acc = (acc << bits) | sample;
    used += bits;
    if (used == 8) {
      out += char(acc);
      acc = used = 0;
    }
  }
  // Moves leftover bits to the top of the last byte: one-bit samples 1, 0, 1 end as 0xA0.
  void endRow() {
    if (used) out += char(acc << (8 - used));
    acc = used = 0;
  }
};

// The weights add up to 1, so the result stays within 0 to 255.
double lum(uint32_t c) { return 0.3 * ((c >> 16) & 0xFF) + 0.59 * ((c >> 8) & 0xFF) + 0.11 * (c & 0xFF); }

}  // namespace

QByteArray ColorSpaceName(uint8_t index) {
  static const char* const kNames[] = {"/DeviceGray", "/DeviceRGB", "/DeviceCMYK", "/CalGray",    "/CalRGB", "/Lab",
                                       "/ICCBased",   "/Indexed",   "/Pattern",    "/Separation", "/DeviceN"};
  return index <= 10 ? QByteArray(kNames[index]) : QByteArray();
}

TPDFImageObject::TPDFImageObject(TPDFBaseDocument* document, const TPDFBitmap& bmp, uint8_t colorSpace,
                                 uint8_t bitsIndex)
    : TPDFBaseXObject(document, xkImage),
      width_(bmp.Width),
      height_(bmp.Height),
      colorSpace_(colorSpace == 0 ? 0 : 1),
      bitsIndex_(bitsIndex > 3 ? 3 : bitsIndex) {
  // Checked before any converter runs, because they index the rows without further tests. The
  // product is computed as qsizetype so that a large picture does not overflow int.
  if (bmp.Width <= 0 || bmp.Height <= 0 ||
      (bmp.BitsPerPixel != 1 && bmp.BitsPerPixel != 4 && bmp.BitsPerPixel != 8 && bmp.BitsPerPixel != 24) ||
      bmp.Rows.size() < qsizetype(bmp.BytesPerLine()) * bmp.Height)
    throw EPDFError(QStringLiteral("Invalid bitmap of %1 x %2 pixels").arg(bmp.Width).arg(bmp.Height));
  // A two-colour bitmap overrides the request and becomes one-bit grey, even when RGB was asked
  // for.
  if (bmp.BitsPerPixel == 1) {
    colorSpace_ = 0;
    bitsIndex_ = 0;
  }
  if (bmp.BitsPerPixel == 1 || (colorSpace_ == 0 && bitsIndex_ == 0))
    makeMonochrome(bmp);
  else if (colorSpace_ != 0)
    makeRGB(bmp);
  else
    makeGrey(bmp);
}

TPDFImageObject::~TPDFImageObject() = default;

int TPDFImageObject::BitsPerComponent() const { return kBits[bitsIndex_]; }

void TPDFImageObject::makeMonochrome(const TPDFBitmap& bmp) {
  QByteArray& out = Data();
  // Rounds up to whole bytes, so a width of 9 takes 2. This equals BytesPerLine for one-bit input,
  // which lets those rows be copied unchanged.
  const int rowBytes = (width_ - 1) / 8 + 1;
  out.reserve(qsizetype(rowBytes) * height_);
  PixelReader px{bmp};
  for (int y = 0; y < height_; ++y) {
    const uchar* row = reinterpret_cast<const uchar*>(bmp.Rows.constData()) + qsizetype(bmp.BytesPerLine()) * y;
    if (bmp.BitsPerPixel == 1) {
      out.append(reinterpret_cast<const char*>(row), rowBytes);
      continue;
    }
    Packer pack{out, 1};
    // The threshold is the middle of 0 to 255; the lighter half becomes 1, which is white in
    // DeviceGray.
    for (int x = 0; x < width_; ++x) pack.put(lum(px.rgb(row, x)) >= 127.5 ? 1 : 0);
    pack.endRow();
  }
}

void TPDFImageObject::makeRGB(const TPDFBitmap& bmp) {
  if (bmp.BitsPerPixel == 4 || bmp.BitsPerPixel == 8) {
    if (!bmp.Palette.empty()) throw EPDFError(QStringLiteral("indexed color space not implemented"));
  }
  const int bits = BitsPerComponent();
  const int maxv = (1 << bits) - 1;
  QByteArray& out = Data();
  // Five pixels at 4 bits need 60 bits, rounded up to 8 bytes per row.
  out.reserve(qsizetype((width_ * 3 * bits + 7) / 8) * height_);
  PixelReader px{bmp};
  for (int y = 0; y < height_; ++y) {
    const uchar* row = reinterpret_cast<const uchar*>(bmp.Rows.constData()) + qsizetype(bmp.BytesPerLine()) * y;
    if (bits == 8 && bmp.BitsPerPixel == 24) {
      out.append(reinterpret_cast<const char*>(row), width_ * 3);
      continue;
    }
    Packer pack{out, bits};
    for (int x = 0; x < width_; ++x) {
      const uint32_t c = px.rgb(row, x);
      for (int shift : {16, 8, 0}) {
        const int v = (c >> shift) & 0xFF;
        // Scales 0..255 to the sample range: at 4 bits, 200 * 15 / 255 = 11.76 becomes 12.
        pack.put(bits == 8 ? v : int(RoundEven(v * double(maxv) / 255.0)));
      }
    }
    pack.endRow();
  }
}

// Handles 2, 4 and 8 bits; one-bit grey has already gone to makeMonochrome.
void TPDFImageObject::makeGrey(const TPDFBitmap& bmp) {
  const int bits = BitsPerComponent();
  const int maxv = (1 << bits) - 1;
  const bool palette = bmp.BitsPerPixel == 8 && !bmp.Palette.empty();
  QByteArray& out = Data();
  PixelReader px{bmp};
  for (int y = 0; y < height_; ++y) {
    const uchar* row = reinterpret_cast<const uchar*>(bmp.Rows.constData()) + qsizetype(bmp.BytesPerLine()) * y;
    Packer pack{out, bits};
    for (int x = 0; x < width_; ++x) {
      const uint32_t c = px.rgb(row, x);
      // The integer weights 77, 151 and 28 add up to 256, so the shift by 8 maps white back to
      // 255. The two floating-point forms divide at different points, so merging them could change
      // a rounded sample.
      if (palette)
        pack.put(int(RoundEven(lum(c) / 255.0 * maxv)));
      else if (bits == 8)
        pack.put((77 * int((c >> 16) & 0xFF) + 151 * int((c >> 8) & 0xFF) + 28 * int(c & 0xFF)) >> 8);
      else
        pack.put(int(RoundEven(lum(c) * maxv / 255.0)));
    }
    pack.endRow();
  }
}

TPDFInternalStr TPDFImageObject::ExtraEntries() {
  return "/Type/XObject/Subtype/Image /Width " + PDFInteger(width_) + " /Height " + PDFInteger(height_) +
         " /BitsPerComponent " + PDFInteger(BitsPerComponent()) + " /ColorSpace " + ColorSpaceName(colorSpace_);
}

}  // namespace vix::pdf
