// TBits over minute maps of a month (31 x 1440 bits) and a leap year (366 x 1440 bits), against
// std::bitset and a plain word-wise popcount over the same bits.
#include <benchmark/benchmark.h>

#include <bit>
#include <bitset>
#include <random>
#include <vector>

#include "lib/bits.h"

using vix::lib::TBits;

namespace {

constexpr std::uint32_t MonthBits = 31 * 1440;
constexpr std::uint32_t YearBits = 366 * 1440;

// A schedule-like map: one shift of 6..12 hours on most days, starting between 06:00 and 14:00.
template <class Set>
void paint(Set&& set, std::uint32_t bits) {
  std::mt19937 rng(7);
  for (std::uint32_t day = 0; day + 1440 <= bits; day += 1440) {
    if (rng() % 7 < 2) continue;
    const std::uint32_t start = day + 360 + rng() % 480, len = 360 + rng() % 360;
    set(start, std::min(len, bits - start));
  }
}

TBits makeBits(std::uint32_t n) {
  TBits b(n, false);
  paint([&](std::uint32_t s, std::uint32_t c) { b.SetRange(true, s, c); }, n);
  return b;
}

template <std::size_t N>
std::bitset<N> makeBitset() {
  std::bitset<N> b;
  paint(
      [&](std::uint32_t s, std::uint32_t c) {
        for (std::uint32_t i = s; i < s + c; ++i) b.set(i);
      },
      N);
  return b;
}

void BM_TBits_CountBits(benchmark::State& st) {
  const auto n = static_cast<std::uint32_t>(st.range(0));
  const TBits b = makeBits(n);
  for (auto _ : st) benchmark::DoNotOptimize(b.CountBits(true, 0, n));
  st.SetBytesProcessed(st.iterations() * (n / 8));
}

// The floor: popcount of every word of the same storage.
void BM_PlainPopcount(benchmark::State& st) {
  const auto n = static_cast<std::uint32_t>(st.range(0));
  const std::vector<std::uint64_t> words = makeBits(n).Words();
  for (auto _ : st) {
    std::uint32_t c = 0;
    for (std::uint64_t w : words) c += std::popcount(w);
    benchmark::DoNotOptimize(c);
  }
  st.SetBytesProcessed(st.iterations() * (n / 8));
}

template <std::size_t N>
void BM_Bitset_Count(benchmark::State& st) {
  const auto b = makeBitset<N>();
  for (auto _ : st) benchmark::DoNotOptimize(b.count());
  st.SetBytesProcessed(st.iterations() * (N / 8));
}

// Counting the day pieces of a map one day at a time, as the working-time sums do.
void BM_TBits_CountBitsPerDay(benchmark::State& st) {
  const auto n = static_cast<std::uint32_t>(st.range(0));
  const TBits b = makeBits(n);
  for (auto _ : st) {
    std::uint32_t c = 0;
    for (std::uint32_t d = 0; d < n; d += 1440) c += b.CountBits(true, d + 300, 1000);
    benchmark::DoNotOptimize(c);
  }
}

// Walking all worked minutes in steps of 45 (a norm used up bit by bit).
void BM_TBits_CountDown(benchmark::State& st) {
  const auto n = static_cast<std::uint32_t>(st.range(0));
  const TBits b = makeBits(n);
  for (auto _ : st) {
    std::uint32_t pos = 0, steps = 0;
    while (pos < n) {
      std::uint32_t remaining = 45;
      pos = b.CountDown(remaining, true, pos, n - 1);
      ++steps;
    }
    benchmark::DoNotOptimize(steps);
  }
}

template <std::size_t N>
void BM_Bitset_CountDown(benchmark::State& st) {
  const auto b = makeBitset<N>();
  for (auto _ : st) {
    std::uint32_t pos = 0, steps = 0;
    while (pos < N) {
      std::uint32_t remaining = 45;
      while (remaining > 0 && pos < N) remaining -= b[pos++];
      ++steps;
    }
    benchmark::DoNotOptimize(steps);
  }
}

// Finding every shift start and end: alternate FindNext(true) and FindNext(false).
void BM_TBits_FindNext(benchmark::State& st) {
  const auto n = static_cast<std::uint32_t>(st.range(0));
  const TBits b = makeBits(n);
  for (auto _ : st) {
    std::uint32_t pos = 0, edges = 0;
    bool value = true;
    while ((pos = b.FindNext(value, pos)) < n) {
      value = !value;
      ++edges;
    }
    benchmark::DoNotOptimize(edges);
  }
}

template <std::size_t N>
void BM_Bitset_FindNext(benchmark::State& st) {
  const auto b = makeBitset<N>();
  const auto inverted = ~b;
  for (auto _ : st) {
    std::size_t pos = 0;
    std::uint32_t edges = 0;
    bool value = true;
    // libstdc++'s _Find_next answers the first set bit after pos.
    while (pos < N) {
      const auto& set = value ? b : inverted;
      pos = set[pos] ? pos : set._Find_next(pos);
      if (pos >= N) break;
      value = !value;
      ++edges;
    }
    benchmark::DoNotOptimize(edges);
  }
}

}  // namespace

BENCHMARK(BM_TBits_CountBits)->Arg(MonthBits)->Arg(YearBits);
BENCHMARK(BM_PlainPopcount)->Arg(MonthBits)->Arg(YearBits);
BENCHMARK(BM_Bitset_Count<MonthBits>);
BENCHMARK(BM_Bitset_Count<YearBits>);
BENCHMARK(BM_TBits_CountBitsPerDay)->Arg(MonthBits)->Arg(YearBits);
BENCHMARK(BM_TBits_CountDown)->Arg(MonthBits)->Arg(YearBits);
BENCHMARK(BM_Bitset_CountDown<MonthBits>);
BENCHMARK(BM_Bitset_CountDown<YearBits>);
BENCHMARK(BM_TBits_FindNext)->Arg(MonthBits)->Arg(YearBits);
BENCHMARK(BM_Bitset_FindNext<MonthBits>);
BENCHMARK(BM_Bitset_FindNext<YearBits>);
