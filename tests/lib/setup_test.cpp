/*
 * Checks a tree of named settings held in memory and its binary stream. One name can hold a value
 * of each kind side by side, and child stores are created when first asked for. Saving writes a
 * store and its children recursively as little-endian counts, lengths and bytes; loading merges
 * such a stream into what the store already holds. A refused write or a damaged stream must leave
 * the store as it was, which the tests prove by comparing the saved bytes from before and after.
 * The exact bytes are spelled out in hex, so a change of the format shows up here.
 */
#include "lib/setup.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>

#include "support/expect_throw.h"
#include "support/shorthand.h"

using namespace vix::lib;

namespace {

using vix::test::hex;

TEST(SetupStore, ValuesByNameAndKind) {
  TSetupStore s;
  EXPECT_EQ(s.GetInteger("x", 7), 7);
  s.SetString("x", "a");
  // Kinds are kept apart: the string under "x" is not seen by GetInteger, which still gives the
  // default.
  EXPECT_EQ(s.GetInteger("x", 7), 7);
  EXPECT_EQ(s.GetVariant("x"), VarValue::String("a"));
  EXPECT_EQ(s.GetValueKinds("x"), svkString);
  s.SetInteger("x", 1);
  // With both kinds present GetVariant prefers the integer to the string, so adding a kind can
  // change what it returns.
  EXPECT_EQ(s.GetVariant("x"), VarValue::Int(1));
  s.SetBoolean("x", true);
  EXPECT_EQ(s.GetValueKinds("x"), svkInteger | svkString | svkBoolean);
  // The second argument is a set of kinds; the Boolean is not in it and survives.
  s.DeleteValue("x", svkInteger | svkString);
  EXPECT_EQ(s.GetVariant("x"), VarValue::Bool(true));
  s.DeleteValue("x", svkAll);
  EXPECT_TRUE(s.GetVariant("x").isNull());
  // Removing a name that was never stored is no error.
  s.DeleteValue("never", svkAll);

  // Names differ by letter case here, unlike those in the INI texts.
  s.SetString("Filter", "A");
  s.SetString("filter", "b");
  EXPECT_EQ(s.GetString("Filter", ""), "A");
  EXPECT_EQ(s.GetString("filter", ""), "b");
  // Reading under an empty name just gives the default, whereas writing under one throws.
  EXPECT_EQ(s.GetString("", "def"), "def");
  EXPECT_TRUE(s.GetBoolean("nope", true));

  // The explicit length is needed because the data begins with a NUL byte.
  s.SetBinary("blob", QByteArray("\0\1\2", 3));
  QByteArray got("x");
  QBuffer out(&got);
  out.open(QIODevice::WriteOnly);
  // GetBinary writes at the stream's current position, so the "x" stays in front.
  out.seek(1);
  EXPECT_TRUE(s.GetBinary("blob", out));
  EXPECT_EQ(got, QByteArray("x\0\1\2", 4));
  EXPECT_FALSE(s.GetBinary("none", out));
  EXPECT_EQ(s.GetValueKinds("blob"), svkBinary);
  // Binary data is reported by GetValueKinds but has no variant form.
  EXPECT_TRUE(s.GetVariant("blob").isNull());

  QByteArray src("whole");
  QBuffer in(&src);
  in.open(QIODevice::ReadOnly);
  in.seek(3);
  s.SetBinary("copy", in);  // from the beginning, whatever the position
  QByteArray copy;
  EXPECT_TRUE(s.GetBinary("copy", copy));
  EXPECT_EQ(copy, "whole");
}

// The store has one integer, one string and one Boolean kind, so the exact variant type is lost: a
// Byte of 200 comes back as an Int of 200. Integers are judged by value and not by type, so an
// Int64 or UInt64 that fits into 32 bits is accepted.
TEST(SetupStore, VariantsByType) {
  TSetupStore s;
  const struct {
    VarValue v;
    TSetupValueKinds kind;
    VarValue back;
  } cases[] = {
      {VarValue::SmallInt(-3), svkInteger, VarValue::Int(-3)},
      {VarValue::ShortInt(-4), svkInteger, VarValue::Int(-4)},
      {VarValue::Byte(200), svkInteger, VarValue::Int(200)},
      {VarValue::Word(60000), svkInteger, VarValue::Int(60000)},
      {VarValue::LongWord(2147483647u), svkInteger, VarValue::Int(2147483647)},
      {VarValue::Int64(-2147483648LL), svkInteger, VarValue::Int(INT32_MIN)},
      {VarValue::UInt64(5), svkInteger, VarValue::Int(5)},
      {VarValue::OleStr("o"), svkString, VarValue::String("o")},
      {VarValue::AnsiString("a"), svkString, VarValue::String("a")},
      {VarValue::Bool(false), svkBoolean, VarValue::Bool(false)},
  };
  for (const auto& c : cases) {
    // Without this the kinds of the previous case would still be in the mask compared below.
    s.DeleteValue("v", svkAll);
    s.SetVariant("v", c.v);
    EXPECT_EQ(s.GetValueKinds("v"), c.kind) << c.v.type();
    EXPECT_EQ(s.GetVariant("v"), c.back) << c.v.type();
  }
  // 2147483648 is one above the largest 32-bit integer and is refused, not wrapped to a negative
  // number.
  EXPECT_THROW_MSG(s.SetVariant("n", VarValue::LongWord(2147483648u)), ESetupStoreError,
                   "Integer value \"n = 2147483648\" is out of supported range");
  EXPECT_THROW_MSG(s.SetVariant("n", VarValue::Int64(-2147483649LL)), ESetupStoreError,
                   "Integer value \"n = -2147483649\" is out of supported range");
  EXPECT_THROW_MSG(s.SetVariant("n", VarValue::UInt64(18446744073709551615ull)), ESetupStoreError,
                   "Integer value \"n = 18446744073709551615\" is out of supported range");
  EXPECT_THROW_MSG(s.SetVariant("n", VarValue::Double(1.5)), ESetupStoreError,
                   "\"n\" is of unsupported variant type: $0005");
  EXPECT_THROW_MSG(s.SetVariant("n", VarValue::Array(varInteger, {})), ESetupStoreError,
                   "\"n\" is of unsupported variant type: $2003");
  // None of the refused calls left a value under the name.
  EXPECT_EQ(s.GetValueKinds("n"), 0);

  // Null removes the four plain values but not the array.
  s.SetInteger("n", 1);
  s.SetString("n", "s");
  s.SetBoolean("n", true);
  s.SetBinary("n", QByteArray("b"));
  // Arrays are kept under a derived name with the prefix _I_, which is why the Null below, aimed
  // at "n" itself, passes them by.
  s.SetDynArray<std::int32_t>("n", {1, 2});
  EXPECT_EQ(s.GetValueKinds("n"), svkAll);
  s.SetVariant("n", VarValue::Null());
  EXPECT_EQ(s.GetValueKinds("n"), svkArray);
  // An empty variant acts like Null.
  s.SetVariant("n", VarValue());
  EXPECT_EQ(s.GetValueKinds("n"), svkArray);
}

TEST(SetupStore, EmptyNamesAreRefused) {
  TSetupStore s;
  EXPECT_THROW_MSG(s.GetSubStore(""), ESetupStoreError, "Name of the substore must be assigned");
  // The message quotes the value, since there is no name to show.
  EXPECT_THROW_MSG(s.SetInteger("", 5), ESetupStoreError, "Name of the value \"5\" must be assigned");
  EXPECT_THROW_MSG(s.SetString("", "abc"), ESetupStoreError, "Name of the value \"abc\" must be assigned");
  EXPECT_THROW_MSG(s.SetBoolean("", true), ESetupStoreError, "Name of the value \"True\" must be assigned");
  EXPECT_THROW_MSG(s.SetVariant("", VarValue::Bool(false)), ESetupStoreError,
                   "Name of the value \"False\" must be assigned");
  EXPECT_THROW_MSG(s.SetBinary("", QByteArray("x")), ESetupStoreError, "Name of the value object must be assigned");
  // 24 bytes is the size of an empty store, so neither a value nor a nameless child was created.
  EXPECT_EQ(s.SaveToBytes().size(), 24);
}

TEST(SetupStore, LoneSurrogatesAreRefusedNotChanged) {
  // A high surrogate followed by a low one makes one character. Either of them alone, or the two
  // in reverse order, has no UTF-8 form.
  const QChar high(0xD800), low(0xDC00);
  const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
  const struct {
    QString text;
    // Position of the first lone surrogate, counted from 1 in UTF-16 units: in "x", pair, high the
    // pair takes 2 and 3, so the answer is 4.
    int at;
  } cases[] = {
      {QStringLiteral("a") + high + QStringLiteral("b"), 2},
      {QString(low), 1},
      {QStringLiteral("x") + pair + high, 4},
      {QString(low) + high, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    TSetupStore s;
    s.SetString("S", "abc");
    const QByteArray before = s.SaveToBytes();
    EXPECT_THROW_MSG(
        s.SetString("S", c.text), ESetupStoreError,
        QStringLiteral("String value \"S\" has a lone UTF-16 surrogate at character %1: it cannot be stored")
            .arg(c.at));
    EXPECT_THROW_MSG(
        s.SetVariant("S", VarValue::String(c.text)), ESetupStoreError,
        QStringLiteral("String value \"S\" has a lone UTF-16 surrogate at character %1: it cannot be stored")
            .arg(c.at));
    EXPECT_THROW_MSG(
        s.SetString(c.text, "v"), ESetupStoreError,
        QStringLiteral("Name of the value \"%1\" has a lone UTF-16 surrogate at character %2: it cannot be stored")
            .arg(c.text)
            .arg(c.at));
    EXPECT_EQ(s.SaveToBytes(), before);  // the store keeps what it held
    // SetInteger accepts such a name, so the error comes only when the store is saved. SetString
    // above checks its name at once.
    TSetupStore named;
    named.SetInteger(c.text, 1);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    EXPECT_THROW_MSG(named.SaveToStream(out), ESetupStoreError,
                     QStringLiteral("Cannot write settings stream: the text \"%1\" has a lone UTF-16 surrogate at "
                                    "character %2: it cannot be stored")
                         .arg(c.text)
                         .arg(c.at));
  }
  TSetupStore s;
  s.SetString("S", pair);  // a whole pair has its UTF-8 form
  TSetupStore read;
  read.LoadFromBytes(s.SaveToBytes());
  EXPECT_EQ(read.GetString("S", QString()), pair);
}

TEST(SetupStore, ChildStoresAreSharedAndCreatedOnRequest) {
  TSetupStore s;
  // Asking whether a child exists does not create it; the count below is still 0.
  EXPECT_FALSE(s.HasSubStore("UserOptions"));
  EXPECT_EQ(s.GetSubStoreCount(), 0);
  auto a = s.GetSubStore("UserOptions");
  a->SetInteger("Vaade", 3);
  EXPECT_TRUE(s.HasSubStore("UserOptions"));
  // Both calls give the same object, not a copy, so a change made through one is seen through the
  // other.
  EXPECT_EQ(s.GetSubStore("UserOptions"), a);
  EXPECT_EQ(s.GetSubStore("UserOptions")->GetInteger("Vaade", 0), 3);
  EXPECT_EQ(s.GetSubStoreCount(), 1);
}

enum class Color : std::uint8_t { a, b, c };
// Shares two names with Color but gives them other ordinals, and has no "b".
enum class Other : std::uint8_t { x, c, a };

TEST(SetupStore, ArraysUnderDerivedNames) {
  TSetupStore s;
  const QStringList colorNames{"a", "b", "c"}, otherNames{"x", "c", "a"};
  // Enumerations are stored as a comma text of names, not of numbers, so the data outlives a
  // reordering of the type.
  s.SetDynArray<Color>("cols", {Color::a, Color::c, Color::b}, colorNames);
  EXPECT_EQ(s.GetString("_I_cols", ""), "a,c,b");
  EXPECT_EQ(s.GetValueKinds("cols"), svkArray);
  EXPECT_EQ(s.GetDynArray<Color>("cols", colorNames), (std::vector<Color>{Color::a, Color::c, Color::b}));
  // Each name is looked up in the reader's own list: "a" is 2 here and "c" is 1. The unknown "b"
  // becomes 255 and still takes its place, so the length stays the same.
  EXPECT_EQ(s.GetDynArray<Other>("cols", otherNames),
            (std::vector<Other>{Other::a, Other::c, static_cast<Other>(255)}));
  s.SetString("_I_mixed", "A, C");
  // Stored names are matched without regard to letter case, and blanks after a comma do not count.
  EXPECT_EQ(s.GetEnumArray("mixed", colorNames), (std::vector<std::uint8_t>{0, 2}));
  s.SetString("_I_nul", QStringLiteral("A,") + QChar(u'\0') + QStringLiteral("C"));  // a stored U+0000 separates
  EXPECT_EQ(s.GetEnumArray("nul", colorNames), (std::vector<std::uint8_t>{0, 2}));
  // The three names allow the ordinals 0 to 2; 3 has no name to be stored under.
  EXPECT_THROW_MSG(s.SetEnumArray("bad", {3}, colorNames), ESetupStoreError,
                   "Ordinal 3 is not a member of the enumeration");

  s.SetDynArray<std::int16_t>("nums", {1, -2, 300});
  QByteArray raw;
  ASSERT_TRUE(s.GetBinary("_I_nums", raw));
  // Two bytes for each element, low byte first: 300 is 0x012C and is written as 2c 01.
  EXPECT_EQ(raw, hex("0100feff2c01"));
  EXPECT_EQ(s.GetDynArray<std::int16_t>("nums"), (std::vector<std::int16_t>{1, -2, 300}));
  // The six stored bytes hold one whole 32-bit element, 01 00 fe ff, which is 0xFFFE0001 or
  // -131071. The last two bytes are left over and dropped. The element size is not stored, so the
  // reader has to use the writer's type.
  EXPECT_EQ(s.GetDynArray<std::int32_t>("nums"), (std::vector<std::int32_t>{-131071}));  // whole elements only
  EXPECT_TRUE(s.GetDynArray<std::int32_t>("absent").empty());

  std::array<std::uint8_t, 4> fixed{1, 2, 3, 4};
  s.SetStaticArray("fixed", fixed);
  std::array<std::uint8_t, 6> bigger{9, 9, 9, 9, 9, 9};
  // Only as many bytes are copied as both sides have, so the last two elements keep their 9.
  s.GetStaticArray("fixed", bigger);
  EXPECT_EQ(bigger, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 9, 9}));
  std::array<std::uint8_t, 2> smaller{};
  s.GetStaticArray("fixed", smaller);
  EXPECT_EQ(smaller, (std::array<std::uint8_t, 2>{1, 2}));

