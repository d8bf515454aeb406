#pragma once
#include <string>

// Internal to the formatting module: a float as a decimal digit string.
namespace vix::lib::detail {

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent; `digits` has no trailing zeros and
// is empty for zero.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The finite `value` as 15 significant digits (correctly rounded), then rounded half away from
// zero to `precision` (1..15) digits.
DecimalDigits toDecimal(double value, int precision);

// Rounds half away from zero so that at most `decimals` digits follow the decimal point.
void roundDecimals(DecimalDigits& d, int decimals);

}  // namespace vix::lib::detail
