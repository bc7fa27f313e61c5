/*
 * Each run goes from a spin tap through spin and spinWithServer to endAttempt, which stores the
 * outcome in lastAttempt_ and tells the wheel where to stop. The wheel's own stop signal then
 * calls didStopSpinning, which shows the card, starts the count-down or readies the wheel.
 * Configurations arrive on a separate path through setConfig and can cross a running spin, so
 * configWaitsForStop_ hands their slices over to the stop. Callbacks hold the model weakly and
 * lock it and the view anew, since either may be gone by the time an answer comes.
 */
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

#include "luckydraw/KWLuckyDrawCategoryObject.h"
#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawHistoryAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerAlertController.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

std::shared_ptr<KWRCTLuckyDrawViewModel> KWRCTLuckyDrawViewModel::initWithLuckyDrawView(
    const std::shared_ptr<KWRCTLuckyDrawView>& view, KWScreenContext context) {
  return std::make_shared<KWRCTLuckyDrawViewModel>(view, std::move(context));
}

// Nothing is subscribed here: the weak self that the pipelines capture exists only once a
// shared_ptr owns the model, after construction.
KWRCTLuckyDrawViewModel::KWRCTLuckyDrawViewModel(std::weak_ptr<KWRCTLuckyDrawView> view,
                                                 KWScreenContext context)
    : luckyDrawView_(std::move(view)), context_(std::move(context)) {}

std::shared_ptr<KWLuckyDrawScreenSource> KWRCTLuckyDrawViewModel::source() const {
  return context_.findPort<KWLuckyDrawScreenSource>();
}

// Completing both subjects tells subscribers that outlive the model that no more values will come.
KWRCTLuckyDrawViewModel::~KWRCTLuckyDrawViewModel() {
  didTriggerGameUnavailable_.sendCompleted();
  countDownChanges_.sendCompleted();
}

// The first value is read when this method is called, not when the signal is subscribed to, so a
// signal kept for later begins with the older count.
rx::Signal<std::optional<double>> KWRCTLuckyDrawViewModel::countDownTimeValues() const {
  return rx::Signal<std::optional<double>>::just(countDownTime_).concat(countDownChanges_.signal());
}

// The unsigned id is widened to 64 bits before comparing, so 4294967295 stays positive and cannot
// match a game with id -1. Null entries are skipped, and the first game with the id wins.
KWRCTLuckyDrawViewModel::GamePtr KWRCTLuckyDrawViewModel::game() const {
  if (!config_) return nullptr;
  for (const auto& g : config_->allGames())
    if (g && g->gameID == int64_t(gameID_)) return g;
  return nullptr;
}

// The id is stored before the early return, so game() follows it even when no pipeline can be set
// up. The previous configuration stays in config_ until an answer for the new id replaces it.
void KWRCTLuckyDrawViewModel::setUpPipelinesWithGameID(uint32_t gameID) {
  gameID_ = gameID;
  auto view = luckyDrawView_.lock();
  if (!view || !source()) return;
  std::weak_ptr<KWRCTLuckyDrawViewModel> weak = platform::weakSelf(this);
  // Configuration: the cached one at once, then a fresh one; a cached answer
  // that comes after the fresh one is dropped.
  auto answered = std::make_shared<bool>(false);
  // The flag is made anew for each setup and shared by both handlers. A failed fresh request
  // counts as an answer too: it sets the flag and passes null, so a cached configuration shown
  // before it is dropped from config_ while its slices stay on the wheel, and the next spin tap
  // ends in the failure message.
  auto apply = [weak](bool fresh, std::shared_ptr<bool> freshSeen) {
    return [weak, fresh, freshSeen](const std::shared_ptr<KWLuckyDrawConfigObject>& config) {
      auto self = weak.lock();
      if (!self || (!fresh && *freshSeen)) return;
      if (fresh) *freshSeen = true;
      self->setConfig(config);
    };
  };
  auto cached = apply(false, answered);
  auto fresh = apply(true, answered);
  cachedConfig_.reset(source()->luckyDrawConfigUsingCache(true).take(1).subscribe(
      cached, [cached](const platform::Error&) { cached(nullptr); }));
  freshConfig_.reset(source()->luckyDrawConfigUsingCache(false).take(1).subscribe(
      fresh, [fresh](const platform::Error&) { fresh(nullptr); }));
  spinTaps_.reset(view->spinnerView()->didTapSpin().subscribeNext([weak](const auto&) {
    if (auto self = weak.lock()) self->spin();
  }));
  stops_.reset(view->spinnerView()->didStopSpinning().subscribeNext([weak](const auto&) {
    if (auto self = weak.lock()) self->didStopSpinning();
  }));
  fbConnect_.reset(KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(
      context_, didTriggerGameUnavailable_.signal(), std::weak_ptr<KWGameConnectableLuckyDrawView>(view)));
  historyTaps_.reset(view->didTapHistory().subscribeNext([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->showHistory();
  }));
}

