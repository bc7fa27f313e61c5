#pragma once
// A scheduler bound to a serial queue: schedule() runs the block on the queue
// unless the returned disposable was disposed first. Without a queue the work
// is dropped and the disposable comes back already disposed.

#include <functional>
#include <memory>

#include "rx/Disposable.h"

namespace platform {
class SerialQueue;
}

namespace tolvan {

class KWScheduler {
 public:
  explicit KWScheduler(std::shared_ptr<platform::SerialQueue> queue) : queue_(std::move(queue)) {}
  rx::Disposable schedule(std::function<void()> block) const;
  const std::shared_ptr<platform::SerialQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<platform::SerialQueue> queue_;
};

}  // namespace tolvan
