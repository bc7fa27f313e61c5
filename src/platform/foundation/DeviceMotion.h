#pragma once
// The device-motion sensor stand-in. This machine has no sensor: the input
// driver of a session (or a test) delivers attitude samples, and whoever
// listens hears each one, stamped on the platform clock. Samples go to the
// listeners on the thread that delivers them.

#include <functional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/ObserverList.h"

namespace platform {

struct DeviceMotionSample {
  double pitch = 0;  // radians
  double roll = 0;   // radians
  double yaw = 0;    // radians
  MonoTime timestamp{};
};

class DeviceMotionSensor {
 public:
  using Handler = std::function<void(const DeviceMotionSample&)>;

  static DeviceMotionSensor& shared();

  [[nodiscard]] Subscription observe(Handler handler) { return observers_.add(std::move(handler)); }
  // One sample of the device's attitude now.
  void deliver(double pitch, double roll, double yaw = 0);
  bool hasListeners() const { return !observers_.empty(); }

 private:
  ObserverList<DeviceMotionSample> observers_;
};

}  // namespace platform
