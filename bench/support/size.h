#pragma once
// The size of a benchmark's data. Run as a test (the environment variable VIX_BENCH_SMOKE
// set, as the test registration does), a benchmark only shows that it still runs: its
// data is made at the small size, and every case runs once.
#include <QtGlobal>

namespace qor::bench {

inline bool Smoke() {
  static const bool smoke = qEnvironmentVariableIsSet("VIX_BENCH_SMOKE");
  return smoke;
}

// `full` for a timed run, `smoke` for a run as a test.
inline int Sized(int full, int smoke) { return Smoke() ? smoke : full; }

}  // namespace qor::bench