  // The kind must be given because it decides where the array lies: enumerations are kept as a
  // string, integers as binary data.
  s.DeleteArray("cols", saeEnumeration);
  s.DeleteArray("nums", saeInteger);
  EXPECT_EQ(s.GetValueKinds("cols"), 0);
  EXPECT_EQ(s.GetValueKinds("nums"), 0);
}

// ---- the stream

TEST(SetupStream, EmptyStoreIsTwentyFourBytes) {
  // Six 32-bit numbers: the format, 1, and then the counts of child stores, binaries, integers,
  // strings and Booleans, in that order.
  TSetupStore s;
  EXPECT_EQ(s.SaveToBytes(), hex("01000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"
                                 "00000000"));
}

// child "A" (empty), binary "b" = 01 02, integer "i" = -2, string "s" = "õ", Boolean "t" = True
const char* const OneOfEach =
    "01000000"  // format
    "01000000"
    "01000000"
    "41"  // 1 child: "A"
    "01000000"
    "00000000"
    "00000000"
    "00000000"
    "00000000"
    "00000000"
    "01000000"
    "01000000"
    "62"
    "02000000"
    "0102"  // 1 binary: "b", 2 bytes
    "01000000"
    "01000000"
    "69"
    "feffffff"  // 1 integer: "i" = -2
    "01000000"
    "01000000"
    "73"
    "02000000"
    "c3b5"  // 1 string: "s" = "õ"
    "01000000"
    "01000000"
    "74"
    "01";  // 1 Boolean: "t" = True

