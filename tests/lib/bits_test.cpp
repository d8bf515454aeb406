/*
 * Checks TBits, an array of bits indexed from 0, first on examples worked by hand and then against
 * a std::vector<bool> put through the same random operations. Ranges are given as a start and a
 * count, except in CountDown, which takes an inclusive end and writes through its first argument.
 * A search that finds nothing answers with the size instead of failing, while a range reaching
 * past the end throws. bitsOf takes a full copy, so the tests of refused calls and of the random
 * model compare every bit and not just a count.
 */
#include "lib/bits.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/expect_throw.h"

using vix::lib::TBits;

namespace {

// Reads through Get alone, so the copy does not depend on the range operations under test. Two
// copies are equal only if both the sizes and all bits agree.
std::vector<bool> bitsOf(const TBits& b) {
  std::vector<bool> v(b.Size());
  for (std::uint32_t i = 0; i < b.Size(); ++i) v[i] = b.Get(i);
  return v;
}

TEST(Bits, WorkedExamples) {
  TBits day(1440, true);
  EXPECT_EQ(day.CountBits(true, 0, 1440), 1440u);
  EXPECT_EQ(day.CountBits(false, 0, 1440), 0u);
  EXPECT_TRUE(day.DefaultFill());

  TBits b(1440, false);
  // The last argument is a count, not an end: bits 30..33 become set, while 29 and 34 stay clear.
  b.SetRange(true, 30, 4);
  EXPECT_EQ(b.CountBits(true, 0, 1440), 4u);
  EXPECT_EQ(b.FindNext(true, 0), 30u);
  EXPECT_FALSE(b.Get(29));
  EXPECT_TRUE(b.Get(30) && b.Get(33));
  EXPECT_FALSE(b.Get(34));
  // Across the 64-bit boundary too.
  b.SetRange(true, 60, 8);
  // The window is 59..68 and the set bits are 60..67, so the clear bit at each edge must be left
  // out.
  EXPECT_EQ(b.CountBits(true, 59, 10), 8u);

  TBits c(1440, false);
  EXPECT_EQ(c.FindNext(true, 0), 1440u);
  c.SetRange(true, 100, 1);
  EXPECT_EQ(c.FindNext(true, 0), 100u);
  EXPECT_EQ(c.FindNext(true, 101), 1440u);
  // The search includes its start: bit 100 is set, so the first clear one is 101.
  EXPECT_EQ(c.FindNext(false, 100), 101u);
  // A start beyond the end gives the size too, where Get would throw.
  EXPECT_EQ(c.FindNext(true, 5000), 1440u);
}

TEST(Bits, CountDownWalksToTheRemainingBit) {
  TBits day(1440, false);
  day.SetRange(true, 480, 60);
  std::uint32_t remaining = 60;
  // Each matching bit takes one off remaining, and the result is the index after the bit that
  // brought it to 0: 480 + 60 = 540.
  EXPECT_EQ(day.CountDown(remaining, true, 480, 1439), 540u);
  EXPECT_EQ(remaining, 0u);

  TBits part(1440, false);
  part.SetRange(true, 480, 30);
  remaining = 60;
  // Only 30 bits match, so the walk runs out at the inclusive end 1439, returns 1440 and leaves 60
  // - 30 in remaining.
  EXPECT_EQ(part.CountDown(remaining, true, 480, 1439), 1440u);
  EXPECT_EQ(remaining, 30u);

  remaining = 0;
  // With nothing to count the start comes back, whatever its bit holds.
  EXPECT_EQ(part.CountDown(remaining, true, 700, 900), 700u);
  remaining = 10;
  EXPECT_EQ(part.CountDown(remaining, false, 470, 1439), 480u);  // ten clear bits 470..479
  remaining = 11;
  EXPECT_EQ(part.CountDown(remaining, false, 470, 1439), 511u);  // the 11th clear bit is 510
  remaining = 0xFFFFFFFFu;                                       // no wrap-round of start + remaining
  EXPECT_EQ(part.CountDown(remaining, true, 400, 1439), 1440u);
  EXPECT_EQ(remaining, 0xFFFFFFFFu - 30);
}

TEST(Bits, ShiftDownAndResize) {
  TBits b(40, false);
  b.Set(3, true);
  b.Set(39, true);
  b.Set(38, true);
  // Bit i takes the value of bit i + 3, so 3, 38 and 39 move to 0, 35 and 36, and the three freed
  // places at the top take the fill.
  b.ShiftDown(3, false);
  EXPECT_TRUE(b.Get(0));
  EXPECT_TRUE(b.Get(36));
  EXPECT_TRUE(b.Get(35));
  EXPECT_EQ(b.CountBits(true, 37, 3), 0u);
  EXPECT_EQ(b.CountBits(true, 0, 40), 3u);
  b.ShiftDown(8, true);
  EXPECT_EQ(b.CountBits(true, 32, 8), 8u);
  EXPECT_TRUE(b.Get(27) && b.Get(28) && !b.Get(26));
  b.ShiftDown(40, false);
  EXPECT_EQ(b.CountBits(true, 0, 40), 0u);

  TBits g(20, false);
  g.SetRange(true, 18, 2);
  g.SetSize(100, true);  // every new bit takes the fill
  // 80 new set bits and the two old ones at 18 and 19.
  EXPECT_EQ(g.CountBits(true, 0, 100), 82u);
  g.SetSize(19, false);  // bit 19 is gone ...
  g.SetSize(30, false);  // ... and comes back clear
  EXPECT_EQ(g.CountBits(true, 0, 30), 1u);
  g.SetSize(0, false);
  EXPECT_EQ(g.Size(), 0u);
  EXPECT_EQ(g.FindNext(true, 0), 0u);
}

TEST(Bits, RefusesRangesOutsideTheArrayAndStaysUnchanged) {
  TBits b(1440, false);
  b.SetRange(true, 10, 5);
  const std::vector<bool> before = bitsOf(b);
  // The message names the last index asked for, 1439 + 2 - 1 = 1440, and then the size.
  EXPECT_THROW_MSG(b.CountBits(true, 1439, 2), vix::Exception, "Bits index out of range: 1440 (1440)");
  EXPECT_THROW_MSG(b.SetRange(true, 1439, 2), vix::Exception, "Bits index out of range: 1440 (1440)");
  // A start of -1 passed as unsigned must not wrap round to a small last index.
  EXPECT_THROW_MSG(b.SetRange(true, static_cast<std::uint32_t>(-1), 2), vix::Exception,
                   "Bits index out of range: 4294967296 (1440)");
  EXPECT_THROW_MSG(b.CountBits(true, static_cast<std::uint32_t>(-1), 2), vix::Exception,
                   "Bits index out of range: 4294967296 (1440)");
  EXPECT_THROW_MSG(b.SetRange(false, 1440, 1), vix::Exception, "Bits index out of range: 1440 (1440)");
  // 2 + 4294967295 - 1 is 4294967296; in 32 bits it would wrap to 0 and pass the check.
  EXPECT_THROW_MSG(b.SetRange(true, 2, 0xFFFFFFFFu), vix::Exception, "Bits index out of range: 4294967296 (1440)");
  EXPECT_THROW_MSG(b.Get(1440), vix::Exception, "Bits index out of range: 1440 (1440)");
  std::uint32_t remaining = 5;
  EXPECT_THROW_MSG(b.CountDown(remaining, true, 1440, 1439), vix::Exception,
                   "Start index (1440) out of bounds [0 .. 1439]");
  // The start is checked before the order of the two ends, so the bounds message wins although 10
  // is also smaller than the start.
  EXPECT_THROW_MSG(b.CountDown(remaining, true, static_cast<std::uint32_t>(-1), 10), vix::Exception,
                   "Start index (4294967295) out of bounds [0 .. 1439]");
  EXPECT_THROW_MSG(b.CountDown(remaining, true, 0, 1440), vix::Exception, "End index (1440) out of bounds [0 .. 1439]");
  EXPECT_THROW_MSG(b.CountDown(remaining, true, 20, 10), vix::Exception,
                   "End index (10) smaller than start index (20)");
  EXPECT_EQ(remaining, 5u);
  EXPECT_EQ(b.CountBits(true, 5000, 0), 0u);  // an empty range is never an error
  b.SetRange(true, 5000, 0);
  EXPECT_EQ(bitsOf(b), before);
}

// Every operation against a plain vector of bools over random maps and ranges.
TEST(Bits, AgreesWithAPlainModel) {
  // The fixed seed repeats the same sequence in each run, so the round and op in a failure message
  // lead back to the same case.
  std::mt19937 rng(20240301);
  for (int round = 0; round < 200; ++round) {
    const std::uint32_t size = 1 + rng() % 700;
    TBits b(size, rng() % 2);
    std::vector<bool> m(size, b.DefaultFill());
    for (int op = 0; op < 30; ++op) {
      const std::uint32_t start = rng() % size;
      // Goes from 0 to size - start, so empty ranges and ranges ending at the last bit both occur
      // and none is refused.
      const std::uint32_t count = rng() % (size - start + 1);
      const bool value = rng() % 2;
      switch (rng() % 5) {
        case 0:
          b.SetRange(value, start, count);
          for (std::uint32_t i = start; i < start + count; ++i) m[i] = value;
          break;
        case 1: {
          std::uint32_t want = 0;
          for (std::uint32_t i = start; i < start + count; ++i) want += m[i] == value;
          ASSERT_EQ(b.CountBits(value, start, count), want);
          break;
        }
        case 2: {
          std::uint32_t want = start;
          while (want < size && m[want] != value) ++want;
          ASSERT_EQ(b.FindNext(value, start), want);
          break;
        }
        case 3: {
          const std::uint32_t end = start + rng() % (size - start);
          std::uint32_t remaining = rng() % 80, wantRemaining = remaining, want = start;
          while (wantRemaining > 0 && want <= end) wantRemaining -= m[want++] == value;
          ASSERT_EQ(b.CountDown(remaining, value, start, end), want);
          ASSERT_EQ(remaining, wantRemaining);
          break;
        }
        case 4: {
          // Can exceed the size by up to 2; then no old bit survives and the whole array takes the
          // fill.
          const std::uint32_t shift = rng() % (size + 3);
          b.ShiftDown(shift, value);
          // Going upwards in place works because m[i + shift] has not been overwritten yet when it
          // is read.
          for (std::uint32_t i = 0; i < size; ++i) m[i] = i + shift < size ? m[i + shift] : value;
          break;
        }
      }
      // Compared after the queries as well, so a count or search that changed a bit would show up
      // here.
      ASSERT_EQ(bitsOf(b), m) << "round " << round << " op " << op;
    }
  }
}

}  // namespace
