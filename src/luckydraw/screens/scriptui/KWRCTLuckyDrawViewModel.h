#pragma once
// Drives the script-UI lucky-draw view (KWRCTLuckyDrawView) of one game:
// loads the region's configuration (the cached one at once, then a fresh
// one) into the wheel's slices, turns spin taps into the manager's spin
// (through the server and role chooser where the game asks for one), stops
// the wheel on the won slice, congratulates, counts the cooldown down and
// shows the history. The count-down keeps a deadline on the platform clock
// and shows the time left to it at each one-second tick, so a late tick
// does not stretch the cooldown.
//
// Holds the view weakly; main loop only.

#include <cstdint>
#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "luckydraw/KWLuckyDrawServerObject.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Disposable.h"
#include "rx/Signal.h"
#include "rx/Subject.h"

namespace tolvan {

class KWLuckyDrawScreenSource;
class KWRCTLuckyDrawView;

class KWRCTLuckyDrawViewModel : public std::enable_shared_from_this<KWRCTLuckyDrawViewModel> {
 public:
  using GamePtr = std::shared_ptr<KWLuckyDrawGameObject>;

  static std::shared_ptr<KWRCTLuckyDrawViewModel> initWithLuckyDrawView(
      const std::shared_ptr<KWRCTLuckyDrawView>& view, KWScreenContext context);
  KWRCTLuckyDrawViewModel(std::weak_ptr<KWRCTLuckyDrawView> view, KWScreenContext context);
  ~KWRCTLuckyDrawViewModel();

  // Installs the count-down, configuration, spin, Facebook-connect and
  // history pipelines for the game (again for each new id, replacing them).
  void setUpPipelinesWithGameID(uint32_t gameID);

  uint32_t gameID() const { return gameID_; }
  const std::shared_ptr<KWLuckyDrawConfigObject>& config() const { return config_; }
  void setConfig(std::shared_ptr<KWLuckyDrawConfigObject> config);
  const std::shared_ptr<KWLuckyDrawResultObject>& lastAttempt() const { return lastAttempt_; }
  // The game of the configuration with the view's id (hidden ones too).
  GamePtr game() const;
  double countDownTime() const { return countDownTime_; }
  // The seconds left, now and at every change.
  rx::Signal<std::optional<double>> countDownTimeValues() const;
  bool isCountingDown() const { return static_cast<bool>(countdownTimer_); }
  rx::Signal<GamePtr> didTriggerGameUnavailable() const { return didTriggerGameUnavailable_.signal(); }

  void scheduleDecrementTimer();
  void shouldUpdateCountdown();

 private:
  // The configuration's slices onto the wheel, and its count-down when asked
  // and one runs; true when a count-down started.
  bool applyConfigToWheel(bool withCountdown);
  void startCountdown(double seconds);
  void setCountDownTime(double seconds);
  void spin();
  void spinWithServer(const GamePtr& game, const std::optional<KWLuckyDrawServerObject>& server);
  void endAttempt(std::shared_ptr<KWLuckyDrawResultObject> result);
  void didStopSpinning();
  void showHistory();

  std::weak_ptr<KWRCTLuckyDrawView> luckyDrawView_;
  // The session's lucky draw, read anew for each use: a view outliving its
  // session reaches none.
  std::shared_ptr<KWLuckyDrawScreenSource> source() const;

  KWScreenContext context_;
  uint32_t gameID_ = 0;
  std::shared_ptr<KWLuckyDrawConfigObject> config_;
  std::shared_ptr<KWLuckyDrawResultObject> lastAttempt_;
  bool configWaitsForStop_ = false;
  double countDownTime_ = 0;
  platform::MonoTime deadline_{};
  rx::Subject<std::optional<double>> countDownChanges_;
  rx::Subject<GamePtr> didTriggerGameUnavailable_;
  platform::Subscription countdownTimer_;
  platform::Subscription cachedConfig_, freshConfig_, spinTaps_, stops_, fbConnect_, historyTaps_;
  platform::Subscription serverRequest_, serverChoice_, serverCancel_, spinRequest_, historyRequest_;
};

}  // namespace tolvan
