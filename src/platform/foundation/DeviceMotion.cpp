#include "platform/foundation/DeviceMotion.h"

namespace platform {

DeviceMotionSensor& DeviceMotionSensor::shared() {
  static DeviceMotionSensor* sensor = new DeviceMotionSensor();  // lives as long as the process
  return *sensor;
}

void DeviceMotionSensor::deliver(double pitch, double roll, double yaw) {
  observers_.notify(DeviceMotionSample{pitch, roll, yaw, clock().monotonicNow()});
}

}  // namespace platform
