#pragma once
#include <cstdint>
#include <vector>

namespace vix::lib {

// A fixed-size array of bits with range operations, used as minute maps of schedules (one
// bit per minute: worked or not). Bit i is bit i % 64 of 64-bit word i / 64, least
// significant first; storage bits beyond Size() are always 0 and never answered.
//
// Indices and counts are unsigned 32-bit. Range errors throw vix::Exception with the
// messages given below and leave the array unchanged. Copying copies the bits.
class TBits {
 public:
  explicit TBits(std::uint32_t size = 0, bool fill = false);

  std::uint32_t Size() const { return size_; }
  bool DefaultFill() const { return defaultFill_; }  // the fill given at creation

  // Resizes. Bits kept keep their values; bits a growth brings in are `fill`.
  void SetSize(std::uint32_t newSize, bool fill);

  // One bit. Throws "Bits index out of range: <index> (<Size>)".
  bool Get(std::uint32_t index) const;
  void Set(std::uint32_t index, bool value);

  // Bits start .. start + count - 1 := value. Count 0 changes nothing and is never an error;
  // otherwise start >= Size or count > Size - start throws
  // "Bits index out of range: <start + count - 1> (<Size>)" (the last index computed without
  // wrapping round).
  void SetRange(bool value, std::uint32_t start, std::uint32_t count);

  // How many of bits start .. start + count - 1 equal value; the same checks as SetRange.
  std::uint32_t CountBits(bool value, std::uint32_t start, std::uint32_t count) const;

  // The first index at or after `from` whose bit equals value; Size() when there is none.
  std::uint32_t FindNext(bool value, std::uint32_t from) const;

  // Walks forward from start until `remaining` bits equal to value have been passed, never
  // beyond `end` (inclusive). Answers the index just after the bit that used up `remaining`
  // (remaining is then 0), or end + 1 when the range ran out first (remaining then holds the
  // shortfall). With remaining 0 on entry it answers start. Throws
  // "Start index (<start>) out of bounds [0 .. <Size - 1>]", "End index (<end>) out of bounds
  // [0 .. <Size - 1>]" or "End index (<end>) smaller than start index (<start>)".
  std::uint32_t CountDown(std::uint32_t& remaining, bool value, std::uint32_t start, std::uint32_t end) const;

  // Moves every bit `count` places towards index 0; the top `count` bits become `fill`. A count
  // of Size or more sets every bit to fill.
  void ShiftDown(std::uint32_t count, bool fill);

  const std::vector<std::uint64_t>& Words() const { return words_; }

 private:
  void checkRange(std::uint32_t start, std::uint32_t count) const;
  void fillRange(bool value, std::uint32_t start, std::uint32_t count);
  std::uint32_t countOnes(std::uint32_t start, std::uint32_t count) const;

  std::vector<std::uint64_t> words_;
  std::uint32_t size_ = 0;
  bool defaultFill_ = false;
};

}  // namespace vix::lib
