/*
 * Joins a full-screen player to one video address. The constructor makes the player and starts
 * loading, create then attaches the callbacks, and the first appearance starts playback. Status,
 * rate and disappearance changes arrive through one observer and go on to the owner's signals, to
 * the statistics records, or to both; the records are held weakly, and without them only the
 * reporting falls away. Instances have to come from create, since the constructor attaches no
 * callbacks.
 */
#include "media/screens/KWVideoViewControllerProvider.h"

#include <nlohmann/json.hpp>

#include "net/stats/KWVideoPlayRecords.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/PlayerViewController.h"
#include "platform/ui/UiNotifications.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::media::HLSPlayer;
using platform::media::PlayerItemStatus;

namespace {
constexpr const char* kFailureReasonKey = "NSLocalizedFailureReason";

KWLogSource logSource(const void* self) {
  return KWLogSource::instance("KWVideoViewControllerProvider", self);
}
}  // namespace

std::shared_ptr<KWVideoViewControllerProvider> KWVideoViewControllerProvider::create(
    std::string contentURL, std::weak_ptr<KWVideoPlayRecords> records) {
  auto provider = std::make_shared<KWVideoViewControllerProvider>(std::move(contentURL), std::move(records));
  // Runs after make_shared because the callbacks need a weak pointer to this object, and none can
  // be had until a shared pointer owns it.
  provider->setUpSignals();
  return provider;
}

KWVideoViewControllerProvider::KWVideoViewControllerProvider(std::string contentURL,
                                                             std::weak_ptr<KWVideoPlayRecords> records)
    : contentURL_(std::move(contentURL)), records_(std::move(records)) {
  auto player = HLSPlayer::create();
  player_ = platform::media::PlayerViewController::create(player);
  // The item loads with the provider; playback waits for the screen to
  // appear, so a presentation that never happens plays nothing. The player
  // opens http and https addresses only; anything else fails the item.
  player->replaceCurrentItem(contentURL_);
}

// The player screen is shared and can outlive the provider, so it is paused here. The observer is
// cleared first, which keeps that pause from being handled as a rate change.
KWVideoViewControllerProvider::~KWVideoViewControllerProvider() {
  if (player_) {
    player_->setObserver({});
    if (player_->player()) player_->player()->pause();
  }
  didStopPlaying_.sendCompleted();
  didFailToPlayWithError_.sendCompleted();
}

void KWVideoViewControllerProvider::setUpSignals() {
  std::weak_ptr<KWVideoViewControllerProvider> weak = platform::weakSelf(this);
  platform::media::PlayerViewController::Observer observer;
  observer.statusChanged = [weak] {
    if (auto self = weak.lock()) self->playerItemDidUpdateStatus();
  };
  observer.rateChanged = [weak] {
    if (auto self = weak.lock()) self->playerDidUpdateRate();
  };
  observer.viewDidAppear = [weak] {
    auto self = weak.lock();
    if (!self || self->startedPlaying_ || !self->player_->player()) return;
    self->startedPlaying_ = true;
    self->player_->player()->play();
  };
  observer.viewDidDisappear = [weak] {
    if (auto self = weak.lock()) self->playerDidDisappear();
  };
  player_->setObserver(std::move(observer));
  // The status may have changed already (a refused address fails at once).
  if (player_->player()->status() != PlayerItemStatus::Unknown) {
    platform::dispatchMain([weak] {
      if (auto self = weak.lock()) self->playerItemDidUpdateStatus();
    });
  }
  willResignActive_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationWillResignActiveNotification, nullptr, [weak](const platform::Notification&) {
        auto self = weak.lock();
        if (self && self->player_->player()) self->player_->player()->pause();
      });
}

// "Cannot Open" with the reason "Not supported" gives "Cannot Open: Not supported"; without a
// reason the text ends after the colon and space.
std::optional<std::string> KWVideoViewControllerProvider::errorDescription(
    const std::optional<platform::Error>& error) {
  if (!error) return std::nullopt;
  const auto& info = error->userInfo();
  std::string reason;
  // Each test guards the next step: a const lookup needs the key to be present, and
  // get<std::string> throws when the value is not a string.
  if (info.is_object() && info.contains(kFailureReasonKey) && info[kFailureReasonKey].is_string())
    reason = info[kFailureReasonKey].get<std::string>();
  return KWLog::formatMessage("%@: %@", {error->localizedDescription(), reason});
}

void KWVideoViewControllerProvider::playerItemDidUpdateStatus() {
  auto player = player_->player();
  switch (player->status()) {
    case PlayerItemStatus::Failed: {
      const auto error = player->error();
      // The report depends on the records still being there; the signal below is sent either way,
      // with a default error if the player has none to give.
      if (auto stats = records_.lock())
        stats->recordVideoPlayerError(errorDescription(error), contentURL_)
            .subscribe(lifetime_, [](const auto&) {});
      didFailToPlayWithError_.sendNext(error.value_or(platform::Error{}));
      break;
    }
    case PlayerItemStatus::ReadyToPlay:
      KWLog::KWLogInfoSelf(logSource(this), "avPlayerItemDidUpdateStatus", KWLogLevelInfo,
                           "ready to play: %@", contentURL_);
      break;
    case PlayerItemStatus::Unknown:
      break;
  }
}

// A rate of 0 counts as a pause and every other rate as playing, whether the viewer, the first
// appearance or the app's resigning caused the change.
void KWVideoViewControllerProvider::playerDidUpdateRate() {
  report(player_->player()->rate() == 0 ? kStatusPause : kStatusPlay);
}

void KWVideoViewControllerProvider::playerDidDisappear() {
  // The owner is told before the records are looked up, so the stop arrives without statistics
  // too. The calling observer holds a strong pointer, so a subscriber that releases the provider
  // here does not destroy it in the middle of this method.
  didStopPlaying_.sendNext(rx::Unit{});
  auto stats = records_.lock();
  if (!stats) return;
  std::weak_ptr<KWVideoPlayRecords> weakStats = stats;
  // The disconnect is scheduled only once the stop report has an answer, so the connection is not
  // given up before that. The weak pointer keeps this callback from prolonging the records' life.
  stats->recordVideoPlayerStatus(kStatusStop, contentURL_).subscribe(lifetime_, [weakStats](const auto&) {
    if (auto s = weakStats.lock()) s->scheduleForDisconnect();
  });
}

void KWVideoViewControllerProvider::report(uint32_t status) {
  if (auto stats = records_.lock())
    stats->recordVideoPlayerStatus(status, contentURL_).subscribe(lifetime_, [](const auto&) {});
}

void KWVideoViewControllerProvider::presentViewControllerAnimated(bool animated,
                                                                  platform::ui::ViewController& fromVC) {
  fromVC.presentViewController(player_, animated);
}

// Does nothing when the screen is not presented, for example after the viewer has closed it.
// Otherwise the stop is announced by the disappearance that follows, not here.
void KWVideoViewControllerProvider::dismissVideoControllerAnimated(bool animated) {
  if (player_->presentingViewController()) player_->dismissViewController(animated);
}

}  // namespace tolvan