TEST(SetupStream, WritesEachSectionByteForByte) {
  TSetupStore s;
  // Called only for its effect: asking for the child creates it. In the stream it is written as a
  // complete store with a format number of its own.
  s.GetSubStore("A");
  s.SetBinary("b", hex("0102"));
  s.SetInteger("i", -2);
  s.SetString("s", QString::fromUtf8("õ"));
  s.SetBoolean("t", true);
  EXPECT_EQ(s.SaveToBytes().toHex(), QByteArray(OneOfEach));
}

TEST(SetupStream, NestedStoresAndUtf8Names) {
  TSetupStore s;
  // Ten characters but 12 bytes, because each "ö" takes two in UTF-8; the length in the stream
  // counts bytes.
  auto pc = s.GetSubStore(QString::fromUtf8("PC.tööjaam"));
  pc->SetBoolean("x", false);
  // 258 is 0x0102, so its bytes 02 01 00 00 would show a wrong byte order.
  pc->GetSubStore("g")->SetInteger("n", 258);
  const QByteArray want =
      hex("01000000"
          "01000000"
          "0c000000"
          "50432e74c3b6c3b66a61616d"  // "PC.tööjaam": 12 UTF-8 bytes
          "01000000"
          "01000000"
          "01000000"
          "67"  //   child "g"
          "01000000"
          "00000000"
          "00000000"
          "01000000"
          "01000000"
          "6e"
          "02010000"
          "00000000"
          "00000000"
          "00000000"
          "00000000"
          "00000000"  //   its binaries, integers, strings
          "01000000"
          "01000000"
          "78"
          "00"  //   Boolean "x" = False
          "00000000"
          "00000000"
          "00000000"
          "00000000");
  EXPECT_EQ(s.SaveToBytes().toHex(), want.toHex());
  TSetupStore back;
  back.LoadFromBytes(want);
  // Saving what was loaded gives the same bytes again, so nothing was lost or reordered.
  EXPECT_EQ(back.SaveToBytes(), want);
  EXPECT_EQ(back.GetSubStore(QString::fromUtf8("PC.tööjaam"))->GetSubStore("g")->GetInteger("n", 0), 258);
}

