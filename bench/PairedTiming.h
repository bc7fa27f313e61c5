#pragma once
// Both sides of a benchmark's ratio timed in one run, on the thread's CPU
// clock: the machine running benchmarks is often shared, and time spent
// descheduled belongs to neither side of a ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace bench {

// A CPU clock of clock_gettime() as a std::chrono clock.
template <clockid_t Id>
struct CpuClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<CpuClock, duration>;
  static constexpr bool is_steady = true;
  static time_point now() {
    timespec ts;
    clock_gettime(Id, &ts);
    return time_point(duration(int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};

using ThreadCpuClock = CpuClock<CLOCK_THREAD_CPUTIME_ID>;
// The whole process's CPU time: for work spread over threads (a loader's
// worker, an in-process server answering both sides alike).
using ProcessCpuClock = CpuClock<CLOCK_PROCESS_CPUTIME_ID>;

struct PairedTimes {
  ThreadCpuClock::duration measured{};
  ThreadCpuClock::duration limit{};
};

// Runs `measured` then `limit` once per iteration and reports each side's
// milliseconds per iteration under its name, and "ratio" = measured / limit.
template <class Measured, class Limit>
PairedTimes runPaired(benchmark::State& state, Measured&& measured, Limit&& limit, const char* measuredName,
                      const char* limitName) {
  PairedTimes t;
  for (auto _ : state) {
    auto t0 = ThreadCpuClock::now();
    measured();
    auto t1 = ThreadCpuClock::now();
    limit();
    auto t2 = ThreadCpuClock::now();
    t.measured += t1 - t0;
    t.limit += t2 - t1;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters[measuredName] = std::chrono::duration<double, std::milli>(t.measured).count() / n;
  state.counters[limitName] = std::chrono::duration<double, std::milli>(t.limit).count() / n;
  state.counters["ratio"] = double(t.measured.count()) / double(std::max<int64_t>(1, t.limit.count()));
  return t;
}

}  // namespace bench
