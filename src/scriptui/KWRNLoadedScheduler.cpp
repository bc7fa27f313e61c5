/*
 * Holds tasks back while a script bundle is loading and runs them in order once it has loaded or
 * failed; otherwise tasks run at once. The notification callbacks and the rx scheduler hold the
 * shared state weakly, so they do not keep it alive.
 */
#include "scriptui/KWRNLoadedScheduler.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/script/ScriptBridge.h"

namespace tolvan {

KWRNLoadedScheduler::KWRNLoadedScheduler(const std::shared_ptr<platform::script::ScriptBridge>& bridge)
    : state_(std::make_shared<State>()) {
  state_->loading = bridge && bridge->isLoading();
  if (!state_->loading) return;
  std::weak_ptr<State> weak = state_;
  auto done = [weak](const platform::Notification&) {
    auto state = weak.lock();
    if (!state || !state->loading) return;
    // Cleared before the queue runs, so a task scheduled by one of these tasks runs at once, and a
    // later notification finds nothing to do.
    state->loading = false;
    auto queue = std::move(state->queue);
    state->queue.clear();
    for (auto& task : queue)
      if (task) task();
  };
  auto& center = platform::NotificationCenter::defaultCenter();
  // A bundle that fails to load releases the waiting work as well.
  loaded_ =
      center.addObserverForName(platform::script::ScriptBridge::kDidLoadNotification, bridge.get(), done);
  failed_ =
      center.addObserverForName(platform::script::ScriptBridge::kDidFailNotification, bridge.get(), done);
}

KWRNLoadedScheduler::~KWRNLoadedScheduler() = default;

void KWRNLoadedScheduler::schedule(platform::Task task) {
  if (!task) return;
  if (state_->loading) {
    state_->queue.push_back(std::move(task));
    return;
  }
  task();
}

// Leaves the loading flag alone, so tasks scheduled during a load queue up again afterwards. The
// queue is moved out first because a running task may add to it.
void KWRNLoadedScheduler::dequeueBlocks() {
  auto queue = std::move(state_->queue);
  state_->queue.clear();
  for (auto& task : queue)
    if (task) task();
}

rx::Scheduler KWRNLoadedScheduler::scheduler() const {
  std::weak_ptr<State> weak = state_;
  return rx::Scheduler::make(
      [weak](platform::Task task) {
        auto state = weak.lock();
        if (!state) return;  // the scheduler is gone: queued work is dropped
        if (state->loading)
          state->queue.push_back(std::move(task));
        else
          task();
      },
      [] { return platform::RunLoop::main().isCurrentThread(); });
}

}  // namespace tolvan