// U+FEFF is a character like any other at the start of a name or a value: written as
// EF BB BF and read back, not dropped as a byte-order mark.
TEST(SetupStream, TextsBeginningWithU0000FEFFKeepIt) {
  for (const char16_t* text : {u"\uFEFF", u"\uFEFFa", u"\uFEFF\uFEFFa", u"a\uFEFF"}) {
    const QString t = QStringView(text).toString();  // fromUtf16 would drop the first U+FEFF
    SCOPED_TRACE(t.toUtf8().toHex().toStdString());
    TSetupStore s;
    s.SetString("s", t);
    // The same text serves as a name, since names and values must both keep the character.
    s.SetInteger(t, 5);
    TSetupStore back;
    back.LoadFromBytes(s.SaveToBytes());
    EXPECT_EQ(back.GetString("s", "none"), t);
    EXPECT_EQ(back.GetInteger(t, 0), 5);
    EXPECT_EQ(back.SaveToBytes(), s.SaveToBytes());
  }
  // A stream holding the string "s" = EF BB BF 61.
  TSetupStore s;
  // The string's length is 4: three bytes for U+FEFF and one for the "a".
  s.LoadFromBytes(
      hex("01000000"
          "00000000"
          "00000000"
          "00000000"
          "01000000"
          "01000000"
          "73"
          "04000000"
          "efbbbf61"
          "00000000"));
  EXPECT_EQ(s.GetString("s", ""), QStringView(u"\uFEFFa").toString());
}

