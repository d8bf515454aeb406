// Code pages by the program's own tables: Estonian letters in each, undefined bytes, and
// characters a code page lacks.
#include "lib/codepage.h"

#include <gtest/gtest.h>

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

}  // namespace
