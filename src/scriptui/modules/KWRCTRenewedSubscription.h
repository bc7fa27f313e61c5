#pragma once
// A subscription to the current session's signal that ends before it is
// renewed: the red dot and comment managers are made anew with every
// session, and a module that followed both the old and the new manager
// would send each event twice.

#include <functional>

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
    current_ = std::move(current);
    onValue_ = std::move(onValue);
    renew();
    renewals.subscribe(lifetime, [this](const rx::Unit&) { renew(); });
  }

 private:
  void renew() {
    subscription_.reset();
    if (!current_) return;
    subscription_.reset(current_().subscribe([on = onValue_](const rx::Unit&) {
      if (on) on();
    }));
  }
  std::function<rx::Signal<rx::Unit>()> current_;
  std::function<void()> onValue_;
  platform::Subscription subscription_;
};

}  // namespace tolvan