TEST(SetupStream, ReadingMergesIntoTheStore) {
  TSetupStore s;
  auto child = s.GetSubStore("A");
  child->SetInteger("kept", 1);
  s.SetInteger("i", 100);
  s.SetString("other", "stays");
  // Longer than the value in the stream, so a load that only wrote over the beginning would leave
  // a tail behind.
  s.SetBinary("b", QByteArray("old and long"));
  s.LoadFromBytes(hex(OneOfEach));
  EXPECT_EQ(s.GetSubStore("A"), child);  // the child of that name is read into
  EXPECT_EQ(child->GetInteger("kept", 0), 1);
  EXPECT_EQ(s.GetInteger("i", 0), -2);           // replaced
  EXPECT_EQ(s.GetString("other", ""), "stays");  // kept
  QByteArray b;
  s.GetBinary("b", b);
  EXPECT_EQ(b, hex("0102"));
  EXPECT_EQ(s.GetString("s", ""), QString::fromUtf8("õ"));
  EXPECT_TRUE(s.GetBoolean("t", false));
}

TEST(SetupStream, ToleratesNonPositiveCountsAndSizes) {
  TSetupStore s;
  // binary count 1 with size -5 (an empty value); integer count -3 (no entries)
  s.LoadFromBytes(
      hex("01000000"
          "00000000"
          "01000000"
          "01000000"
          "62"
          "fbffffff"
          "fdffffff"
          "00000000"
          "00000000"));
  // Starts with content, so an empty result proves that GetBinary replaced it.
  QByteArray b("x");
  EXPECT_TRUE(s.GetBinary("b", b));
  EXPECT_TRUE(b.isEmpty());
}

