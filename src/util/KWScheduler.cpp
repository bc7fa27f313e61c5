/*
 * Binds an rx scheduler to a serial queue, with a scheduler that ignores its tasks standing in for
 * a null queue.
 */
#include "util/KWScheduler.h"

#include "platform/foundation/SerialQueue.h"

namespace tolvan {

namespace {

rx::Scheduler schedulerFor(const std::shared_ptr<platform::SerialQueue>& queue) {
  if (queue) return rx::Scheduler::queue(queue);
  return rx::Scheduler::make([](const platform::Task&) {}, [] { return false; });
}

}  // namespace

// The base is initialised before queue_, so schedulerFor reads the pointer before it is moved
// from.
KWScheduler::KWScheduler(std::shared_ptr<platform::SerialQueue> queue)
    : rx::Scheduler(schedulerFor(queue)), queue_(std::move(queue)) {}

rx::Disposable KWScheduler::schedule(platform::Task block) const {
  if (!queue_) {
    auto d = rx::Disposable::action([] {});
    d.dispose();
    return d;
  }
  return rx::Scheduler::schedule(std::move(block));
}

}  // namespace tolvan
