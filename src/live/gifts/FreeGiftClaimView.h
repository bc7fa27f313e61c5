#pragma once
// The free-gift coin badge on the stream screen: a spinning coin when a free
// gift can be claimed, a minutes:seconds countdown while the next one waits,
// a dimmed coin when there is nothing to claim. It stands for the first gift
// of the owner's last status that is neither locked nor claimed and is
// available or waiting. It sends no requests: when the countdown has run
// out (and when the app becomes active) it asks its owner for a fresh
// status, at zero and then at most every 5 s, never on every tick.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "live/KWTVFreeGiftModels.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class FreeGiftClaimView : public platform::ui::Button {
 public:
  static constexpr double kPanelInset = 6.5;
  static constexpr double kSpinEvery = 5;
  static constexpr double kStatusAskEvery = 5;
  static constexpr double kFadeSeconds = 0.3;
  enum class State { none, claimable, countingDown, inactive };

  static std::shared_ptr<FreeGiftClaimView> create(const platform::ui::Rect& frame);
  explicit FreeGiftClaimView(const platform::ui::Rect& frame);
  ~FreeGiftClaimView() override;
  std::string className() const override { return "FreeGiftClaimView"; }

  std::function<void()> shouldRequestStatus;
  std::function<bool()> canShowClaimView;
  std::function<bool()> shouldHideInactiveClaimView;

  void updateWithFreeGiftInfo(const KWTVChannelFreeGiftByViewingStatusReply& reply, uint64_t channelID);
  void updateVisibility(bool visible, bool animated, bool force);
  void updateVisibilityIfRequired();
  void notifyDidBecomeActive();
  void notifyWillResignActive();

  State state() const { return state_; }
  uint64_t channelID() const { return channelID_; }
  int64_t currentGiftIndex() const { return currentGiftIndex_; }
  int64_t remainingTimeCount() const { return remainingTimeCount_; }
  bool isCountingDown() const { return countTimer_ != nullptr; }
  bool scheduledAnimation() const { return scheduledAnimation_; }
  int spinCount() const { return spinCount_; }
  platform::ui::Label& countdownLb() const { return *countdownLb_; }
  platform::ui::ImageView& coinIconView() const { return *coinIconView_; }
  platform::ui::View& bgrView() const { return *bgrView_; }
  void layoutSubviews() override;

 private:
  void setUp();
  void showNextFreeGift();
  void showFreeGiftClaimable();
  void startFreeGiftCountdown(int64_t seconds);
  void showFreeGiftInactive();
  void tick();
  void askForStatus();
  void stopCountdown();
  void scheduleCoinSpin();
  void spinCoin();

  uint64_t channelID_ = 0;
  std::shared_ptr<platform::ui::View> bgrView_;
  std::shared_ptr<platform::ui::ImageView> coinIconView_;
  std::shared_ptr<platform::ui::Label> countdownLb_;
  std::shared_ptr<platform::Timer> countTimer_;
  std::shared_ptr<platform::Timer> spinTimer_;
  int64_t remainingTimeCount_ = 0;
  std::optional<std::vector<KWTVChannelFreeGiftInfo>> freeGiftList_;
  int64_t currentGiftIndex_ = -1;
  bool scheduledAnimation_ = false;
  int spinCount_ = 0;
  State state_ = State::none;
  std::optional<platform::MonoTime> lastStatusAsk_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
