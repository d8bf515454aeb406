#include "lib/codepage.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>
#include <array>

#include "lib/exception.h"

namespace vix::lib {

namespace {

// Unicode of the bytes 0x80..0x9F of code page 1252; 0 = undefined.
constexpr std::array<char16_t, 32> kCp1252High{0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                               0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes the text of the UTF-16 bytes `bytes` (a last odd byte not read) at `out`; answers
// the end of what it wrote.
QChar* Utf16(QByteArrayView bytes, bool bigEndian, QChar* out) {
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    *out++ = QChar(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return out;
}

// Appends at most `most` characters to `text`, written by `write` in place (it answers the
// end of what it wrote): within the capacity `text` has reserved nothing is copied.
template <typename TWrite>
void AppendInPlace(QString& text, qsizetype most, TWrite write) {
  const qsizetype used = text.size();
  text.resize(used + most);
  QChar* const start = text.data() + used;
  text.resize(used + (write(start) - start));
}

// Unicode of the bytes 0x80..0xFF of code pages 1257 and 28603; 0 = undefined.
constexpr std::array<char16_t, 128> kCp1257High{
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021, 0x0000, 0x2030, 0x0000, 0x2039, 0x0000,
    0x00A8, 0x02C7, 0x00B8, 0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0000, 0x203A, 0x0000, 0x00AF, 0x02DB, 0x0000, 0x00A0, 0x0000, 0x00A2, 0x00A3, 0x00A4, 0x0000, 0x00A6,
    0x00A7, 0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6, 0x0104,
    0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112, 0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136,
    0x012A, 0x013B, 0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7, 0x0172, 0x0141, 0x015A,
    0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF, 0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C, 0x0161, 0x0144, 0x0146, 0x00F3, 0x014D,
    0x00F5, 0x00F6, 0x00F7, 0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,
};
constexpr std::array<char16_t, 128> kCp28603High{
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A, 0x008B, 0x008C,
    0x008D, 0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097, 0x0098, 0x0099,
    0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x201D, 0x00A2, 0x00A3, 0x00A4, 0x201E, 0x00A6,
    0x00A7, 0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x201C, 0x00B5, 0x00B6, 0x00B7, 0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6, 0x0104,
    0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112, 0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136,
    0x012A, 0x013B, 0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7, 0x0172, 0x0141, 0x015A,
    0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF, 0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C, 0x0161, 0x0144, 0x0146, 0x00F3, 0x014D,
    0x00F5, 0x00F6, 0x00F7, 0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x2019,
};

// Unicode of the bytes 0x80..0xFF of a single-byte code page; 0 = undefined.
std::array<char16_t, 128> HighHalf(int codePage) {
  std::array<char16_t, 128> high{};
  switch (codePage) {
    case kCpWestern:
      for (int b = 0x80; b < 0x100; ++b) high[b - 0x80] = b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b);
      break;
    case kCpBaltic:
      high = kCp1257High;
      break;
    case kCpIso885913:
      high = kCp28603High;
      break;
  }
  return high;
}

// Writes the text of single-byte code page bytes at `out` by the code page's upper half
// (HighHalf; an undefined byte becomes the control character of the same number); answers
// the end of what it wrote.
QChar* SingleByte(QByteArrayView bytes, const std::array<char16_t, 128>& high, QChar* out) {
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    const char16_t c = b < 0x80 ? char16_t{b} : high[b - 0x80];
    *out++ = QChar(c != 0 ? c : char16_t{b});
  }
  return out;
}

void RequireKnown(int codePage) {
  if (!IsKnownCodePage(codePage)) throw vix::Exception(QStringLiteral("Tundmatu koodileht %1").arg(codePage));
}

// The length of the start of `bytes` that cuts no UTF-8 sequence short: the bytes after it
// (at most three) begin a sequence that bytes still to come may complete.
qsizetype WholeUtf8Prefix(QByteArrayView bytes) {
  const qsizetype n = bytes.size();
  for (qsizetype k = 1; k <= 3 && k <= n; ++k) {
    const auto b = static_cast<unsigned char>(bytes[n - k]);
    if ((b & 0xC0) == 0x80) continue;
    const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > k ? n - k : n;
  }
  return n;
}

// UTF-8 read a piece at a time, each piece ending where no sequence is cut short, so that
// the pieces decode as the whole would: a byte-order mark is dropped only at the very start.
// `validate`: answers false at the first bytes that are no UTF-8 (IsValidUtf8), leaving
// `text` part-filled.
bool ReadUtf8(QIODevice& device, qint64 chunkBytes, bool validate, QString& text) {
  QStringDecoder first(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QStringDecoder rest(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  bool atStart = true;
  QByteArray piece;
  for (;;) {
    const QByteArray chunk = device.read(chunkBytes);
    const bool end = chunk.isEmpty();
    if (piece.isEmpty())
      piece = chunk;
    else
      piece += chunk;
    const qsizetype whole = end ? piece.size() : WholeUtf8Prefix(piece);
    const QByteArrayView done(piece.constData(), whole);
    if (validate && !IsValidUtf8(done)) return false;
    if (!done.isEmpty()) {
      QStringDecoder& decoder = atStart ? first : rest;
      AppendInPlace(text, decoder.requiredSpace(done.size()),
                    [&](QChar* out) { return decoder.appendToBuffer(out, done); });
      atStart = false;
    }
    if (end) return true;
    piece = piece.mid(whole);
  }
}

// The text of `bytes` as ReadTextDevice reads them.
QString ReadBytes(const QByteArray& bytes, int codePage) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadTextDevice(buffer, codePage);
}

}  // namespace

int Cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c && c != 0) return 0x80 + i;
  return -1;
}