// A null configuration clears config_ but leaves the wheel's slices alone.
void KWRCTLuckyDrawViewModel::setConfig(std::shared_ptr<KWLuckyDrawConfigObject> config) {
  config_ = std::move(config);
  if (!config_) return;
  auto view = luckyDrawView_.lock();
  if (!view) return;
  // New slices ready the wheel: one that came mid-spin would drop the
  // spin's phases, so the spin would never end (no stop, no card, the
  // button never back). It waits for the stop instead.
  if (view->spinnerView()->state() == KWRCTSpinnerView::StateSpinning) {
    configWaitsForStop_ = true;
    return;
  }
  applyConfigToWheel(true);
}

// False means only that no count-down was started; the slices may still have been set.
// didStopSpinning relies on this to know whether it must settle the wheel itself.
bool KWRCTLuckyDrawViewModel::applyConfigToWheel(bool withCountdown) {
  auto g = game();
  auto view = luckyDrawView_.lock();
  if (!config_ || !g || !view) return false;
  std::vector<KWRCTSpinnerSlice> slices;
  for (const auto& cat : g->categories) {
    KWRCTSpinnerSlice slice;
    if (!cat->iconURL.empty()) slice.iconURL = cat->iconURL;
    // A colour that can't be read gives a clear slice instead of skipping the category: endAttempt
    // uses the category's index as the wheel's index, so both lists must keep the same length and
    // order.
    slice.sliceColor = colorWithRGBHex(cat->bgColor, 0.8).value_or(platform::ui::Color::clear());
    slice.name = cat->name;
    slices.push_back(std::move(slice));
  }
  // Setting slices readies the wheel, so the count-down has to be started after it or its state
  // would be lost.
  view->spinnerView()->setSlices(std::move(slices));
  if (!withCountdown || config_->coolDownRemaining() <= 0) return false;
  startCountdown(config_->coolDownRemaining());
  return true;
}

// --- Count-down --------------------------------------------------------------

void KWRCTLuckyDrawViewModel::startCountdown(double seconds) {
  // The deadline is on the monotonic clock, so a change of the device's time neither shortens nor
  // stretches the wait. With 0 seconds the count-down still starts, and its first tick readies the
  // wheel a second later.
  deadline_ = platform::clock().monotonicNow() + std::chrono::duration_cast<platform::MonoTime::duration>(
                                                     std::chrono::duration<double>(seconds));
  setCountDownTime(seconds);
  if (auto view = luckyDrawView_.lock()) view->spinnerView()->showCountdown();
  scheduleDecrementTimer();
}

void KWRCTLuckyDrawViewModel::setCountDownTime(double seconds) {
  countDownTime_ = seconds;
  countDownChanges_.sendNext(seconds);
}

void KWRCTLuckyDrawViewModel::scheduleDecrementTimer() {
  std::weak_ptr<KWRCTLuckyDrawViewModel> weak = platform::weakSelf(this);
  // Resetting the one subscription replaces a running timer, so a count-down started over another
  // does not tick twice.
  countdownTimer_.reset(rx::interval(std::chrono::seconds(1)).subscribeNext([weak](const rx::Unit&) {
    if (auto self = weak.lock()) self->shouldUpdateCountdown();
  }));
}

void KWRCTLuckyDrawViewModel::shouldUpdateCountdown() {
  // The page's view gone, nobody reads the count: it stops with it.
  if (luckyDrawView_.expired()) {
    countdownTimer_.dispose();
    return;
  }
  // Zero is tested before the new value is worked out, so 0 stays visible for one tick. From 600
  // seconds, the 600th tick sets 0 and the 601st readies the wheel and ends the timer.
  if (countDownTime_ <= 0) {
    if (auto view = luckyDrawView_.lock()) view->spinnerView()->readyToSpin();
    countdownTimer_.dispose();
    return;
  }
  const auto left = std::chrono::duration<double>(deadline_ - platform::clock().monotonicNow()).count();
  // Rounding hides small delays of the timer: a first tick after 1.002 s leaves 598.998 of 600,
  // shown as 599. A tick past the deadline gives a negative rest, held at 0.
  setCountDownTime(std::max(0.0, std::round(left)));
}

