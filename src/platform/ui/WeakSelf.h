#pragma once
// A view or view controller held weakly as its own class, for callbacks that
// may run after it is gone (animation completions, timers, image loads,
// button actions):
//   auto weak = platform::ui::weakSelf(this);  ...  if (auto me = weak.lock()) ...
// The same form as the managers' weakSelf(this), so no callback captures a raw
// `this` or casts a weak base pointer by hand.

#include <memory>

namespace platform::ui {

// Empty before `self` is owned by a shared pointer (in its constructor).
template <class Self>
std::weak_ptr<Self> weakSelf(Self* self) {
  auto owner = self->weak_from_this().lock();
  if (!owner) return {};
  return std::shared_ptr<Self>(owner, self);
}

}  // namespace platform::ui