// A stream of `levels` stores each holding the next as child "a".
QByteArray nested(int levels) {
  // The innermost store is empty. The level must be zero or more, since the recursion stops only
  // at 0.
  if (levels == 0)
    return hex(
        "01000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000");
  // Each level puts 13 bytes before its child: format, count, name length and the name "a". The
  // four remaining counts of the parent can follow only after the whole child.
  return hex("01000000"
             "01000000"
             "01000000"
             "61") +
         nested(levels - 1) +
         hex("00000000"
             "00000000"
             "00000000"
             "00000000");
}

TEST(SetupStream, RefusesDamagedStreamsAndKeepsTheStore) {
  // A count or length is checked against the bytes that remain before anything is read for it. One
  // integer needs at least 8 bytes, 4 for the name's length and 4 for the value, so with 7 left a
  // count of 1 is impossible. "Impossible" messages give the byte where the wrong number starts,
  // "cut short" ones the byte where the data ends. The 65 nested stores are refused at byte 845,
  // which is 65 times 13.
  const struct {
    QByteArray bytes;
    const char* message;
  } bad[] = {
      {hex("02000000"), "Unknown stream format: 2"},
      {hex(""), "Settings stream cut short at byte 0"},
      {hex("010000"), "Settings stream cut short at byte 3"},
      {hex("01000000"), "Settings stream cut short at byte 4"},
      {hex("01000000"
           "00000000"
           "00000000"
           "01000000"
           "01000000"
           "69"
           "0100"),
       "Settings stream: impossible count 1 at byte 12"},
      {hex("01000000"
           "ffffff7f"
           "00000000"),
       "Settings stream: impossible count 2147483647 at byte 4"},
      {hex("01000000"
           "00000000"
           "02000000"
           "01000000"
           "62"
           "00000000"
           "0000"),
       "Settings stream: impossible count 2 at byte 8"},
      {hex("01000000"
           "00000000"
           "01000000"
           "64000000"
           "6200000000000000"),
       "Settings stream: impossible length 100 at byte 12"},
      {hex("01000000"
           "00000000"
           "01000000"
           "ffffffff"
           "6200000000000000"),
       "Settings stream: impossible length -1 at byte 12"},
      {hex("01000000"
           "00000000"
           "01000000"
           "01000000"
           "62"
           "e8030000"
           "0102"),
       "Settings stream: impossible length 1000 at byte 17"},
      {hex("01000000"
           "00000000"
           "00000000"
           "00000000"
           "01000000"
           "01000000"
           "73"
           "ffffff7f"),
       "Settings stream: impossible length 2147483647 at byte 25"},
      {hex("01000000"
           "00000000"
           "00000000"
           "00000000"
           "00000000"
           "01000000"
           "01000000"
           "74"),
       "Settings stream cut short at byte 29"},
      {hex("01000000"
           "01000000"
           "01000000"
           "41"
           "07000000"
           "00000000000000000000000000000000"
           "00000000"),
       "Unknown stream format: 7"},
      {nested(65), "Settings stream: stores nested deeper than 64 levels at byte 845"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.bytes.toHex().toStdString());
    TSetupStore s;
    // One of the streams has a child "A" with a wrong format number, so the existing child has to
    // stay untouched as well as the top store.
    auto child = s.GetSubStore("A");
    s.SetInteger("i", 100);
    // The bytes cover the whole tree, so comparing them afterwards finds even a partly merged
    // stream.
    const QByteArray before = s.SaveToBytes();
    EXPECT_THROW_MSG(s.LoadFromBytes(b.bytes), ESetupStoreError, b.message);
    EXPECT_EQ(s.SaveToBytes(), before);
    EXPECT_EQ(child->GetSubStoreCount(), 0);
  }
  TSetupStore deep;
  deep.LoadFromBytes(nested(64));  // 64 levels below the top are allowed
}