// --- Spin --------------------------------------------------------------------

void KWRCTLuckyDrawViewModel::spin() {
  auto view = luckyDrawView_.lock();
  if (!view) return;
  auto g = game();
  // No game means no configuration yet or one without this id. Ending the attempt with null still
  // matters, as the wheel's stop is what brings it back to ready.
  if (!g) {
    hudShowErrorInView(*view, kwPhraseOf(context_, "ky_hud_fail_do_lucky_draw"));
    return endAttempt(nullptr);
  }
  if (!g->canDraw) {
    didTriggerGameUnavailable_.sendNext(g);
    return endAttempt(nullptr);
  }
  if (!g->hasMultiServer) return spinWithServer(g, std::nullopt);
  hudShowLoadingInView(*view);
  std::weak_ptr<KWRCTLuckyDrawViewModel> weak = platform::weakSelf(this);
  // The game is captured, so the spin goes on for the one that was tapped even if another
  // configuration arrives while the servers load or the chooser is open.
  auto servers = [weak, g](const KWLuckyDrawScreenSource::Servers& answer) {
    const auto list = answer.value_or(std::vector<KWLuckyDrawServerObject>{});
    auto self = weak.lock();
    auto v = self ? self->luckyDrawView_.lock() : nullptr;
    if (!v) return;
    hudHideInView(*v);
    // A single server is taken without asking, and an empty or missing list spins with none; the
    // chooser opens from two servers up.
    if (list.size() < 2) return self->spinWithServer(g, list.empty() ? std::nullopt : std::optional(list[0]));
    auto chooser = KWRCTLuckyDrawServerAlertController::initWithLuckyDrawServerArr(list);
    std::weak_ptr<KWRCTLuckyDrawServerAlertController> weakChooser = chooser;
    self->serverChoice_.reset(chooser->didSelectServer().subscribeNext(
        [weak, weakChooser, g](const KWLuckyDrawServerObject& server) {
          auto s = weak.lock();
          if (!s) return;
          // One answer per chooser: its dismissal must not count as a cancel.
          s->serverCancel_.dispose();
          // The spin goes on once the chooser has gone: a card or alert
          // presented while it still closes would be refused (the screen
          // under it is still presenting), and a spin that stops at once
          // would lose its card.
          auto goOn = [weak, g, server] {
            if (auto me = weak.lock()) me->spinWithServer(g, server);
          };
          // If the chooser no longer exists there is no dismissal to wait for, so the spin goes on
          // directly instead of being left hanging.
          if (auto c = weakChooser.lock())
            c->dismissViewController(true, goOn);
          else
            goOn();
        }));
    // A cancelled choice ends the attempt without a message.
    self->serverCancel_.reset(chooser->didTapCancel().subscribeNext([weak, weakChooser](const rx::Unit&) {
      auto s = weak.lock();
      if (!s) return;
      // The counterpart of the choice above: whichever answer comes first disposes the other's
      // subscription, so one chooser cannot both spin and cancel.
      s->serverChoice_.dispose();
      if (auto c = weakChooser.lock()) c->dismissViewController(true);
      s->endAttempt(nullptr);
    }));
    v->present(chooser);
  };
  // A failed server fetch spins without a server.
  // Without a session's lucky draw (the session ended) the spin fails as
  // one of a wrong session.
  auto source = this->source();
  auto fetched =
      source ? source->fetchServersForGame(*g)
             : rx::Signal<KWLuckyDrawScreenSource::Servers>::error(KWErrorUtility::wrongSessionError());
  serverRequest_.reset(std::move(fetched).take(1).subscribe(
      servers, [servers](const platform::Error&) { servers(std::nullopt); }));
}

