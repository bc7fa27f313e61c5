// Posting and running tasks on the main loop, beside a bare mutex-and-deque
// queue running the same tasks (the limit). The figure is the ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

#include "BenchSize.h"
#include "platform/foundation/RunLoop.h"

namespace {

const int kTasks = bench::sized(100000, 1000);

// The limit: what posting and draining std::function tasks costs with nothing else.
class BareQueue {
 public:
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  void runUntilIdle() {
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

template <class Queue>
double secondsFor(Queue& queue, int64_t& sink) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kTasks; ++i) queue.post([&sink, i] { sink += i; });
  queue.runUntilIdle();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_MainLoopPostAndRun(benchmark::State& state) {
  auto& loop = platform::RunLoop::main();
  loop.bindToCurrentThread();
  BareQueue bare;
  int64_t sink = 0;
  double loopSeconds = 0, bareSeconds = 0;
  for (auto _ : state) {
    const double l = secondsFor(loop, sink);
    const double b = secondsFor(bare, sink);
    loopSeconds += l;
    bareSeconds += b;
    state.SetIterationTime(l);
  }
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kTasks);
  state.counters["loop_ns_per_task"] = loopSeconds * 1e9 / (double(state.iterations()) * kTasks);
  state.counters["limit_ns_per_task"] = bareSeconds * 1e9 / (double(state.iterations()) * kTasks);
  state.counters["ratio"] = bareSeconds > 0 ? loopSeconds / bareSeconds : 0;
}
BENCHMARK(BM_MainLoopPostAndRun)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
