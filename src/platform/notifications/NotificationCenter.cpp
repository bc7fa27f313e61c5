/*
 * Turns the separate settings into option bits and keeps the process-wide centre in a slot guarded
 * by one mutex. The first shared() call fills an empty slot with a centre that refuses permission
 * and has no token file. setShared() replaces or empties the slot, and after a null the next
 * shared() fills it anew.
 */
#include "platform/notifications/NotificationCenter.h"

#include <mutex>

#include "platform/notifications/StandInNotificationCenter.h"

namespace platform::notifications {
namespace {

std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<NotificationCenter>& sharedSlot() {
  static std::shared_ptr<NotificationCenter> center;
  return center;
}

}  // namespace

unsigned NotificationSettings::allowedTypes() const {
  // Badge and alert enabled without sound give 1 | 4 = 5; Disabled and NotSupported both add
  // nothing.
  unsigned types = 0;
  if (badgeSetting == NotificationSetting::Enabled) types |= kAuthorizationBadge;
  if (soundSetting == NotificationSetting::Enabled) types |= kAuthorizationSound;
  if (alertSetting == NotificationSetting::Enabled) types |= kAuthorizationAlert;
  return types;
}

std::shared_ptr<NotificationCenter> NotificationCenter::shared() {
  std::lock_guard lock(sharedMutex());
  auto& slot = sharedSlot();
  if (!slot)
    slot = std::make_shared<StandInNotificationCenter>(
        StandInNotificationCenter::Options{.permissionGranted = false, .tokenFile = {}});
  return slot;
}

void NotificationCenter::setShared(std::shared_ptr<NotificationCenter> center) {
  std::lock_guard lock(sharedMutex());
  sharedSlot() = std::move(center);
}

}  // namespace platform::notifications
