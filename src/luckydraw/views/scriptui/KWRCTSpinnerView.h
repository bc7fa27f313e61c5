#pragma once
// The prize wheel of the script-UI lucky draw: a board of slices under a
// spin button whose arrow points to 12 o'clock, a count-down disc over the
// whole wheel while the cooldown runs, and a tooltip naming a tapped slice.
// A spin plays in three layer animations of the board's rotation: one turn
// speeding up (1 s), whole turns at constant speed (0.67 s each) until a
// stop slice is recorded, and a slow-down (k/n + 2 s) onto the slice under
// the arrow. Every spin that is stopped ends with one didStopSpinning and
// the spin button enabled again; a stop index off the board (or a board
// without slices) ends the spin at once at slice 0.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "luckydraw/views/scriptui/KWRCTSpinnerSlice.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWRCTSpinnerBoardView;
class KWRCTSpinnerButton;
class KWRCTSpinnerCountdownView;
class KWRCTSpinnerSliceView;
class KWRCTSpinnerTooltip;

class KWRCTSpinnerView : public platform::ui::View, public KWThemeable {
 public:
  enum State : int32_t { StateReady = 0, StateSpinning = 1, StateCountdown = 2 };
  // SpinWaiting: the board stands between revolutions until it is told where
  // to stop; only where animations finish at once (a revolution that ended
  // as it began would otherwise start the next at once, for ever).
  enum SpinningState : int32_t {
    SpinIdle = 0,
    SpinAccelerating = 1,
    SpinConstant = 2,
    SpinDecelerating = 3,
    SpinWaiting = 4
  };
  static constexpr const char* kAccelerateKey = "rotateTillContantSpeed";
  static constexpr const char* kConstantKey = "rotateAtContantSpeed";
  static constexpr const char* kDecelerateKey = "decelerate";
  static constexpr double kAccelerateDuration = 1;
  static constexpr double kRevolutionDuration = 0.67;

  // Registered for theme changes and themed, the spin button wired.
  static std::shared_ptr<KWRCTSpinnerView> initWithFrame(const platform::ui::Rect& frame);
  explicit KWRCTSpinnerView(const platform::ui::Rect& frame);
  ~KWRCTSpinnerView() override;
  std::string className() const override { return "KWRCTSpinnerView"; }

  const std::vector<KWRCTSpinnerSlice>& slices() const { return slices_; }
  // nullopt is ignored; a list rebuilds the slices and makes the wheel ready.
  void setSlices(std::optional<std::vector<KWRCTSpinnerSlice>> slices);
  // Every value of the view model's count-down seconds goes to the overlay
  // (absent: 0) while the wheel lives.
  void setUpWithCountDownTime(const rx::Signal<std::optional<double>>& countDownTime);
  void startSpinning();
  void stopSpinningAtIndex(uint64_t index, bool immediately);
  void readyToSpin();
  void showCountdown();
  // 2π − 2π·index / slice count (2π for an empty board).
  double angleForIndex(uint64_t index) const;

  rx::Signal<std::shared_ptr<KWRCTSpinnerView>> didTapSpin() const { return didTapSpin_.signal(); }
  rx::Signal<std::shared_ptr<KWRCTSpinnerView>> didStopSpinning() const { return didStopSpinning_.signal(); }

  State state() const { return state_; }
  void setState(State state);
  SpinningState spinningState() const { return spinningState_; }
  const std::optional<uint64_t>& stopAtIndex() const { return stopAtIndex_; }
  double startingAngle() const { return startingAngle_; }
  const std::shared_ptr<KWRCTSpinnerBoardView>& boardView() const { return boardView_; }
  const std::shared_ptr<KWRCTSpinnerButton>& spinButton() const { return spinButton_; }
  const std::shared_ptr<KWRCTSpinnerCountdownView>& countdownView() const { return countdownView_; }
  const std::shared_ptr<KWRCTSpinnerTooltip>& tooltip() const { return tooltip_; }
  const std::vector<std::shared_ptr<KWRCTSpinnerSliceView>>& sliceViews() const { return sliceViews_; }

  void didTapSpinButton();
  void didTapSliceView(KWRCTSpinnerSliceView& slice);
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  void buildSliceViews();
  void startAccelerating();
  void rotateAtContantSpeedForRevolutions(int revolutions);
  void decelerateToIndex(uint64_t index);
  void rotationDidStop();
  void animationDidStopSpinning();
  void resetBoardTransform();
  void stopNow();
  bool isOnBoard(uint64_t index) const { return index < slices_.size(); }

  std::vector<KWRCTSpinnerSlice> slices_;
  State state_ = StateReady;
  SpinningState spinningState_ = SpinIdle;
  std::optional<uint64_t> stopAtIndex_;
  double startingAngle_ = 0;
  rx::Subject<std::shared_ptr<KWRCTSpinnerView>> didTapSpin_;
  rx::Subject<std::shared_ptr<KWRCTSpinnerView>> didStopSpinning_;
  std::shared_ptr<KWRCTSpinnerBoardView> boardView_;
  std::shared_ptr<KWRCTSpinnerButton> spinButton_;
  std::shared_ptr<KWRCTSpinnerCountdownView> countdownView_;
  std::shared_ptr<KWRCTSpinnerTooltip> tooltip_;
  std::vector<std::shared_ptr<KWRCTSpinnerSliceView>> sliceViews_;
  std::vector<platform::Subscription> sliceTaps_;
  platform::Subscription spinTap_;
  rx::Subscription countDownBinding_;
  // Tells the stop callback of a removed animation from the running one.
  uint64_t animationGeneration_ = 0;
};

}  // namespace tolvan
