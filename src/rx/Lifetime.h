#pragma once
// Lifetimes (platform/foundation/Lifetime.h) and owners held weakly.

#include <memory>

#include "platform/foundation/Lifetime.h"

namespace rx {

using platform::Lifetime;

namespace detail {
// Ends the subscription whose callback is running on this thread (if any).
void endCurrentSubscription();
}  // namespace detail

// Wraps `f(Owner&, args...)` so that it runs only while `owner` is alive and
// never keeps it alive: sig.subscribeNext(rx::weakly(self, [](Self& s, const T& v) {...})).
// The first event that finds the owner gone ends the subscription it arrived on.
template <class Owner, class F>
auto weakly(const std::shared_ptr<Owner>& owner, F f) {
  return [w = std::weak_ptr<Owner>(owner), f = std::move(f)](const auto&... args) {
    if (auto o = w.lock()) {
      f(*o, args...);
    } else {
      detail::endCurrentSubscription();
    }
  };
}

}  // namespace rx
