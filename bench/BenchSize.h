#pragma once
// Sizes of a benchmark run. `make bench` measures at full size; the test
// build runs every benchmark once as a smoke test (ctest's bench_* entries set
// TOLVAN_BENCH_SMOKE=1), at a size small enough for the sanitizer build, so a
// benchmark that no longer runs fails the tests and not only `make bench`.
#include <cstdint>
#include <cstdlib>

namespace bench {

inline bool smokeRun() {
  const char* v = std::getenv("TOLVAN_BENCH_SMOKE");
  return v && *v && *v != '0';
}

// `full` when measuring, `smoke` in the smoke run.
template <class T>
T sized(T full, T smoke) {
  return smokeRun() ? smoke : full;
}

// Fixed iteration counts shrink to one in the smoke run.
inline int64_t iterations(int64_t full) {
  return smokeRun() ? 1 : full;
}

}  // namespace bench