// A device that cannot tell its size, like a socket or a pipe.
class SequentialBytes : public QIODevice {
 public:
  // The data is in place before open is called, because members are initialised ahead of the
  // constructor's body. Callers get a device that is ready to read.
  explicit SequentialBytes(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
  // This makes the device one without random access, so the loader cannot learn from its size how
  // many bytes are left.
  bool isSequential() const override { return true; }

 protected:
  // Hands out at most what is left and moves on. A sequential device has no position of its own in
  // the base class, so it is kept here.
  qint64 readData(char* out, qint64 max) override {
    const qint64 n = std::min<qint64>(max, data_.size() - pos_);
    if (n <= 0) return 0;
    std::memcpy(out, data_.constData() + pos_, static_cast<size_t>(n));
    pos_ += n;
    return n;
  }
  // The base class requires this method; -1 reports that writing failed.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray data_;
  // Bytes handed out so far, from 0 to the size of the data.
  qint64 pos_ = 0;
};

TEST(SetupStream, SequentialStreamsStopAtTheirEnd) {
  TSetupStore s;
  // The extra text shows whether the loader stops right after the last Boolean, as it must when
  // more data follows in the same pipe.
  SequentialBytes good(hex(OneOfEach) + "trailing");
  s.LoadFromStream(good);
  EXPECT_EQ(s.GetInteger("i", 0), -2);
  EXPECT_EQ(good.readAll(), "trailing");  // nothing read beyond the store

  // The length claims 2147483647 bytes but three follow. With no size to check against, the loader
  // finds out only by reading to the end, at 21 + 3 = 24 bytes, so the message differs from the
  // one for plain byte arrays.
  SequentialBytes cut(
      hex("01000000"
          "00000000"
          "01000000"
          "01000000"
          "62"
          "ffffff7f"
          "010203"));
  EXPECT_THROW_MSG(s.LoadFromStream(cut), ESetupStoreError, "Settings stream cut short at byte 24");
  // The count cannot be checked in advance either. Reading starts with the first child and ends at
  // byte 12, where its one-byte name should be.
  SequentialBytes huge(
      hex("01000000"
          "ffffff7f"
          "01000000"));
  EXPECT_THROW_MSG(s.LoadFromStream(huge), ESetupStoreError, "Settings stream cut short at byte 12");
}

}  // namespace
