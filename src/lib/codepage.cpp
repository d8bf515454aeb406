#include "lib/codepage.h"

#include <array>

namespace vix::lib {

namespace {

// Unicode of the bytes 0x80..0x9F of code page 1252; 0 = undefined.
constexpr std::array<char16_t, 32> kCp1252High{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString Utf16(const QByteArray& bytes, qsizetype from, bool bigEndian) {
  QString out;
  out.reserve((bytes.size() - from) / 2);
  for (qsizetype i = from; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    out += QChar(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return out;
}

}  // namespace

int Cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c && c != 0) return 0x80 + i;
  return -1;
}

QString FromCp1252(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    const char16_t high = b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : 0;
    *p++ = QChar(high != 0 ? high : char16_t{b});
  }
  return out;
}

QString DecodeByByteOrderMark(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
  if (bytes.startsWith("\xFF\xFE")) return Utf16(bytes, 2, false);
  if (bytes.startsWith("\xFE\xFF")) return Utf16(bytes, 2, true);
  return FromCp1252(bytes);
}

}  // namespace vix::lib
