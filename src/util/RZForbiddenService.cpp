#include "util/RZForbiddenService.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

RZForbiddenService* RZForbiddenService::sharedInstance() {
  auto* motion = RZMotionService::sharedInstance();
  if (!motion) return nullptr;
  static RZForbiddenService* service = [motion] {
    auto* made =
        new RZForbiddenService([] { return KWInternalSettings::presentInternalSettingViewController(); });
    made->start(*motion);
    return made;
  }();  // lives as long as the process, like the motion service
  return service;
}

void RZForbiddenService::start(RZMotionService& motion) {
  armed_->armed = false;
  motion.registerDeviceMotionHandler(
      [this](const std::optional<DeviceMotion>& sample, const std::optional<platform::Error>&) {
        if (sample) handle(*sample);
      });
}

void RZForbiddenService::handle(const DeviceMotion& motion) {
  State& state = *armed_;
  if (!state.armed) {
    if (std::fabs(motion.pitch) < kOverturnedPitch && std::fabs(motion.roll) > kOverturnedRoll) {
      state.armed = true;
      state.armedAt = motion.timestamp;
    }
    return;
  }
  if (std::fabs(motion.roll) >= kFaceUpRoll) return;  // still turning
  if (motion.timestamp - state.armedAt > kTurnWindow) {
    state.armed = false;
    return;
  }
  // Stays armed: further face-up samples inside the window find the screen.
  requestScreen();
}

void RZForbiddenService::requestScreen() {
  platform::dispatchMain([vc = vc_, presenter = presenter_] {
    if (!vc->expired() || !presenter) return;
    *vc = presenter();
  });
}

}  // namespace tolvan
