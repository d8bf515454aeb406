/*
 * Checks small helpers: bit counting, splitting of comma texts, strict integer parsing, texts of
 * variants and copying of embedded resources. The parsing helpers build on each other's rules: a
 * comma text is split into items, the items are read as integers, and a bad item gives the same
 * error as a bad text read alone. Most tests run a table of inputs through one function.
 */
#include "lib/fnc.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "lib/embedded.h"
#include "lib/errors.h"
#include "lib/formatsettings.h"
#include "lib/intdate.h"
#include "support/expect_throw.h"

using namespace vix::lib;

namespace {

TEST(Fnc, CountsSetBitsOfByteBuffers) {
  const unsigned char two[] = {0xFF, 0x01};
  EXPECT_EQ(CountSetBits(two, 2), 9);
  EXPECT_EQ(CountSetBits(two, 0), 0);
  // Nineteen bytes are no multiple of 4 or 8, so a count that works in larger blocks must also
  // take the last bytes.
  unsigned char many[19];
  for (int i = 0; i < 19; ++i) many[i] = static_cast<unsigned char>(i);  // 0..18
  // popcounts of 0..15 sum to 32; 16, 17, 18 add 1, 2, 2
  EXPECT_EQ(CountSetBits(many, 19), 37);
  // Starts one byte into the array, on 1, 2 and 3, so the count may not rely on the buffer's
  // alignment.
  EXPECT_EQ(CountSetBits(many + 1, 3), 1 + 1 + 2);
}

// Blanks separate items as commas do, but only commas make empty ones: "a b" gives two items,
// "a,,b" three and "a," two with the last empty. Inside double quotes commas and blanks are plain
// text, and a doubled quote stands for one. A blank text has no items at all.
TEST(Fnc, SplitsCommaTexts) {
  const struct {
    const char* text;
    QStringList items;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"3,5,8", {"3", "5", "8"}},
      {" a , b ", {"a", "b"}},
      {"a b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"\"x, y\",z", {"x, y", "z"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"õun,pirn", {"õun", "pirn"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(Fnc, SplitsCommaTextsHoldingNulCharacters) {
  // U+0000 separates items like any other control character.
  const QChar nul(u'\0');
  const struct {
    QString text;
    QStringList items;
  } cases[] = {
      {QString(nul), {}},
      {QString(3, nul), {}},
      {QStringLiteral("a") + nul + QStringLiteral("b"), {"a", "b"}},
      {QStringLiteral("1,") + nul + QStringLiteral("2"), {"1", "2"}},
      {nul + QStringLiteral(",x"), {"", "x"}},
      {QStringLiteral("\"q\"") + nul, {"q"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaText(c.text), c.items) << c.text.toStdString();
  // Next to a comma the U+0000 adds no empty item, which would fail as an integer.
  EXPECT_EQ(CommaTextToVarArray(QStringLiteral("3") + nul + QStringLiteral(",5")),
            VarValue::Array(varInteger, {VarValue::Int(3), VarValue::Int(5)}));
}

// Blanks around the number are allowed, blanks inside it are not. Both $ and 0x start a hex
// number, so $1F is 31, but a lone $ has no digits and is refused. 2147483648 is one above the
// 32-bit range and throws instead of wrapping round.
TEST(Fnc, TurnsTextsIntoIntegers) {
  const struct {
    const char* text;
    std::int32_t value;
  } good[] = {
      {"0", 0},
      {"42", 42},
      {"-7", -7},
      {"+7", 7},
      {" 12 ", 12},
      {"$1F", 31},
      {"0x10", 16},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
  };
  for (const auto& c : good) EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;
  for (const char* bad : {"", "abc", "1.5", "2147483648", "1 2", "--1", "$"}) {
    EXPECT_THROW_MSG(
        StrToInt(QString::fromUtf8(bad)), EConvertError,
        QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(bad)).toUtf8().constData());
  }
}

TEST(Fnc, CommaTextToIntegerArray) {
  const VarValue a = CommaTextToVarArray("3,5,8");
  EXPECT_EQ(a.type(), varArray | varInteger);
  EXPECT_EQ(a, VarValue::Array(varInteger, {VarValue::Int(3), VarValue::Int(5), VarValue::Int(8)}));
  // An empty text becomes Null, not an array without elements, so callers must be ready for both
  // types.
  EXPECT_TRUE(CommaTextToVarArray("").isNull());
  // The message quotes the bad item, not the whole text.
  EXPECT_THROW_MSG(CommaTextToVarArray("1,x"), EConvertError, "'x' is not a valid integer value");
}

TEST(Fnc, VariantTexts) {
  // The decimal comma and the date order come from the current settings, so they are fixed before
  // the table is compared.
  ScopedFormatSettings fixed(EstonianFormatSettings());
  // Currency holds ten-thousandths, so raw 15000 is 1,5. The date value is noon of its day, yet
  // only the day is written. Strings get double quotes, which tells an empty one from NULL. Types
  // without a text of their own show their type number in hex: $2003 is the array flag $2000 with
  // varInteger, 3.
  const struct {
    VarValue v;
    const char* text;
  } cases[] = {
      {VarValue(), "NULL"},
      {VarValue::Null(), "NULL"},
      {VarValue::Int(-5), "-5"},
      {VarValue::SmallInt(7), "7"},
      {VarValue::Byte(255), "255"},
      {VarValue::LongWord(4000000000u), "4000000000"},
      {VarValue::Int64(-9000000000), "-9000000000"},
      {VarValue::UInt64(18446744073709551615ull), "18446744073709551615"},
      {VarValue::Double(2.5), "2,5"},
      {VarValue::Single(0.25f), "0,25"},
      {VarValue::Curr(vix::Currency::fromRaw(15000)), "1,5"},
      {VarValue::Date(EncodeDate(2024, 3, 5) + 0.5), "05.03.2024"},
      {VarValue::String("abc"), "\"abc\""},
      {VarValue::OleStr("x"), "\"x\""},
      {VarValue::AnsiString(""), "\"\""},
      {VarValue::Error(-2147352572), "Error code -2147352572"},
      {VarValue::Bool(true), "True"},
      {VarValue::Bool(false), "False"},
      {VarValue::Array(varInteger, {VarValue::Int(1)}), "Variant of type $2003"},
      {VarValue::Opaque(varUnknown), "Variant of type $000D"},
  };
  for (const auto& c : cases) EXPECT_EQ(VariantToText(c.v), QString::fromUtf8(c.text)) << c.text;
}

// The length, 14, counts the bytes of the text without its closing NUL. The entry of null pointers
// ends the table.
const vix::res::EmbeddedText Resources[] = {{"US_78_79", "ALTER TABLE T;", 14}, {nullptr, nullptr, 0}};

TEST(Fnc, CopiesResourcesIntoStreams) {
  QByteArray out("x");
  QBuffer buf(&out);
  buf.open(QIODevice::WriteOnly);
  // Copying starts at the stream's current position, so the "x" before it must survive.
  buf.seek(1);
  ResourceToStream(Resources, "US_78_79", buf);
  EXPECT_EQ(out, QByteArray("xALTER TABLE T;"));
  EXPECT_THROW_MSG(ResourceToStream(Resources, "US_79_80", buf), vix::Exception, "Resource US_79_80 not found");
}

}  // namespace
