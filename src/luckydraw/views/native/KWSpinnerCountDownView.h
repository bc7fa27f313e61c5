#pragma once
// The cooldown count-down in the native wheel's centre: a caption over the
// time left as "HH:MM:SS". It keeps a deadline on the platform clock and
// shows the time left to it at each tick (a tick a second, the last one at
// the deadline), so a late tick never shows too much time. At zero it stops
// and tells its delegate once. Leaving its superview or being hidden stops
// it at the next tick.

#include <memory>
#include <string>

#include "luckydraw/views/native/KWSpinnerViewDatasource.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}
namespace tolvan {

class KWSpinnerCountDownView : public platform::ui::View {
 public:
  static std::shared_ptr<KWSpinnerCountDownView> create();
  KWSpinnerCountDownView();
  ~KWSpinnerCountDownView() override;
  std::string className() const override { return "KWSpinnerCountDownView"; }

  void setDelegate(std::weak_ptr<KWSpinnerCountDownDelegate> delegate) { delegate_ = std::move(delegate); }
  // Stops the count, sets the seconds left from now and shows them.
  void setFuture(double seconds);
  void startCountDown();
  void stopCountDown();
  bool isCounting() const;
  // The time left as "%02d:%02d:%02d"; at zero or less it first stops the
  // count and tells the delegate.
  std::string timeString();
  // "%02d:%02d:%02d" of whole hours, minutes and seconds, none below 0.
  static std::string formatRemaining(double remaining);

  double future() const { return future_; }
  double remaining() const { return remaining_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }

  void layoutSubviews() override;
  // Back in a window (its screen shown again) after the count paused there:
  // it counts on to the same deadline.
  void didMoveToWindow() override;

 private:
  void scheduleTick();
  void tick();
  void finish();

  double future_ = 0;
  double remaining_ = 0;
  platform::MonoTime deadline_{};
  // The count stopped because the view left every window, not for good.
  bool pausedOffWindow_ = false;
  std::shared_ptr<platform::Timer> timer_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::Label> timeLabel_;
  std::weak_ptr<KWSpinnerCountDownDelegate> delegate_;
};

}  // namespace tolvan
