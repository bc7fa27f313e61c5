// Posting and running tasks on the main loop, beside a bare mutex-and-deque
// queue running the same tasks (the limit). The figure is the ratio, both
// sides on the thread's CPU clock in the same iterations (PairedTiming.h).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

#include "BenchSize.h"
#include "PairedTiming.h"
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
void postAndRun(Queue& queue, int64_t& sink) {
  for (int i = 0; i < kTasks; ++i) queue.post([&sink, i] { sink += i; });
  queue.runUntilIdle();
}

void BM_MainLoopPostAndRun(benchmark::State& state) {
  auto& loop = platform::RunLoop::main();
  loop.bindToCurrentThread();
  BareQueue bare;
  int64_t sink = 0;
  const auto t = bench::runPaired(
      state, [&] { postAndRun(loop, sink); }, [&] { postAndRun(bare, sink); }, "loop_ms", "limit_ms");
  benchmark::DoNotOptimize(sink);
  state.SetItemsProcessed(state.iterations() * kTasks);
  const double tasks = double(std::max<int64_t>(1, state.iterations())) * kTasks;
  state.counters["loop_ns_per_task"] = double(t.measured.count()) / tasks;
  state.counters["limit_ns_per_task"] = double(t.limit.count()) / tasks;
}
BENCHMARK(BM_MainLoopPostAndRun)->Unit(benchmark::kMillisecond);

}  // namespace