void KWRCTLuckyDrawViewModel::spinWithServer(const GamePtr& game,
                                             const std::optional<KWLuckyDrawServerObject>& server) {
  auto view = luckyDrawView_.lock();
  if (!view) return;
  // The wheel starts before the request is made, because without a source the error arrives as
  // soon as it is subscribed to, and the stop must come after the start.
  view->spinnerView()->startSpinning();
  std::weak_ptr<KWRCTLuckyDrawViewModel> weak = platform::weakSelf(this);
  auto source = this->source();
  auto spun =
      source ? source->doLuckyDrawForGame(*game, server)
             : rx::Signal<KWLuckyDrawScreenSource::ResultPtr>::error(KWErrorUtility::wrongSessionError());
  spinRequest_.reset(std::move(spun).take(1).subscribe(
      [weak](const std::shared_ptr<KWLuckyDrawResultObject>& result) {
        if (auto self = weak.lock()) self->endAttempt(result);
      },
      [weak](const platform::Error& error) {
        auto self = weak.lock();
        auto v = self ? self->luckyDrawView_.lock() : nullptr;
        if (!v) return;
        // A version error gets an alert and other errors a brief message; both then end the
        // attempt with null, so no card or new cooldown follows.
        if (luckydraw_isGameVersionError(error)) {
          v->present(KWAlertViewController::alertWithMessage(
              kwPhraseOf(self->context_, "ky_alert_new_prize_available")));
        } else {
          hudShowErrorInView(*v, kwPhraseOf(self->context_, "ky_hud_fail_do_lucky_draw"));
        }
        self->endAttempt(nullptr);
      }));
}

void KWRCTLuckyDrawViewModel::endAttempt(std::shared_ptr<KWLuckyDrawResultObject> result) {
  // Stored before the wheel is told to stop, because didStopSpinning reads it and an immediate
  // stop may follow at once. A null result also clears the last win, so its card is not shown
  // again.
  lastAttempt_ = std::move(result);
  auto view = luckyDrawView_.lock();
  if (!view) return;
  auto g = game();
  if (lastAttempt_ && g && lastAttempt_->history) {
    // A category off the wheel is an index off the board: the wheel stops at
    // once and the prize still shows.
    const uint64_t index = g->indexOfCategoryWithID(lastAttempt_->history->catID);
    // With categories 1, 2, 3 and a won id of 2, the index is 1 and the wheel runs on to that
    // slice. Id 99 gives an index of at least 3, which makes the second argument true.
    view->spinnerView()->stopSpinningAtIndex(index, index >= g->categories.size());
  } else {
    // This also takes a result without a history, or a win whose game has left the configuration.
    // lastAttempt_ stays set in both cases, so the count-down still follows.
    view->spinnerView()->stopSpinningAtIndex(0, true);
  }
}

// Slices that waited go on first. Without a result their configuration may start its own
// count-down, which finishes the work here; otherwise the steps below settle the wheel, which new
// slices would have reset.
void KWRCTLuckyDrawViewModel::didStopSpinning() {
  auto view = luckyDrawView_.lock();
  if (!view) return;
  // A configuration that came during the spin shows now; the spin's own
  // result, newer than it, decides the count-down.
  if (std::exchange(configWaitsForStop_, false) && applyConfigToWheel(!lastAttempt_)) return;
  if (lastAttempt_) {
    if (lastAttempt_->history) view->showCongratsAlertWithAttempt(lastAttempt_->history);
    // The remaining time is asked for only now, after the wheel has come to rest, so the turning
    // time is not added to the cooldown.
    startCountdown(lastAttempt_->coolDownRemaining());
  } else {
    view->spinnerView()->readyToSpin();
  }
}

// --- History -----------------------------------------------------------------

void KWRCTLuckyDrawViewModel::showHistory() {
  auto view = luckyDrawView_.lock();
  if (!view || !source()) return;
  hudShowLoadingInView(*view);
  std::weak_ptr<KWRCTLuckyDrawViewModel> weak = platform::weakSelf(this);
  // One handler serves answer and failure: a null list is a failed request, while a list without
  // won prizes is a valid answer with its own alert. The loading sign is hidden before either.
  auto answer = [weak](const KWLuckyDrawScreenSource::HistoryListPtr& list) {
    auto self = weak.lock();
    auto v = self ? self->luckyDrawView_.lock() : nullptr;
    if (!v) return;
    hudHideInView(*v);
    if (!list) {
      hudShowErrorInView(*v, kwPhraseOf(self->context_, "ky_hud_lucky_draw_history_fail"));
    } else if (auto prizes = list->wonPrizes(); prizes.empty()) {
      auto alert = KWAlertViewController::alertWithMessage(
          kwPhraseOf(self->context_, "ky_alert_empty_luckydraw_history"));
      alert->setImageWithImage(platform::ui::ImageAssets::shared().named("icon_smileyface"));
      v->present(alert);
    } else {
      v->present(KWRCTLuckyDrawHistoryAlertController::initWithHistories(std::move(prizes)));
    }
  };
  historyRequest_.reset(
      source()->history().take(1).subscribe(answer, [answer](const platform::Error&) { answer(nullptr); }));
}

}  // namespace tolvan
