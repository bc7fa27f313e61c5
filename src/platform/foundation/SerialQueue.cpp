#include "platform/foundation/SerialQueue.h"

#include <cstdlib>
#include <future>
#include <utility>
#include <vector>

namespace platform {

namespace {
// The state of the queue whose worker this thread is; the worker keeps it alive.
thread_local const void* tCurrentState = nullptr;

// The workers of queues destroyed from their own tasks, until they are
// joined. Never destroyed: workers end and exit hooks run until the last
// moment of the process.
struct RetiredWorkers {
  std::mutex mutex;
  std::condition_variable ended;
  std::vector<std::pair<std::thread, std::shared_ptr<const bool>>> workers;  // the thread, its `ended`
};

RetiredWorkers& retiredWorkers() {
  static auto* retired = new RetiredWorkers;
  return *retired;
}

// Registered when the library loads, so that it runs after the static
// destructors of everything made later (a queue destroyed among them
// included) and before the leak checker's own exit hook.
[[maybe_unused]] const bool kJoinsRetiredWorkersAtExit = [] {
  retiredWorkers();
  std::atexit([] { SerialQueue::joinRetiredWorkers(std::chrono::seconds(5)); });
  return true;
}();

}  // namespace

SerialQueue::SerialQueue(std::string name) : name_(std::move(name)), state_(std::make_shared<State>()) {
  joinEndedRetiredWorkers();
  worker_ = std::thread([state = state_] { loop(state); });
}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->cv.notify_all();
  if (worker_.joinable()) {
    if (worker_.get_id() == std::this_thread::get_id()) {
      retire(std::move(worker_), state_);
    } else {
      worker_.join();
      joinEndedRetiredWorkers();
    }
  }
}

void SerialQueue::retire(std::thread worker, std::shared_ptr<State> state) {
  auto& retired = retiredWorkers();
  std::lock_guard lock(retired.mutex);
  retired.workers.emplace_back(std::move(worker), std::shared_ptr<const bool>(state, &state->ended));
}

void SerialQueue::joinEndedRetiredWorkers() {
  auto& retired = retiredWorkers();
  std::vector<std::thread> ended;
  {
    std::lock_guard lock(retired.mutex);
    auto& workers = retired.workers;
    for (auto it = workers.begin(); it != workers.end();) {
      if (*it->second) {
        ended.push_back(std::move(it->first));
        it = workers.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Their loops have returned: each join waits only for the thread's own end.
  for (auto& t : ended) t.join();
}

void SerialQueue::joinRetiredWorkers(std::chrono::milliseconds limit) {
  auto& retired = retiredWorkers();
  {
    std::unique_lock lock(retired.mutex);
    retired.ended.wait_for(lock, limit, [&] {
      for (const auto& [worker, ended] : retired.workers)
        if (!*ended) return false;
      return true;
    });
  }
  joinEndedRetiredWorkers();
}

void SerialQueue::async(Task task) {
  {
    std::lock_guard lock(state_->mutex);
    state_->tasks.push_back(std::move(task));
  }
  state_->cv.notify_one();
}

void SerialQueue::sync(const Task& task) {
  if (isCurrent()) {
    task();
    return;
  }
  std::promise<void> done;
  auto future = done.get_future();
  async([&] {
    task();
    done.set_value();
  });
  future.wait();
}

bool SerialQueue::isCurrent() const {
  return tCurrentState == state_.get();
}

bool SerialQueue::isIdle() const {
  std::lock_guard lock(state_->mutex);
  return state_->tasks.empty() && !state_->running;
}

void SerialQueue::loop(const std::shared_ptr<State>& state) {
  tCurrentState = state.get();
  for (;;) {
    Task task;
    {
      std::unique_lock lock(state->mutex);
      state->cv.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
      if (state->tasks.empty()) break;  // stopping and drained
      task = std::move(state->tasks.front());
      state->tasks.pop_front();
      state->running = true;
    }
    task();
    task = nullptr;  // what it holds goes before the queue counts as idle
    std::lock_guard lock(state->mutex);
    state->running = false;
  }
  tCurrentState = nullptr;
  auto& retired = retiredWorkers();
  {
    std::lock_guard lock(retired.mutex);
    state->ended = true;
  }
  retired.ended.notify_all();
}

SerialQueue& SerialQueue::global() {
  static SerialQueue* queue = new SerialQueue("com.tolvan.global");
  return *queue;
}

}  // namespace platform
