/*
 * Keeps bits packed 64 to a word and handles whole words at a time, with masks for the partial
 * words at either end of a range. Public methods check their arguments, then rely on fillRange and
 * countOnes, which check nothing and need a count of at least 1. Storage bits past size_ must stay
 * 0, so resizing clears them and fills stop at the last valid bit. Searches for zeros flip each
 * word first, which turns those spare bits into apparent matches that have to be kept out of the
 * answer.
 */
#include "lib/bits.h"

#include <algorithm>
#include <bit>

#include "lib/exception.h"

namespace vix::lib {

namespace {

constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

// Rounds up: 64 bits need one word, 65 need two. Widening comes first, so adding 63 cannot wrap in
// 32 bits.
std::size_t wordsFor(std::uint32_t bits) { return (static_cast<std::size_t>(bits) + 63) / 64; }

// Bits lo..hi (inclusive, 0..63) of a word.
std::uint64_t mask(unsigned lo, unsigned hi) { return (AllOnes >> (63 - hi)) & (AllOnes << lo); }

// Set bits of whole words first .. last - 1. Branch-free bit arithmetic that the compiler can
// vectorise; on processors without a population-count instruction this beats a call per word.
std::uint64_t countWords(const std::uint64_t* first, const std::uint64_t* last) {
  std::uint64_t total = 0;
  for (; first != last; ++first) {
    std::uint64_t x = *first;
    // Each pair of bits becomes its own count: 11 (3) minus 1 gives 10 (2). The next steps add up
    // pairs, then nibbles.
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    // The multiplication gathers all eight byte counts in the top byte; their sum is at most 64,
    // so it fits.
    total += (x * 0x0101010101010101ULL) >> 56;
  }
  return total;
}

[[noreturn]] void outOfRange(std::uint64_t last, std::uint32_t size) {
  throw vix::Exception(QStringLiteral("Bits index out of range: %1 (%2)").arg(last).arg(size));
}

}  // namespace

TBits::TBits(std::uint32_t size, bool fill) : defaultFill_(fill) {
  if (size != 0) SetSize(size, fill);
}

void TBits::SetSize(std::uint32_t newSize, bool fill) {
  if (newSize == size_) return;
  const std::uint32_t old = size_;
  // New words start at 0 even when `fill` is true, because fillRange then sets just the bits below
  // newSize.
  words_.resize(wordsFor(newSize), 0);
  size_ = newSize;
  if (newSize > old) {
    fillRange(fill, old, newSize - old);
  } else if (newSize % 64 != 0) {
    // Shrinking to 70 keeps bits 0..5 of the second word and clears the rest. A multiple of 64
    // leaves no partial word, and 0 leaves no word at all.
    words_.back() &= mask(0, (newSize - 1) % 64);
  }
}

bool TBits::Get(std::uint32_t index) const {
  if (index >= size_) outOfRange(index, size_);
  return (words_[index / 64] >> (index % 64)) & 1;
}

void TBits::Set(std::uint32_t index, bool value) {
  if (index >= size_) outOfRange(index, size_);
  if (value)
    words_[index / 64] |= std::uint64_t{1} << (index % 64);
  else
    words_[index / 64] &= ~(std::uint64_t{1} << (index % 64));
}

void TBits::checkRange(std::uint32_t start, std::uint32_t count) const {
  // The subtraction is reached only with start below size_, and unlike start + count it cannot
  // wrap. For size 100, start 90, count 20 it compares 20 with 10 and reports index 109.
  if (start >= size_ || count > size_ - start) outOfRange(std::uint64_t{start} + count - 1, size_);
}

void TBits::fillRange(bool value, std::uint32_t start, std::uint32_t count) {
  const std::uint32_t last = start + count - 1;
  const std::size_t w0 = start / 64, w1 = last / 64;
  // Within one word both ends must limit the same mask; two separate masks would touch bits
  // outside the range.
  if (w0 == w1) {
    const std::uint64_t m = mask(start % 64, last % 64);
    words_[w0] = value ? words_[w0] | m : words_[w0] & ~m;
    return;
  }
  const std::uint64_t first = mask(start % 64, 63), lastMask = mask(0, last % 64);
  words_[w0] = value ? words_[w0] | first : words_[w0] & ~first;
  // Only the words strictly between the ends; for start 60, count 10 there are none, and the two
  // masks cover bits 60..63 and 0..5.
  std::fill(words_.begin() + w0 + 1, words_.begin() + w1, value ? AllOnes : 0);
  words_[w1] = value ? words_[w1] | lastMask : words_[w1] & ~lastMask;
}

void TBits::SetRange(bool value, std::uint32_t start, std::uint32_t count) {
  if (count == 0) return;
  checkRange(start, count);
  fillRange(value, start, count);
}

std::uint32_t TBits::countOnes(std::uint32_t start, std::uint32_t count) const {
  const std::uint32_t last = start + count - 1;
  const std::size_t w0 = start / 64, w1 = last / 64;
  if (w0 == w1) return std::popcount(words_[w0] & mask(start % 64, last % 64));
  const std::uint64_t* p = words_.data();
  // Shifting drops the bits below start, so this word needs no mask.
  std::uint64_t n = std::popcount(p[w0] >> (start % 64));
  n += countWords(p + w0 + 1, p + w1);
  return static_cast<std::uint32_t>(n + std::popcount(p[w1] & mask(0, last % 64)));
}

std::uint32_t TBits::CountBits(bool value, std::uint32_t start, std::uint32_t count) const {
  if (count == 0) return 0;
  checkRange(start, count);
  const std::uint32_t ones = countOnes(start, count);
  return value ? ones : count - ones;
}

std::uint32_t TBits::FindNext(bool value, std::uint32_t from) const {
  if (from >= size_) return size_;
  // XOR with this makes the bits sought 1 for either value, so one search serves both.
  const std::uint64_t flip = value ? 0 : AllOnes;
  std::size_t w = from / 64;
  std::uint64_t word = (words_[w] ^ flip) & (AllOnes << (from % 64));
  while (word == 0) {
    if (++w == words_.size()) return size_;
    word = words_[w] ^ flip;
  }
  // In an array of 70 ones, a search for 0 first meets spare bit 70, which the comparison below
  // turns into "none".
  const std::uint64_t index = w * 64 + std::countr_zero(word);
  return index < size_ ? static_cast<std::uint32_t>(index) : size_;
}

std::uint32_t TBits::CountDown(std::uint32_t& remaining, bool value, std::uint32_t start, std::uint32_t end) const {
  // Signed, so that an empty array is reported with the upper bound -1.
  const long long top = static_cast<long long>(size_) - 1;
  if (start >= size_) {
    throw vix::Exception(QStringLiteral("Start index (%1) out of bounds [0 .. %2]").arg(start).arg(top));
  }
  if (end >= size_) throw vix::Exception(QStringLiteral("End index (%1) out of bounds [0 .. %2]").arg(end).arg(top));
  if (end < start) {
    throw vix::Exception(QStringLiteral("End index (%1) smaller than start index (%2)").arg(end).arg(start));
  }
  // Comes after the range checks, so a bad range throws even when nothing remains to be counted.
  if (remaining == 0) return start;
  const std::uint64_t flip = value ? 0 : AllOnes;
  const std::size_t w1 = end / 64;
  for (std::size_t w = start / 64; w <= w1; ++w) {
    const unsigned lo = w == start / 64 ? start % 64 : 0;
    const unsigned hi = w == w1 ? end % 64 : 63;
    std::uint64_t word = (words_[w] ^ flip) & mask(lo, hi);
    const std::uint32_t n = std::popcount(word);
    // Strictly less: when n equals remaining, the bit that ends the count lies in this word.
    if (n < remaining) {
      remaining -= n;
      continue;
    }
    // With remaining 3 and matches at bits 2, 5 and 9, two drops leave bit 9 as the lowest, and
    // the answer is 10.
    for (std::uint32_t k = 1; k < remaining; ++k) word &= word - 1;  // drop the lowest bits
    remaining = 0;
    return static_cast<std::uint32_t>(w * 64 + std::countr_zero(word) + 1);
  }
  return end + 1;
}

void TBits::ShiftDown(std::uint32_t count, bool fill) {
  if (count == 0 || size_ == 0) return;
  if (count >= size_) {
    fillRange(fill, 0, size_);
    return;
  }
  const std::size_t n = words_.size(), ws = count / 64;
  const unsigned bs = count % 64;
  // Going upwards is what allows shifting in place: each word is built from itself or later words,
  // not yet overwritten.
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t lo = i + ws < n ? words_[i + ws] : 0;
    const std::uint64_t hi = i + ws + 1 < n ? words_[i + ws + 1] : 0;
    // A shift by 64 is undefined, hence the separate case for bs 0. For count 70, ws is 1 and bs
    // is 6, so bit 70 lands at index 0.
    words_[i] = bs == 0 ? lo : (lo >> bs) | (hi << (64 - bs));
  }
  fillRange(fill, size_ - count, count);
}

}  // namespace vix::lib
