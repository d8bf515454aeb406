#pragma once
#include <cstdint>
#include <memory>

#include "lib/bits.h"
#include "lib/types.h"

// Minute maps: one bit per minute of a day range with one and a half days before and
// after it, and the one-day map that the counts of single days share.
namespace qor {

inline constexpr std::uint32_t MinuteMapMargin = 2160;  // minutes before First (and after Last)
inline constexpr std::uint32_t DayMinutes = 1440;
inline constexpr std::uint32_t DayMapSize = 5760;  // a single day: 2160 + 1440 + 2160

// Bits of the map of First..Last: (Last - First) * 1440 + 5760. Index 2160 is 00:00 of First.
inline std::uint32_t MinuteMapSize(vix::TIntDate first, vix::TIntDate last) {
  return static_cast<std::uint32_t>(last - first) * DayMinutes + DayMapSize;
}

// A cleared 5760-bit one-day map for the length of a count. The first lease of a thread
// holds the thread's shared map (allocated once); a lease taken while another is held -
// a second map of the same count, or a count started from inside another one (a matcher
// that itself counts a day) - gets another map from a small pool, so nested counts never
// paint over each other and steady use allocates nothing.
class TDayMinuteMap {
 public:
  TDayMinuteMap();
  ~TDayMinuteMap();
  TDayMinuteMap(const TDayMinuteMap&) = delete;
  TDayMinuteMap& operator=(const TDayMinuteMap&) = delete;

  vix::lib::TBits& Bits() { return *bits_; }
  // True when this lease holds the thread's shared map.
  bool IsShared() const { return shared_; }

 private:
  std::unique_ptr<vix::lib::TBits> bits_;
  bool shared_ = false;
};

}  // namespace qor
