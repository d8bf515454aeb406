/*
 * Checks TVariant from three sides: the type code a value carries, the conversions it allows, and
 * the range check from floating point to Int64. The first and last tests run through tables of
 * cases, with a trace that names the failing row. Refused conversions are compared by exception
 * type and full message, so changing the wording of an error breaks these tests.
 */
#include "fixture.h"
#include "lib/errors.h"

namespace vix::opf::test {
namespace {

TEST(Variant, KeepsTheTypeCodesOfTheFilterStream) {
  // An array's code is its element's code plus 0x2000: integers, code 3, give 0x2003, and bytes,
  // code 0x11, give 0x2011.
  const struct {
    TVariant value;
    std::uint16_t type;
  } cases[] = {
      {TVariant(), varEmpty},
      {TVariant::Null(), varNull},
      {TVariant::OfOrdinal(varSmallint, -2), varSmallint},
      {TVariant(std::int32_t{7}), varInteger},
      {TVariant::OfSingle(1.5f), varSingle},
      {TVariant(2.5), varDouble},
      {TVariant(Currency::fromRaw(15000)), varCurrency},
      {TVariant::OfDate(45000), varDate},
      {TVariant::OfString(varOleStr, QStringLiteral("a")), varOleStr},
      {TVariant(true), varBoolean},
      {TVariant(IBaseBO()), varUnknown},
      {TVariant::OfOrdinal(varShortInt, -1), varShortInt},
      {TVariant::OfOrdinal(varByte, 255), varByte},
      {TVariant::OfOrdinal(varWord, 65535), varWord},
      {TVariant::OfOrdinal(varLongWord, 4000000000LL), varLongWord},
      {TVariant(std::int64_t{1} << 40), varInt64},
      {TVariant::OfUInt64(~0ULL), varUInt64},
      {TVariant::OfString(varStrArg, QStringLiteral("a")), varStrArg},
      {TVariant::OfString(varString, QStringLiteral("a")), varString},
      {TVariant(QStringLiteral("a")), varUString},
      {TVariant::OfArray(varInteger, {TVariant(std::int32_t{1})}), 0x2003},
      {TVariant::OfBytes(QByteArray("x")), 0x2011},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(c.value.VarType(), c.type);
  }
}

TEST(Variant, ConvertsBetweenNumbersAndRefusesTheRest) {
  // One byte keeps 300 - 256 = 44.
  EXPECT_EQ(TVariant::OfOrdinal(varByte, 300).ToInt64(), 44);  // stored as the type holds it
  EXPECT_EQ(TVariant::OfOrdinal(varLongWord, 4000000000LL).ToInt64(), 4000000000LL);
  // Fractions are cut towards zero: -2.75 gives -2, where rounding down would give -3.
  EXPECT_EQ(TVariant(2.75).ToInt32(), 2);
  EXPECT_EQ(TVariant(-2.75).ToInt32(), -2);
  EXPECT_EQ(TVariant(Currency::fromRaw(15000)).ToDouble(), 1.5);
  // Currency counts ten-thousandths, so 1.23456 is 12345.6 raw units and rounds to 12346.
  EXPECT_EQ(TVariant(1.23456).ToCurrency(), Currency::fromRaw(12346));
  EXPECT_EQ(TVariant(std::int32_t{3}).ToCurrency(), Currency::fromRaw(30000));
  EXPECT_TRUE(TVariant(std::int32_t{3}).ToBool());
  EXPECT_EQ(TVariant::Null().ToBO(), nullptr);
  EXPECT_EQ(TVariant::OfArray(varInteger, {TVariant(std::int32_t{1}), TVariant(std::int32_t{2})}).Items().size(), 2u);
  EXPECT_EQ(TVariant(QStringLiteral("a")), TVariant(QStringLiteral("a")));
  // Equality takes in the type code, so the same text under two string types differs.
  EXPECT_FALSE(TVariant(QStringLiteral("a")) == TVariant::OfString(varOleStr, QStringLiteral("a")));
  // Text is not parsed, even when it holds a plain number.
  EXPECT_THROW_MSG(TVariant(QStringLiteral("5")).ToInt64(), vix::Exception,
                   QStringLiteral("Could not convert variant of type (UnicodeString) into type (Int64)"));
  EXPECT_THROW_MSG(TVariant(std::int32_t{5}).ToString(), vix::Exception,
                   QStringLiteral("Could not convert variant of type (Integer) into type (UnicodeString)"));
  EXPECT_THROW_MSG(TVariant(1.0).ToBO(), vix::Exception,
                   QStringLiteral("Could not convert variant of type (Double) into type (Unknown)"));
}

TEST(Variant, RefusesFloatsOutsideInt64) {
  const struct {
    double value;
    const char* message;
  } cases[] = {
      {3e29, "'3e+29' is not a valid integer value"},
      {-1e19, "'-1e+19' is not a valid integer value"},
      {std::numeric_limits<double>::infinity(), "'inf' is not a valid integer value"},
      {std::numeric_limits<double>::quiet_NaN(), "'nan' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_THROW_MSG(TVariant(c.value).ToInt64(), vix::lib::EConvertError, QString::fromUtf8(c.message));
  }
  // The lower bound itself is allowed: -2^63 is exact as a double and is the smallest Int64.
  EXPECT_EQ(TVariant(-9223372036854775808.0).ToInt64(), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace vix::opf::test
