// A map -> filter -> take chain over 1,000,000 values through rx signals and
// through signal producers, each beside the floor of a serialised chain (the
// delivery turn taken and given back around each value, the stages as plain
// calls: "ratio_to_turn_floor", the figure with an aim) and beside the same
// work in plain function calls without any turn ("ratio", for information:
// no chain that may be fed from several threads can come near it).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "rx/Signal.h"
#include "rx/SignalProducer.h"

namespace {

const int64_t kValues = bench::sized<int64_t>(1'000'000, 10'000);
const uint64_t kTake =
    static_cast<uint64_t>(kValues / 2);  // every even value passes; take ends on the last one

int64_t mapValue(int64_t v) {
  return v * 3;
}
bool keep(int64_t v) {
  return v % 2 == 0;
}

int64_t runRx() {
  auto source = rx::Signal<int64_t>::create([](const rx::Subscriber<int64_t>& s) {
    for (int64_t i = 0; i < kValues && !s.isDisposed(); ++i) s.sendNext(i);
    s.sendCompleted();
    return rx::Disposable();
  });
  int64_t sum = 0;
  auto run = source.map(&mapValue).filter(&keep).take(kTake).subscribeNext([&](int64_t v) { sum += v; });
  return sum;
}

int64_t runProducer() {
  using Producer = rx::SignalProducer<int64_t, rx::NoError>;
  auto source = Producer::create([](const rx::Emitter<int64_t, rx::NoError>& o) {
    for (int64_t i = 0; i < kValues && !o.isDisposed(); ++i) o.sendValue(i);
    o.sendCompleted();
    return rx::Disposable();
  });
  int64_t sum = 0;
  auto run = source.map(&mapValue).filter(&keep).take(kTake).startWithValues([&](int64_t v) { sum += v; });
  return sum;
}

int64_t runPlain() {
  int64_t sum = 0;
  uint64_t taken = 0;
  for (int64_t i = 0; i < kValues && taken < kTake; ++i) {
    int64_t v = mapValue(i);
    if (!keep(v)) continue;
    ++taken;
    sum += v;
  }
  return sum;
}

// The floor of any chain whose values cross one serialisation point: the
// delivery turn taken and given back around each value, as a subscription's
// enter and leave each do once (one lock and unlock apiece), with the stages
// themselves as plain calls. A subscription that may be fed from several
// threads pays this however it is built, and a chain cannot go below it;
// what the chain adds on top is its stages' type-erased calls (one virtual
// call a relay, one call through each stage's function) and the
// subscription's bookkeeping (the disposed and terminal checks, the running
// marker). Plain calls without the turn are no floor of a serialised chain:
// beside them the rows above are figures for information.
int64_t runTurnFloor() {
  rx::detail::TurnLock turn;
  int64_t sum = 0;
  uint64_t taken = 0;
  for (int64_t i = 0; i < kValues; ++i) {
    turn.lock();  // enter: take the turn
    turn.unlock();
    const int64_t v = mapValue(i);
    const bool passed = keep(v);
    if (passed) sum += v;
    turn.lock();  // leave: give the turn back, look for queued events
    turn.unlock();
    if (passed && ++taken == kTake) break;
  }
  return sum;
}

// Times `chain` beside runPlain() and beside runTurnFloor() in each
// iteration, on the thread's CPU clock (all three run on this thread; time
// descheduled on a shared machine belongs to none of them).
void compareWithPlain(benchmark::State& state, int64_t (*chain)()) {
  using Clock = bench::ThreadCpuClock;
  Clock::duration rxTime{}, plainTime{}, floorTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(chain());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(runPlain());
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(runTurnFloor());
    auto t3 = Clock::now();
    rxTime += t1 - t0;
    plainTime += t2 - t1;
    floorTime += t3 - t2;
  }
  const double n = double(state.iterations()) * kValues;
  state.counters["rx_ns_per_value"] = std::chrono::duration<double, std::nano>(rxTime).count() / n;
  state.counters["plain_ns_per_value"] = std::chrono::duration<double, std::nano>(plainTime).count() / n;
  state.counters["turn_floor_ns_per_value"] = std::chrono::duration<double, std::nano>(floorTime).count() / n;
  state.counters["ratio"] = double(rxTime.count()) / double(std::max<Clock::rep>(plainTime.count(), 1));
  state.counters["ratio_to_turn_floor"] =
      double(rxTime.count()) / double(std::max<Clock::rep>(floorTime.count(), 1));
}

void BM_MapFilterTake(benchmark::State& state) {
  compareWithPlain(state, &runRx);
}
BENCHMARK(BM_MapFilterTake)->Unit(benchmark::kMillisecond);

void BM_ProducerMapFilterTake(benchmark::State& state) {
  compareWithPlain(state, &runProducer);
}
BENCHMARK(BM_ProducerMapFilterTake)->Unit(benchmark::kMillisecond);

}  // namespace
