#pragma once
// Two-phase set-up of an object that subscribes, observes or arms a timer:
// its constructor only builds it, and start() (called once it is owned by a
// shared pointer, so that platform::weakSelf(this) exists) binds each
// callback to a weak self. A callback that fires after its object is gone
// then does nothing, instead of reaching a freed `this`.
//
//   auto observer = platform::makeStarted<KWStoreObserver>(context);

#include <memory>
#include <utility>

namespace platform {

template <class T, class... Args>
std::shared_ptr<T> makeStarted(Args&&... args) {
  auto object = std::make_shared<T>(std::forward<Args>(args)...);
  object->start();
  return object;
}

}  // namespace platform
