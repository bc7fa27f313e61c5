#pragma once
// An rx scheduler bound to a serial queue: usable wherever an rx::Scheduler is
// (deliverOn, subscribeOn, observeOn, delays). Without a queue the work is
// dropped and schedule() returns an already disposed disposable.

#include <memory>

#include "rx/Scheduler.h"

namespace platform {
class SerialQueue;
}

namespace tolvan {

class KWScheduler : public rx::Scheduler {
 public:
  explicit KWScheduler(std::shared_ptr<platform::SerialQueue> queue);
  rx::Disposable schedule(platform::Task block) const;
  const std::shared_ptr<platform::SerialQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<platform::SerialQueue> queue_;
};

}  // namespace tolvan
