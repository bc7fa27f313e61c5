#include "util/RZMotionService.h"

namespace tolvan {

RZMotionService::RZMotionService(std::unique_ptr<MotionManager> manager) : manager_(std::move(manager)) {
  manager_->setDeviceMotionUpdateInterval(0.1);
  startUpdates();
}

void RZMotionService::registerDeviceMotionHandler(Handler handler) {
  handlers_->push_back(std::move(handler));
}

void RZMotionService::startUpdates() {
  if (manager_->isDeviceMotionActive()) return;
  manager_->startDeviceMotionUpdates([handlers = handlers_](const auto& motion, const auto& error) {
    for (const auto& h : *handlers) h(motion, error);
  });
}

void RZMotionService::stopUpdates() {
  manager_->stopDeviceMotionUpdates();
}

}  // namespace tolvan
