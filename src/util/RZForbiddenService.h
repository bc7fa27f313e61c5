#pragma once
// The testers' hidden gesture: turn the device face down, then face up again
// within half a second, and the tester screen is asked for. Listens to the
// motion service; the request hops to the main loop, and while the screen it
// got is still alive a second request opens nothing. Only the tester
// configuration has the service (`sharedInstance()` is null elsewhere), and
// the screen itself comes through KWInternalSettings, which opens nothing
// outside that configuration either.

#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "util/RZMotionService.h"

namespace tolvan {

class RZForbiddenService : public std::enable_shared_from_this<RZForbiddenService> {
 public:
  // Asks for the tester screen; the screen shown, or null.
  using Presenter = std::function<std::shared_ptr<void>()>;

  static constexpr double kOverturnedPitch = 0.4;  // |pitch| below: lying flat
  static constexpr double kOverturnedRoll = 2.6;   // |roll| above: face down
  static constexpr double kFaceUpRoll = 0.3;       // |roll| below: face up
  static constexpr platform::Duration kTurnWindow = std::chrono::milliseconds(500);

  // The process's gesture on the shared motion service, started on first
  // call in the tester configuration; null otherwise.
  static RZForbiddenService* sharedInstance();

  explicit RZForbiddenService(Presenter presenter) : presenter_(std::move(presenter)) {}
  // Listens to `motion` from now on and disarms; once the service is gone,
  // the motion service's samples reach nothing (bound to a weak self).
  void start(RZMotionService& motion);
  // One motion sample (on the motion service's thread).
  void handle(const DeviceMotion& motion);
  bool isArmed() const { return armed_->armed; }

 private:
  struct State {
    bool armed = false;
    platform::MonoTime armedAt{};
  };
  void requestScreen();

  Presenter presenter_;
  std::shared_ptr<State> armed_ = std::make_shared<State>();
  // The last screen, held weakly: main loop only.
  std::shared_ptr<std::weak_ptr<void>> vc_ = std::make_shared<std::weak_ptr<void>>();
};

}  // namespace tolvan
