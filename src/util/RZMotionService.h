#pragma once
// Device-motion updates fanned out to registered handlers, ten samples a
// second while the app is active. Its one client is the testers' hidden
// gesture, so the shared service exists only in the tester configuration
// (KWInternalSettings); elsewhere `sharedInstance()` is null and no sample
// is ever taken. Motion comes from a MotionManager: the platform's sensor
// stand-in in the app, a fake in tests.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

namespace tolvan {

struct DeviceMotion {
  double pitch = 0, roll = 0, yaw = 0;
  platform::MonoTime timestamp{};
};

class MotionManager {
 public:
  using Handler =
      std::function<void(const std::optional<DeviceMotion>&, const std::optional<platform::Error>&)>;
  virtual ~MotionManager() = default;
  virtual bool isDeviceMotionActive() const = 0;
  virtual void setDeviceMotionUpdateInterval(double seconds) = 0;
  virtual void startDeviceMotionUpdates(Handler handler) = 0;
  virtual void stopDeviceMotionUpdates() = 0;
};

// The platform's sensor stand-in (platform/foundation/DeviceMotion.h).
std::unique_ptr<MotionManager> makePlatformMotionManager();

class RZMotionService {
 public:
  using Handler = MotionManager::Handler;

  // The process's service over the platform sensor in the tester
  // configuration; null otherwise.
  static RZMotionService* sharedInstance();

  // Sets 10 samples a second and starts updates.
  explicit RZMotionService(std::unique_ptr<MotionManager> manager);
  void registerDeviceMotionHandler(Handler handler);
  void startUpdates();
  void stopUpdates();
  // Application became active / entered the background.
  void didBecomeActive() { startUpdates(); }
  void didEnterBackground() { stopUpdates(); }

 private:
  std::shared_ptr<std::vector<Handler>> handlers_ = std::make_shared<std::vector<Handler>>();
  std::unique_ptr<MotionManager> manager_;
};

}  // namespace tolvan
