#pragma once
#include <cstdint>

// Whole-number conversions with the rounding rules the stored data was computed with.
namespace vix::lib {

// Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// NaN, infinities and values outside the range of int64 throw EConvertError
// "'<value>' is not a valid integer value".
std::int64_t Round(double value);

// The integer part, toward zero (-2.7 -> -2); refuses what Round refuses.
std::int64_t Trunc(double value);

// a + b in 32 bits, wrapping round past the range as the stored minute sums do.
inline std::int32_t AddWrapping(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace vix::lib
