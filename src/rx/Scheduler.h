#pragma once
// Where work and events run. Three kinds:
//  - main():      the main run loop; schedule() always posts (runs in a later
//                 turn, even when called on the main loop).
//  - queue(...):  a named serial queue (a background worker); tasks run there in order.
//  - immediate(): runs the task inline, on the calling thread.
//  - make(post, isCurrent): any other executor (a queue that runs only while
//                 its user is signed in, a worker of one's own, ...).
// Delays always run on the platform clock (a main-loop timer), so a
// ManualClock drives them in tests; when the timer fires the task is handed to
// the scheduler (immediate: it runs on the main loop). Disposing the returned
// disposable before the task starts cancels it.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "rx/Disposable.h"

namespace platform {
class SerialQueue;
}

namespace rx {

using platform::Duration;

class Scheduler {
 public:
  class Impl;

  static Scheduler main();
  static Scheduler immediate();
  // A scheduler over a queue of its own with this name.
  static Scheduler queue(std::string name);
  // A scheduler over an existing queue (kept alive by the scheduler).
  static Scheduler queue(std::shared_ptr<platform::SerialQueue> queue);
  // A scheduler over any executor: `post` hands a task to it (from any
  // thread; it may drop the task, e.g. once its owner has gone), `isCurrent`
  // tells whether the calling thread is the executor's. Delayed work fires
  // from a main-loop timer and is then handed to `post`.
  static Scheduler make(std::function<void(platform::Task)> post, std::function<bool()> isCurrent);

  Disposable schedule(platform::Task task) const;
  Disposable scheduleAfter(Duration delay, platform::Task task) const;
  // First run after `delay` (zero: as soon as possible), then every `interval`.
  Disposable scheduleRepeating(Duration delay, Duration interval, platform::Task task) const;
  // True when the calling thread is where this scheduler runs work
  // (immediate: always).
  bool isCurrent() const;
  bool operator==(const Scheduler& o) const { return impl_ == o.impl_; }

 private:
  explicit Scheduler(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<Impl> impl_;
};

}  // namespace rx
