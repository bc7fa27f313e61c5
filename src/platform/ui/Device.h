#pragma once
// The device: its physical orientation as the phone's motion sensors report
// it (1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 face
// up, 6 face down, 0 unknown). A change is announced with the device
// orientation notification, whose user info also carries the new value
// under "orientation". There is no sensor on a desktop: the desktop window
// turns the device from the keyboard, tests turn it directly. Main loop only.

#include <cstdint>
#include <string_view>

namespace platform::ui {

inline constexpr std::string_view kDeviceOrientationDidChangeNotification =
    "UIDeviceOrientationDidChangeNotification";
inline constexpr const char* kDeviceOrientationKey = "orientation";

enum DeviceOrientation : int64_t {
  DeviceOrientationUnknown = 0,
  DeviceOrientationPortrait = 1,
  DeviceOrientationPortraitUpsideDown = 2,
  DeviceOrientationLandscapeLeft = 3,
  DeviceOrientationLandscapeRight = 4,
  DeviceOrientationFaceUp = 5,
  DeviceOrientationFaceDown = 6,
};

class Device {
 public:
  static Device& current();

  int64_t orientation() const { return orientation_; }
  // A value outside 0 to 6 is ignored; a value equal to the current one is
  // not announced again.
  void setOrientation(int64_t orientation);
  // Portrait, without an announcement (between tests).
  void reset() { orientation_ = DeviceOrientationPortrait; }

 private:
  int64_t orientation_ = DeviceOrientationPortrait;
};

}  // namespace platform::ui
