#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzz target shares: the entry point libFuzzer calls, and a check that stops
// the run (so the fuzzer keeps the input) when a property does not hold.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#define FUZZ_CHECK(cond)                                                                  \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

namespace vix::fuzz {

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
// The input as UTF-16 code units (an odd last byte is dropped): every code unit, lone
// surrogates and U+0000 included, can reach the text readers.
inline QString Utf16(const std::uint8_t* data, std::size_t size) {
  return QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
}

}  // namespace vix::fuzz
