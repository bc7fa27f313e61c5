/*
 * Turns a stream of motion samples into a request for a screen. start registers the handler,
 * handle carries the armed state from one sample to the next, and requestScreen moves the
 * presenter call to the main loop.
 */
#include "util/RZForbiddenService.h"

#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWInternalSettings.h"

namespace tolvan {

RZForbiddenService* RZForbiddenService::sharedInstance() {
  auto* motion = RZMotionService::sharedInstance();
  // Returning before the static is initialized lets a later call still create the service once a
  // motion service exists.
  if (!motion) return nullptr;
  // Never freed, like the motion service; owned, so that the motion handler
  // binds a weak self.
  static auto* service = [motion] {
    auto* made = new std::shared_ptr<RZForbiddenService>(std::make_shared<RZForbiddenService>(
        [] { return KWInternalSettings::presentInternalSettingViewController(); }));
    (*made)->start(*motion);
    return made;
  }();
  return service->get();
}

void RZForbiddenService::start(RZMotionService& motion) {
  armed_->armed = false;
  motion.registerDeviceMotionHandler(
      [weak = platform::weakSelf(this)](const std::optional<DeviceMotion>& sample,
                                        const std::optional<platform::Error>&) {
        auto me = weak.lock();
        if (me && sample) me->handle(*sample);
      });
}

void RZForbiddenService::handle(const DeviceMotion& motion) {
  State& state = *armed_;
  if (!state.armed) {
    if (std::fabs(motion.pitch) < kOverturnedPitch && std::fabs(motion.roll) > kOverturnedRoll) {
      state.armed = true;
      // Not renewed while armed, so the window runs from the first face-down sample, not the last.
      state.armedAt = motion.timestamp;
    }
    return;
  }
  if (std::fabs(motion.roll) >= kFaceUpRoll) return;  // still turning
  // A face-up sample exactly 500 ms after arming still counts; one at 600 ms disarms, and the
  // device must be turned face down again.
  if (motion.timestamp - state.armedAt > kTurnWindow) {
    state.armed = false;
    return;
  }
  // Stays armed: further face-up samples inside the window find the screen.
  requestScreen();
}

void RZForbiddenService::requestScreen() {
  // Captures copies and not this, so the queued task can run after the service is gone.
  platform::dispatchMain([vc = vc_, presenter = presenter_] {
    // Tested when the task runs, so of several requests queued in one turn, the later ones see the
    // screen the first one opened.
    if (!vc->expired() || !presenter) return;
    *vc = presenter();
  });
}

}  // namespace tolvan
