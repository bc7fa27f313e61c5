#pragma once
// An object held weakly as its own class, and callbacks bound to it weakly:
// the one form for every callback that may run after its object is gone
// (subscriptions, timers, animation completions, button actions), so that
// none captures a raw `this` or casts a weak base pointer by hand.
//
//   auto weak = platform::weakSelf(this);  ...  if (auto me = weak.lock()) ...
//   table->setDelegate(platform::sharedSelf(this));
//   signal.subscribe(platform::bindWeak(this, &KWThing::didReceive));
//
// Both are empty (the callback does nothing) before `self` is owned by a
// shared pointer, that is in its constructor.

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class Self>
std::weak_ptr<Self> weakSelf(Self* self) {
  auto owner = self->weak_from_this().lock();
  if (!owner) return {};
  return std::shared_ptr<Self>(owner, self);
}

// The object as its own class, owned (for handing itself on, as a table's
// delegate or a presenter's view); null before it is owned.
template <class Self>
std::shared_ptr<Self> sharedSelf(Self* self) {
  auto owner = self->weak_from_this().lock();
  if (!owner) return {};
  return std::shared_ptr<Self>(owner, self);
}

namespace detail {

template <class Self, class Method>
auto bindWeakMethod(Self* self, Method method) {
  return [weak = weakSelf(self), method](auto&&... args) {
    using Result = decltype(((*weak.lock()).*method)(std::forward<decltype(args)>(args)...));
    auto me = weak.lock();
    if constexpr (std::is_void_v<Result>) {
      if (me) ((*me).*method)(std::forward<decltype(args)>(args)...);
    } else {
      // Gone: the result's empty value (an empty signal, a null pointer, false).
      return me ? ((*me).*method)(std::forward<decltype(args)>(args)...) : Result{};
    }
  };
}

}  // namespace detail

// A callable that calls self->method(args...) while self lives.
template <class Self, class Class, class R, class... Args>
requires std::is_base_of_v<Class, Self>
auto bindWeak(Self* self, R (Class::*method)(Args...)) {
  return detail::bindWeakMethod(self, method);
}

template <class Self, class Class, class R, class... Args>
requires std::is_base_of_v<Class, Self>
auto bindWeak(Self* self, R (Class::*method)(Args...) const) {
  return detail::bindWeakMethod(self, method);
}

}  // namespace platform
