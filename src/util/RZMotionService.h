#pragma once
// Device-motion updates fanned out to registered handlers. The shared
// accessor returns null, as the one client (a hidden settings gesture) is
// switched off; the class is complete for when it is wanted. Motion comes
// from a MotionManager (no sensor on this platform; tests drive a fake).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"

namespace tolvan {

struct DeviceMotion {
  double pitch = 0, roll = 0, yaw = 0;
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

class RZMotionService {
 public:
  using Handler = MotionManager::Handler;

  // Null in this system.
  static RZMotionService* sharedInstance() { return nullptr; }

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
