#pragma once
#include <compare>
#include <cstdint>

// Value types shared by every layer.
namespace vix {

using TBOID = std::int32_t;     // identity of a persistent object in its class; 0 = not saved
using TIntDate = std::int32_t;  // day serial, day 0 = 1899-12-30
using TDateTime = double;       // days since 1899-12-30, fraction = time of day

inline constexpr TIntDate NoDate = -693594;  // no date; in a range, an open end

// Fixed point with four decimals: the value times 10000.
struct Currency {
  std::int64_t raw = 0;
  static constexpr std::int64_t Scale = 10000;
  static constexpr Currency fromRaw(std::int64_t r) { return Currency{r}; }
  friend constexpr bool operator==(Currency a, Currency b) = default;
  friend constexpr auto operator<=>(Currency a, Currency b) = default;
  constexpr Currency operator+(Currency o) const { return Currency{raw + o.raw}; }
  constexpr Currency operator-(Currency o) const { return Currency{raw - o.raw}; }
  Currency& operator+=(Currency o) {
    raw += o.raw;
    return *this;
  }
  Currency& operator-=(Currency o) {
    raw -= o.raw;
    return *this;
  }
};

}  // namespace vix
