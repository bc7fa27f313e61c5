#pragma once
// A subscription to the current session's signal that ends before it is
// renewed: the red dot and comment managers are made anew with every
// session, and a module that followed both the old and the new manager
// would send each event twice.

#include <functional>
#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWRCTRenewedSubscription {
 public:
  // Follows `current()` now and anew after each value of `renewals`, calling
  // `onValue` for each of its values, until `lifetime` ends.
  void follow(const platform::Lifetime& lifetime, std::function<rx::Signal<rx::Unit>()> current,
              const rx::Signal<rx::Unit>& renewals, std::function<void()> onValue) {
    state_->current = std::move(current);
    state_->onValue = std::move(onValue);
    renew(*state_);
    // Held weakly: a renewal after this object is gone does nothing.
    renewals.subscribe(lifetime, [weak = std::weak_ptr<State>(state_)](const rx::Unit&) {
      if (auto state = weak.lock()) renew(*state);
    });
  }

 private:
  struct State {
    std::function<rx::Signal<rx::Unit>()> current;
    std::function<void()> onValue;
    platform::Subscription subscription;
  };
  static void renew(State& state) {
    state.subscription.reset();
    if (!state.current) return;
    state.subscription.reset(state.current().subscribe([on = state.onValue](const rx::Unit&) {
      if (on) on();
    }));
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tolvan
