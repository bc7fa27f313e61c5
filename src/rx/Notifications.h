#pragma once
// Notifications of a notification centre as streams. Each subscription (or
// start) adds an observer for `name` (empty: every name) from `sender`
// (nullptr: any sender) and removes it when it ends; the stream itself never
// ends. Notifications arrive on the posting thread, before the post returns.

#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "rx/Signal.h"
#include "rx/SignalProducer.h"

namespace rx {

SignalProducer<platform::Notification, NoError> notificationProducer(
    std::string name, const void* sender = nullptr,
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter());

Signal<platform::Notification> notifications(
    std::string name, const void* sender = nullptr,
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter());

}  // namespace rx
