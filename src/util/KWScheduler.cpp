#include "util/KWScheduler.h"

#include "platform/foundation/SerialQueue.h"

namespace tolvan {

rx::Disposable KWScheduler::schedule(std::function<void()> block) const {
  auto d = rx::Disposable::action([] {});
  if (!queue_) {
    d.dispose();
    return d;
  }
  queue_->async([d, block = std::move(block)] {
    if (!d.isDisposed()) block();
  });
  return d;
}

}  // namespace tolvan