QString FromCp1252(const QByteArray& bytes) { return DecodeCodePage(bytes, kCpWestern); }

QString DecodeByByteOrderMark(const QByteArray& bytes) { return ReadBytes(bytes, kCpWestern); }

int ByteOrderMarkLength(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return 3;
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return 2;
  return 0;
}

bool IsValidUtf8(QByteArrayView bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      c = b & 0x07;
    } else {
      return false;
    }
    if (n - i <= more) return false;
    for (int k = 1; k <= more; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      c = (c << 6) | (p[i + k] & 0x3F);
    }
    if ((more == 2 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (more == 3 && (c < 0x10000 || c > 0x10FFFF)))
      return false;
    i += more + 1;
  }
  return true;
}

bool ReadsAsUtf8(const QByteArray& bytes) {
  const int mark = ByteOrderMarkLength(bytes);
  return mark == 3 || (mark == 0 && IsValidUtf8(bytes));
}

QString DecodeTextFile(const QByteArray& bytes) { return ReadBytes(bytes, ReadsAsUtf8(bytes) ? kCpUtf8 : kCpWestern); }

bool IsKnownCodePage(int codePage) {
  return codePage == kCpWestern || codePage == kCpBaltic || codePage == kCpIso885913 || codePage == kCpUtf8;
}

QString DecodeCodePage(const QByteArray& bytes, int codePage) {
  RequireKnown(codePage);
  if (codePage == kCpUtf8) return QString::fromUtf8(bytes);
  QString out(bytes.size(), Qt::Uninitialized);
  SingleByte(bytes, HighHalf(codePage), out.data());
  return out;
}

QString ReadTextDevice(QIODevice& device, int codePage, qint64 chunkBytes) {
  if (codePage != 0) RequireKnown(codePage);
  const qint64 start = device.pos();
  const qint64 size = std::max<qint64>(0, device.size() - start);
  const QByteArray head = device.peek(3);
  const int mark = ByteOrderMarkLength(head);
  QString text;
  if (mark == 2) {
    const bool bigEndian = head.startsWith("\xFE\xFF");
    device.read(2);
    text.reserve(size / 2);
    QByteArray piece;
    for (QByteArray chunk; !(chunk = device.read(chunkBytes)).isEmpty();) {
      piece += chunk;
      AppendInPlace(text, piece.size() / 2, [&](QChar* out) { return Utf16(piece, bigEndian, out); });
      piece = piece.right(piece.size() % 2);  // an odd last byte is dropped at the end
    }
    return text;
  }
  text.reserve(size + 1);  // room for what a UTF-8 decoder asks beyond its bytes
  if (mark == 3) {
    device.read(3);
    ReadUtf8(device, chunkBytes, false, text);
  } else if (codePage == kCpUtf8) {
    ReadUtf8(device, chunkBytes, false, text);
  } else {
    const bool validUtf8 = codePage == 0 && ReadUtf8(device, chunkBytes, true, text);
    if (!validUtf8) {
      if (codePage == 0) {
        text.truncate(0);
        device.seek(start);
      }
      const auto high = HighHalf(codePage == 0 ? kCpWestern : codePage);
      for (QByteArray chunk; !(chunk = device.read(chunkBytes)).isEmpty();)
        AppendInPlace(text, chunk.size(), [&](QChar* out) { return SingleByte(chunk, high, out); });
    }
  }
  text.squeeze();
  return text;
}

QByteArray EncodeCodePage(const QString& text, int codePage, bool* lossless) {
  RequireKnown(codePage);
  if (lossless) *lossless = true;
  if (codePage == kCpUtf8) {
    // Lone surrogates have no UTF-8 form.
    bool whole = true;
    for (qsizetype i = 0; i < text.size() && whole; ++i) {
      const QChar c = text[i];
      if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        ++i;
      else if (c.isSurrogate())
        whole = false;
    }
    if (lossless) *lossless = whole;
    return text.toUtf8();
  }
  const auto high = HighHalf(codePage);
  QByteArray out;
  out.reserve(text.size());
  for (const QChar qc : text) {
    const char16_t c = qc.unicode();
    int byte = c < 0x80 ? c : -1;
    for (int i = 0; byte < 0 && i < 128; ++i)
      if (high[i] == c) byte = 0x80 + i;
    if (byte < 0) {
      byte = '?';
      if (lossless) *lossless = false;
    }
    out += static_cast<char>(byte);
  }
  return out;
}

}  // namespace vix::lib
