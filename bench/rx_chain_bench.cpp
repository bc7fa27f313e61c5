// A map -> filter -> take chain over 1,000,000 values through rx signals and
// through signal producers, each beside the same work done with plain function
// calls (the limit). The "ratio" counter is rx time / plain time. A third run
// times the same work through one delivery turn per value: the floor of a chain
// whose stages share one serialisation point.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>

#include "BenchSize.h"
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

// What one serialisation point per value costs at best: the map, the filter
// and the sink called through std::function (as an operator chain must, being
// type-erased) inside a single take and give-back of one delivery-turn lock,
// entered and left once each as a subscription does. A chain fused to one turn
// cannot go below this; the gap to it is what each extra stage's turn costs.
int64_t runOneTurn() {
  rx::detail::TurnLock turn;
  int64_t sum = 0;
  uint64_t taken = 0;
  bool done = false;
  std::function<int64_t(int64_t)> map = &mapValue;
  std::function<bool(int64_t)> pred = &keep;
  std::function<void(int64_t)> sink = [&](int64_t v) { sum += v; };
  for (int64_t i = 0; i < kValues && !done; ++i) {
    turn.lock();  // enter: take the turn
    turn.unlock();
    int64_t v = map(i);
    if (pred(v)) {
      sink(v);
      if (++taken == kTake) done = true;
    }
    turn.lock();  // leave: give the turn back, look for queued events
    turn.unlock();
  }
  return sum;
}

// Times `chain` beside runPlain() in each iteration.
void compareWithPlain(benchmark::State& state, int64_t (*chain)()) {
  using Clock = std::chrono::steady_clock;
  Clock::duration rxTime{}, plainTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(chain());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(runPlain());
    auto t2 = Clock::now();
    rxTime += t1 - t0;
    plainTime += t2 - t1;
  }
  const double n = double(state.iterations()) * kValues;
  state.counters["rx_ns_per_value"] = std::chrono::duration<double, std::nano>(rxTime).count() / n;
  state.counters["plain_ns_per_value"] = std::chrono::duration<double, std::nano>(plainTime).count() / n;
  state.counters["ratio"] = double(rxTime.count()) / double(std::max<Clock::rep>(plainTime.count(), 1));
}

void BM_MapFilterTake(benchmark::State& state) {
  compareWithPlain(state, &runRx);
}
BENCHMARK(BM_MapFilterTake)->Unit(benchmark::kMillisecond);

void BM_ProducerMapFilterTake(benchmark::State& state) {
  compareWithPlain(state, &runProducer);
}
BENCHMARK(BM_ProducerMapFilterTake)->Unit(benchmark::kMillisecond);

void BM_OneTurnFloor(benchmark::State& state) {
  compareWithPlain(state, &runOneTurn);
}
BENCHMARK(BM_OneTurnFloor)->Unit(benchmark::kMillisecond);

}  // namespace
