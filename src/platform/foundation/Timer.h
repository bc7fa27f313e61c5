#pragma once
// Main-loop timers in the phone's style: one-shot or repeating, invalidated by
// hand. A timer made with an owner holds it weakly: when the owner is gone the
// timer invalidates itself instead of keeping it alive.

#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // Scheduled on the main loop at once. The loop keeps the timer while it is valid.
  static std::shared_ptr<Timer> scheduled(Duration interval, bool repeats, Callback callback);

  // The callback runs only while `owner` is alive; the first fire after it is
  // gone invalidates the timer.
  template <class Owner>
  static std::shared_ptr<Timer> scheduledWeak(const std::shared_ptr<Owner>& owner, Duration interval,
                                              bool repeats, std::function<void(Owner&, Timer&)> callback) {
    std::weak_ptr<Owner> weak = owner;
    return scheduled(interval, repeats, [weak, cb = std::move(callback)](Timer& t) {
      if (auto strong = weak.lock()) {
        cb(*strong, t);
      } else {
        t.invalidate();
      }
    });
  }

  ~Timer();
  void invalidate();
  bool isValid() const { return id_ != 0; }
  // Runs the callback now; a one-shot timer is invalidated by it, as on the phone.
  void fire();
  Duration interval() const { return interval_; }
  bool repeats() const { return repeats_; }

 private:
  Timer(Duration interval, bool repeats, Callback callback);
  void onFire();

  Duration interval_;
  bool repeats_;
  Callback callback_;
  TimerId id_ = 0;
};

}  // namespace platform
