#pragma once
// The native prize wheel: a board of coloured slices, one per entry of its
// data source, turning under a fixed spin button. A spin accelerates, runs
// at top speed until stopAtIndex names the winning entry, then decelerates
// with a per-frame correction so that the winning slice comes to rest
// centred at 12 o'clock. In place of the spin button the centre can show the
// cooldown count-down or the refresh button. The display link drives the
// spin; the random speeds come from a generator tests seed.
//
// Angles grow clockwise on screen. Slice i's centre line points at i·s from
// 12 o'clock on the unrotated board (s = 2π/N); slice k is at 12 o'clock when
// the board rotation is (N − k)·s modulo 2π.

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "luckydraw/views/native/KWSpinnerViewDatasource.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Button;
class DisplayLink;
}  // namespace platform::ui

namespace tolvan {

class KWSpinnerBoardView;
class KWSpinnerCountDownView;
class KWSpinnerSliceView;

enum KWSpinnerState : int64_t {
  KWSpinnerStateReady = 0,
  KWSpinnerStateSpinning = 1,
  KWSpinnerStateStopped = 2,
  KWSpinnerStateDisabled = 3,
  KWSpinnerStateCountDown = 4,
  KWSpinnerStateRefresh = 5,
};

enum KWSpinnerMode : uint64_t {
  KWSpinnerModeIdle = 0,
  KWSpinnerModeAccelerate = 1,
  KWSpinnerModeAwaitStop = 99,
  KWSpinnerModeDecelerate = 3,
};

class KWSpinnerView : public platform::ui::View, public KWThemeable {
 public:
  // No target named yet (also the not-found index a data source may pass).
  static constexpr uint64_t kNoTarget = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // Taps this far from the centre or farther are not on the board.
  static constexpr double kTapRadius = 150;
  static constexpr double kSpinButtonRise = 8;

  // Registered for theme changes and themed; its buttons wired.
  static std::shared_ptr<KWSpinnerView> create(const platform::ui::Rect& frame = {});
  explicit KWSpinnerView(const platform::ui::Rect& frame);
  ~KWSpinnerView() override;
  std::string className() const override { return "KWSpinnerView"; }

  // The language codes that have spin-button images of their own.
  static const std::vector<std::string>& kSpinBtnSuffixArray();
  // The spin-button image suffix for a language code ("en" for any other).
  static std::string spinButtonSuffixForLanguage(const std::string& code);

  void setDelegate(std::weak_ptr<KWSpinnerViewDatasource> delegate) { delegate_ = std::move(delegate); }
  KWSpinnerState state() const { return state_; }

  void reloadData();
  void startSpinning();
  void stopAtIndex(uint64_t index);
  void stopImmediately();
  void resetBoardAngle();
  void showSpinIsDisabled(bool disabled);
  void hideSpin();
  void showCountDown(double seconds, std::weak_ptr<KWSpinnerCountDownDelegate> delegate);
  void hideCountDown();
  void showRefresh();
  void hideRefresh();
  // The board rotation as the layer reports it, in (−π, π].
  double currentAngle() const;
  // The screen direction of slice `index`'s centre line, from the positive x
  // axis, clockwise.
  double centerAngleForIndex(int64_t index) const;

  // One display-link frame of `dt` seconds (the link calls it).
  void didTriggerAnimationTimer(double dt);
  // The generator of the spin's random speeds.
  void seedRandom(uint64_t seed) { random_.seed(seed); }

  // Parts and motion, as they stand.
  const std::shared_ptr<KWSpinnerBoardView>& boardView() const { return boardView_; }
  const std::vector<std::shared_ptr<KWSpinnerSliceView>>& slices() const { return slices_; }
  const std::shared_ptr<platform::ui::Button>& spinButton() const { return spinButton_; }
  const std::shared_ptr<platform::ui::Button>& refreshButton() const { return refreshButton_; }
  const std::shared_ptr<KWSpinnerCountDownView>& countDown() const { return countDown_; }
  uint64_t totalCount() const { return totalCount_; }
  double maxSpeed() const { return maxSpeed_; }
  double currentSpeed() const { return currentSpeed_; }
  double deceleration() const { return deceleration_; }
  KWSpinnerMode mode() const { return mode_; }
  uint64_t targetIndex() const { return stopAtIndex_; }
  double decelerateAngleMin() const { return decelerateAngleMin_; }
  double decelerateAngleMax() const { return decelerateAngleMax_; }
  bool isTurning() const;

  void configureTheme() override;
  void layoutSubviews() override;
  void didMoveToSuperview() override;
  void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
  void didTapSpinButton();

 private:
  void setState(KWSpinnerState state);
  void setupAnimationTimer();
  void endSpin();
  // The board angle in [0, 2π).
  double boardAngle() const;
  void setBoardAngle(double angle);
  double sliceAngle() const;

  std::weak_ptr<KWSpinnerViewDatasource> delegate_;
  KWSpinnerState state_ = KWSpinnerStateReady;
  std::shared_ptr<KWSpinnerBoardView> boardView_;
  std::vector<std::shared_ptr<KWSpinnerSliceView>> slices_;
  std::shared_ptr<platform::ui::Button> spinButton_;
  std::shared_ptr<platform::ui::Button> refreshButton_;
  std::shared_ptr<KWSpinnerCountDownView> countDown_;
  platform::Subscription spinTap_, refreshTap_;
  uint64_t totalCount_ = 0;
  double maxSpeed_ = 0;
  double currentSpeed_ = 0;
  double deceleration_ = 0;
  KWSpinnerMode mode_ = KWSpinnerModeIdle;
  uint64_t stopAtIndex_ = kNoTarget;
  double decelerateAngleMin_ = 0;
  double decelerateAngleMax_ = 0;
  // The board's rotation in [0, 2π), kept here so that a long spin does not
  // pile up rounding in the transform's matrix.
  double angle_ = 0;
  std::shared_ptr<platform::ui::DisplayLink> displayLink_;
  std::mt19937_64 random_;
};

}  // namespace tolvan
