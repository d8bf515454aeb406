#pragma once
#include <cstdint>

// Whole-number conversions with the rounding rules the stored data was computed with.
namespace vix::lib {

// Nearest integer; an exact half goes to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// The argument must lie within the range of int64; NaN and infinities are not allowed.
std::int64_t Round(double value);

// The integer part, toward zero (-2.7 -> -2).
std::int64_t Trunc(double value);

}  // namespace vix::lib
