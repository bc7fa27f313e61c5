/*
 * Holds the single process-wide device and tells the default notification center when its
 * orientation really changes.
 */
#include "platform/ui/Device.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"

namespace platform::ui {

Device& Device::current() {
  static Device device;
  return device;
}

void Device::setOrientation(int64_t orientation) {
  if (orientation < DeviceOrientationUnknown || orientation > DeviceOrientationFaceDown) return;
  if (orientation == orientation_) return;
  // Stored before the post, so an observer that sets the same value again returns early above.
  orientation_ = orientation;
  NotificationCenter::defaultCenter().postNotificationName(
      kDeviceOrientationDidChangeNotification, this, nlohmann::json{{kDeviceOrientationKey, orientation}});
}

}  // namespace platform::ui
