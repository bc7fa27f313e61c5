/*
 * Passes each sample of the platform sensor to every registered handler. The manager turns a
 * sensor sample into a DeviceMotion and calls one callback, which walks the handler list it shares
 * with the service. Stopping ends only the subscription, so the handlers are still registered when
 * updates start again.
 */
#include "util/RZMotionService.h"

#include "platform/foundation/DeviceMotion.h"
#include "util/KWInternalSettings.h"

namespace tolvan {
namespace {

class PlatformMotionManager : public MotionManager {
 public:
  bool isDeviceMotionActive() const override { return active_; }
  // The stand-in delivers what its driver sends; there is no rate to set.
  void setDeviceMotionUpdateInterval(double) override {}
  void startDeviceMotionUpdates(Handler handler) override {
    active_ = true;
    subscription_ = platform::DeviceMotionSensor::shared().observe(
        [handler = std::move(handler)](const platform::DeviceMotionSample& s) {
          handler(DeviceMotion{s.pitch, s.roll, s.yaw, s.timestamp}, std::nullopt);
        });
  }
  void stopDeviceMotionUpdates() override {
    active_ = false;
    subscription_.reset();
  }

 private:
  bool active_ = false;
  platform::Subscription subscription_;
};

}  // namespace

std::unique_ptr<MotionManager> makePlatformMotionManager() {
  return std::make_unique<PlatformMotionManager>();
}

RZMotionService* RZMotionService::sharedInstance() {
  // Checked on every call and ahead of the static, so a null answer is not remembered: the service
  // is made on the first call under the tester configuration.
  if (!KWInternalSettings::sharedInstance().isTesterConfiguration()) return nullptr;
  static RZMotionService* service = new RZMotionService(makePlatformMotionManager());  // process lifetime
  return service;
}

RZMotionService::RZMotionService(std::unique_ptr<MotionManager> manager) : manager_(std::move(manager)) {
  manager_->setDeviceMotionUpdateInterval(0.1);
  startUpdates();
}

void RZMotionService::registerDeviceMotionHandler(Handler handler) {
  handlers_->push_back(std::move(handler));
}

void RZMotionService::startUpdates() {
  // The constructor has already started updates when didBecomeActive() calls this; the check
  // avoids a second subscription.
  if (manager_->isDeviceMotionActive()) return;
  // The callback shares the list and does not capture the service, so handlers registered after
  // the start are reached too. A handler must not register another while it runs, as that would
  // grow the vector being walked.
  manager_->startDeviceMotionUpdates([handlers = handlers_](const auto& motion, const auto& error) {
    for (const auto& h : *handlers) h(motion, error);
  });
}

void RZMotionService::stopUpdates() {
  manager_->stopDeviceMotionUpdates();
}

}  // namespace tolvan
