// Code pages by the program's own tables: Estonian letters in each, undefined bytes, and
// characters a code page lacks; a device read a chunk at a time decodes as its whole bytes.
#include "lib/codepage.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "support/expect_throw.h"

using namespace vix::lib;

namespace {

struct CodePageCase {
  int codePage;
  const char16_t* text;
  QByteArray bytes;
};

TEST(CodePage, EstonianLettersBothWays) {
  const CodePageCase cases[] = {
      {kCpWestern, u"õäöü ÕÄÖÜ šž €", QByteArray("\xF5\xE4\xF6\xFC \xD5\xC4\xD6\xDC \x9A\x9E \x80")},
      {kCpBaltic, u"õäöü ÕÄÖÜ šž €", QByteArray("\xF5\xE4\xF6\xFC \xD5\xC4\xD6\xDC \xF0\xFE \x80")},
      {kCpIso885913, u"õäöü ÕÄÖÜ šž ”", QByteArray("\xF5\xE4\xF6\xFC \xD5\xC4\xD6\xDC \xF0\xFE \xA1")},
      {kCpUtf8, u"õ", QByteArray("\xC3\xB5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    const QString text = QString::fromUtf16(c.text);
    bool lossless = false;
    EXPECT_EQ(EncodeCodePage(text, c.codePage, &lossless), c.bytes);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage), text);
  }
}

TEST(CodePage, UndefinedBytesAndMissingCharacters) {
  // 0x81 is undefined in 1252 and 1257: read as the control character of that number.
  EXPECT_EQ(DecodeCodePage("\x81", kCpBaltic), QString(QChar(0x81)));
  EXPECT_EQ(DecodeCodePage("\x81", kCpWestern), QString(QChar(0x81)));
  bool lossless = true;
  EXPECT_EQ(EncodeCodePage(QString::fromUtf16(u"aЖb"), kCpBaltic, &lossless), QByteArray("a?b"));
  EXPECT_FALSE(lossless);
  // Ø is in 1257 at 0xA8, not in 1252's place.
  EXPECT_EQ(EncodeCodePage(QString::fromUtf16(u"Ø"), kCpBaltic), QByteArray("\xA8"));
  EXPECT_EQ(EncodeCodePage(QString::fromUtf16(u"Ø"), kCpWestern), QByteArray("\xD8"));
  EXPECT_EQ(EncodeCodePage(QString(QChar(0xD800)), kCpUtf8, &lossless), QString(QChar(0xD800)).toUtf8());
  EXPECT_FALSE(lossless);
}

TEST(CodePage, UnknownCodePagesAreRefused) {
  EXPECT_FALSE(IsKnownCodePage(1251));
  EXPECT_TRUE(IsKnownCodePage(28603));
  EXPECT_THROW_MSG(DecodeCodePage("a", 1251), vix::Exception, "Tundmatu koodileht 1251");
  EXPECT_THROW_MSG(EncodeCodePage("a", 866), vix::Exception, "Tundmatu koodileht 866");
}

// UTF-16 bytes after their mark, code unit by code unit; an odd last byte dropped.
QString Utf16Units(const QByteArray& bytes, bool bigEndian) {
  QString text;
  for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    text += QChar(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
  }
  return text;
}

// Whatever the chunks, a device's bytes read as the whole bytes decode: sequences, marks and
// malformed bytes across chunk ends, UTF-8 found invalid late, UTF-16 with an odd last byte.
// The decoders of whole bytes read the same.
TEST(CodePage, DeviceReadInChunksDecodesAsTheWhole) {
  const QByteArray inputs[] = {
      "",
      "a,b\r\n",
      "\xC3\xB5\xC3\xA4 \xE2\x82\xAC \xF0\x9D\x84\x9E\r\n",
      "\xEF\xBB\xBF\xEF\xBB\xBF[x]\n\xEF\xBB\xBF[y]",
      "a\xEF\xBB\xBF"
      "b",
      "\xEF\xBB\xBF\xE2\x82\n\xC3 \xF0\x9F",
      "\xC3\xB5\xC3\xB5\xC3\xB5\xC3\xB5\xC3\xB5\xFFx",
      "\xF5un\x80\x81",
      "\xC0\xAF \xED\xA0\x80",
      QByteArray::fromHex("fffe 6100 b500 34d8 1edd 0a00 7a"),
      QByteArray::fromHex("feff 0061 00b5 d83d 7a"),
  };
  for (const QByteArray& bytes : inputs) {
    for (int codePage : {0, kCpWestern, kCpBaltic, kCpUtf8}) {
      const QString whole = bytes.startsWith("\xEF\xBB\xBF")  ? QString::fromUtf8(bytes.mid(3))
                            : ByteOrderMarkLength(bytes) == 2 ? Utf16Units(bytes, bytes.startsWith("\xFE"))
                            : codePage != 0                   ? DecodeCodePage(bytes, codePage)
                            : IsValidUtf8(bytes)              ? QString::fromUtf8(bytes)
                                                              : DecodeCodePage(bytes, kCpWestern);
      if (codePage == 0) {
        EXPECT_EQ(DecodeTextFile(bytes), whole);
      } else if (codePage == kCpWestern) {
        EXPECT_EQ(DecodeByByteOrderMark(bytes), whole);
      }
      for (qint64 chunk : {1, 2, 3, 5, 1 << 20}) {
        SCOPED_TRACE(testing::Message() << bytes.toHex(' ').toStdString() << " code page " << codePage << " chunk "
                                        << chunk);
        QByteArray data = "xy" + bytes;
        QBuffer device(&data);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        device.seek(2);
        EXPECT_EQ(ReadTextDevice(device, codePage, chunk), whole);
      }
    }
  }
  QBuffer device;
  device.open(QIODevice::ReadOnly);
  EXPECT_THROW_MSG(ReadTextDevice(device, 1251), vix::Exception, "Tundmatu koodileht 1251");
}

}  // namespace
