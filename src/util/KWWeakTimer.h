#pragma once
// Timers that never keep their owner alive. KWWeakTimer runs a block (which
// captures its owner weakly); the caller keeps the returned timer and
// invalidates it to cancel. WeakTimer holds its target weakly and stops itself
// at the first tick after the target is gone.

#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"

namespace tolvan {

class KWWeakTimer {
 public:
  static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval, bool repeats,
                                                                         std::function<void()> callback);
};

class WeakTimer {
 public:
  using Action = std::function<void(platform::Timer&)>;
  // The action receives the firing timer; it runs only while `target` lives.
  static std::shared_ptr<platform::Timer> scheduledTimerWithTimeInterval(double interval,
                                                                         std::weak_ptr<const void> target,
                                                                         bool repeats, Action action);
  WeakTimer() = delete;
};

}  // namespace tolvan
