#pragma once
// The one serial queue of all photo-library work of the media subsystem
// ("tolvan.assetsProcessing"): album lists, their caches, paging and the
// library's changes never interleave. Work already on the queue runs at
// once (the change handler drops the caches without waiting for itself).

#include <functional>
#include <memory>

#include "platform/foundation/SerialQueue.h"

namespace tolvan {

class KWAssetProcessingQueue {
 public:
  KWAssetProcessingQueue() : queue_("tolvan.assetsProcessing") {}
  // An empty block is ignored.
  void dispatch(std::function<void()> block) {
    if (!block) return;
    if (queue_.isCurrent()) return block();
    queue_.async(std::move(block));
  }
  bool isCurrent() const { return queue_.isCurrent(); }

 private:
  platform::SerialQueue queue_;
};

}  // namespace tolvan
