#pragma once
// The application turning active and inactive, for a screen or view that may
// be gone before the next change: each call reaches the object only while it
// lives, and both observers end with the object's lifetime.

#include <memory>
#include <string_view>

#include "platform/foundation/Lifetime.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UiNotifications.h"

namespace platform::ui {

template <class T>
void observeApplicationActivity(const Lifetime& lifetime, const std::weak_ptr<T>& weak,
                                void (T::*didBecomeActive)(), void (T::*willResignActive)()) {
  auto& center = NotificationCenter::defaultCenter();
  auto observe = [&](std::string_view name, void (T::*method)()) {
    lifetime.add(center.addObserverForName(name, nullptr, [weak, method](const Notification&) {
      if (auto self = weak.lock()) ((*self).*method)();
    }));
  };
  observe(kApplicationDidBecomeActiveNotification, didBecomeActive);
  observe(kApplicationWillResignActiveNotification, willResignActive);
}

}  // namespace platform::ui
