#include "platform/foundation/SerialQueue.h"

#include <future>

namespace platform {

namespace {
// The state of the queue whose worker this thread is; the worker keeps it alive.
thread_local const void* tCurrentState = nullptr;
}  // namespace

SerialQueue::SerialQueue(std::string name) : name_(std::move(name)), state_(std::make_shared<State>()) {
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
      worker_.detach();
    } else {
      worker_.join();
    }
  }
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
    }
    task();
  }
  tCurrentState = nullptr;
}

SerialQueue& SerialQueue::global() {
  static SerialQueue* queue = new SerialQueue("com.tolvan.global");
  return *queue;
}

}  // namespace platform
