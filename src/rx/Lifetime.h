#pragma once
// Lifetimes (platform/foundation/Lifetime.h) and owners held weakly.

#include <concepts>
#include <memory>

#include "platform/foundation/Lifetime.h"

namespace rx {

using platform::Lifetime;

namespace detail {
// Ends the subscription whose callback is running on this thread (if any).
void endCurrentSubscription();
}  // namespace detail

// An owner that holds the lifetime of what it observes: `lifetime()` returns
// a Lifetime member, which ends when the owner is destroyed.
template <class Owner>
concept LifetimeOwner = requires(const Owner& o) {
  { o.lifetime() } -> std::convertible_to<const Lifetime&>;
};

// `f(Owner&, args...)` run only while the owner is alive, never keeping it
// alive. Called directly, it skips a gone owner (and ends the subscription
// it was called from, if any).
template <class Owner, class F>
class Weakly {
 public:
  Weakly(const std::shared_ptr<Owner>& owner, F f) : owner_(owner), f_(std::move(f)) {}
  template <class... Args>
  void operator()(const Args&... args) const {
    if (auto o = owner_.lock()) {
      f_(*o, args...);
    } else {
      detail::endCurrentSubscription();
    }
  }
  std::shared_ptr<Owner> owner() const { return owner_.lock(); }

 private:
  std::weak_ptr<Owner> owner_;
  F f_;
};

// sig.subscribeNext(rx::weakly(self, [](Self& s, const T& v) {...})) and
// hot.observeValues(rx::weakly(...)) hand the subscription to the owner's
// lifetime: it ends when the owner goes, not at the next event after. The
// owner must be a LifetimeOwner; an owner that is already gone subscribes
// nothing. Inside subscribe(lifetime, ...) any owner will do.
template <class Owner, class F>
Weakly<Owner, F> weakly(const std::shared_ptr<Owner>& owner, F f) {
  return Weakly<Owner, F>(owner, std::move(f));
}

}  // namespace rx
