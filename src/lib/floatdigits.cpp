#include "lib/floatdigits.h"

#include <charconv>
#include <cstdlib>

namespace vix::lib::detail {

namespace {

void trimZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.exponent = 0;
    d.negative = false;
  }
}

}  // namespace

DecimalDigits toDecimal(double value, int precision) {
  DecimalDigits d;
  if (value == 0) return d;
  d.negative = value < 0;
  // First the 15 digits a double is good for, correctly rounded; then a half at the wanted
  // precision rounds away from zero, as the decimal texts have always been made.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value, std::chars_format::scientific, 14);
  const std::string text(buf, res.ptr);
  const auto e = text.find('e');
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  d.exponent = std::atoi(text.c_str() + e + 1) + 1;
  trimZeros(d);
  if (precision < 15) roundDecimals(d, precision - d.exponent);
  return d;
}

void roundDecimals(DecimalDigits& d, int decimals) {
  const int keep = d.exponent + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    trimZeros(d);
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  trimZeros(d);
}

}  // namespace vix::lib::detail
