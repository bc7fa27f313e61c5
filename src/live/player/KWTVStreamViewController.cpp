/*
 * Plays one channel's stream under its controls and keeps it going when it fails. The host hands
 * in a channel and its streams; one stream is chosen, a player is built for it, and the player's
 * status reports come back into setState, which shows the matching view. Error starts a timer that
 * points the same player at the next backup domain, and Playing clears the delay. Stopped is
 * final, as setState ignores whatever follows it. The overlay hides itself on a timer of its own,
 * which button taps hold off.
 */
#include "live/player/KWTVStreamViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "live/gifts/KWTVStreamGiftHost.h"

#include <algorithm>
#include <cstdlib>

#include "hub/KWClientStream.h"
#include "live/KWTVManager.h"
#include "live/KWTVStreamBackupDomains.h"
#include "live/player/KWPlayerView.h"
#include "live/player/KWPlayerViewFactory.h"
#include "live/player/KWTVStreamErrorView.h"
#include "live/player/KWTVStreamLoadingView.h"
#include "live/player/KWTVStreamOverlayView.h"
#include "live/qos/TVQoSManager.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationActivity.h"
#include "platform/ui/Device.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"
#include "util/URLUtilities.h"

namespace tolvan {

using platform::ui::Control;

namespace {
// Takes fractional seconds, so the 0.5 s used below keeps its half, which std::chrono::seconds
// could not hold.
platform::Duration tvStreamViewControllerSeconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}
}  // namespace

// The manager arrives as a shared pointer but is kept weakly: the screen does not keep it alive
// and has to lock it at each use.
KWTVStreamViewController::KWTVStreamViewController(std::weak_ptr<KWTVStreamViewControllerDelegate> delegate,
                                                   std::shared_ptr<KWTVManager> manager)
    : delegate_(std::move(delegate)), manager_(std::move(manager)) {}

// Pausing here ends playback even if something else still holds the player view, and the timers
// are cancelled so that none outlives the screen.
KWTVStreamViewController::~KWTVStreamViewController() {
  if (playerView_) playerView_->pauseStream();
  if (autoHideOverlayViewTimer_) autoHideOverlayViewTimer_->invalidate();
  if (retryTimer_) retryTimer_->invalidate();
  if (delayedSetUp_) delayedSetUp_->invalidate();
}

void KWTVStreamViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // A new stream starts upright: the device is told portrait (the window turns with it).
  currentOrientation_ = 1;
  platform::ui::Device::current().setOrientation(platform::ui::DeviceOrientationPortrait);
  // The overlay's callback holds the manager weakly too. Once the manager is gone the picker is
  // simply offered an empty list.
  std::weak_ptr<KWTVManager> weakManager = manager_;
  overlayView_ = KWTVStreamOverlayView::create([weakManager](const KWTVChannelStreams& streams) {
    auto m = weakManager.lock();
    return m ? m->choosableStreamsFromStreams(streams) : std::vector<KWTVChannelStreamInfo>{};
  });
  loadingView_ = std::make_shared<KWTVStreamLoadingView>();
  errorView_ = std::make_shared<KWTVStreamErrorView>();
  view()->setClipsToBounds(true);
  view()->addSubview(overlayView_);
  view()->addSubview(loadingView_);
  view()->addSubview(errorView_);
  // The overlay was added first and so lies lowest. Without this the loading and error views,
  // which fill the same bounds, would cover its buttons.
  view()->bringSubviewToFront(overlayView_.get());
  view()->setBackgroundColor(platform::ui::Color::clear());

  auto weak = platform::sharedSelf(this);
  std::weak_ptr<KWTVStreamViewController> weakSelf = weak;
  platform::ui::observeApplicationActivity(lifetime_, weakSelf,
                                           &KWTVStreamViewController::applicationDidBecomeActive,
                                           &KWTVStreamViewController::applicationWillResignActive);
  // Enters the current state again, so that the views just created take the visibility that
  // belongs to it.
  setState(state_);

  tapToToggleOverlay_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToToggleOverlay_->addAction([weakSelf](platform::ui::GestureRecognizer& g) {
    // The action can be called for other gesture states as well; only a completed tap may toggle,
    // or one touch could do so twice.
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto s = weakSelf.lock()) s->didToggleOverlay();
  });
  tapToToggleOverlay_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(weak));
  view()->addGestureRecognizer(tapToToggleOverlay_);
  giftHost_ = std::make_shared<KWTVStreamGiftHost>(manager_.lock(), view());
  giftHost_->setOrientation(currentOrientation_);
  // Has to come after the overlay is created, since it subscribes to the overlay's buttons.
  setUpSignals();
  scheduleOverlayToDisappear();
  // A channel set before the view was loaded has only been stored. It is handed on now that the
  // error view, overlay and gift host exist to receive it.
  if (channel_) setChannel(*channel_);
}

void KWTVStreamViewController::setUpSignals() {
  auto weak = platform::weakSelf(this);
  // Notes the time of the tap, which the auto-hide timer reads as activity, and returns a strong
  // pointer that keeps the screen alive while the handler runs. It is null once the screen is
  // gone.
  auto stamp = [weak] {
    auto s = weak.lock();
    if (s) s->lastActiveOverlayTime_ = platform::clock().monotonicNow();
    return s;
  };
  lifetime_.add(
      overlayView_->backBtn()->addAction(platform::ui::ControlEventTouchUpInside, [stamp](Control&) {
        if (auto s = stamp(); s && s->delegate()) s->delegate()->streamVCDidTapBack(*s);
      }));
  lifetime_.add(
      overlayView_->fullScreenBtn()->addAction(platform::ui::ControlEventTouchUpInside, [stamp](Control&) {
        if (auto s = stamp(); s && s->delegate()) s->delegate()->streamVCDidTapFullScreen(*s);
      }));
  lifetime_.add(
      overlayView_->shareBtn()->addAction(platform::ui::ControlEventTouchUpInside, [stamp](Control&) {
        if (auto s = stamp(); s && s->delegate()) s->delegate()->streamVCDidTapShare(*s);
      }));
  lifetime_.add(
      overlayView_->giftBtn()->addAction(platform::ui::ControlEventTouchUpInside, [stamp](Control&) {
        if (auto s = stamp(); s && s->giftHost_) s->giftHost_->showKeyboard();
      }));
  lifetime_.add(
      overlayView_->playPauseBtn()->addAction(platform::ui::ControlEventTouchUpInside, [stamp](Control&) {
        auto s = stamp();
        if (!s) return;
        // Asks the overlay rather than state_, so the action fits the icon the viewer sees. That
        // flag follows the player's own isPlaying signal.
        if (s->overlayView_->isPlaying())
          s->pauseStream();
        else
          s->startStream();
      }));
  lifetime_.add(overlayView_->didChooseStream().subscribeNext([weak](const KWTVChannelStreamInfo& stream) {
    auto s = weak.lock();
    if (!s) return;
    // Remembered by resolution, not as the whole stream, so that setStreams can find the pick
    // again in a refreshed list whose URLs may differ.
    s->userSelectedStreamResolution_ = stream.resolution;
    s->setSelectedStreamInfo(stream);
  }));
}

void KWTVStreamViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto b = view()->bounds();
  loadingView_->setFrame(b);
  errorView_->setFrame(b);
  // There may be no player yet, or none any more; setUpPlayer therefore gives a new one its frame
  // itself.
  if (playerView_) playerView_->setFrame(b);
  overlayView_->setFrame(b);
  if (giftHost_) {
    // The claim badge hangs off the share button, so the overlay is laid
    // out first for the button's place.
    overlayView_->layoutIfNeeded();
    const auto& share = overlayView_->shareBtn();
    giftHost_->setClaimAnchor(view()->convertRectFrom(share->bounds(), share.get()), overlayView_->frame());
    giftHost_->layout();
  }
}

void KWTVStreamViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  auto d = delegate();
  // The delegate decides whether leaving the screen ends the stream. Without a delegate the player
  // is kept.
  if (d && d->streamVCShouldPauseAndDestroyOnDisappear(*this)) {
    // Stopped is set before the player goes, so a delayed set-up or a retry that is still pending
    // finds it and brings no player back.
    setState(KWTVStreamStateStopped);
    removePlayer();
  }
}

// --- channel and streams ------------------------------------------------------------

void KWTVStreamViewController::setChannel(const KWTVChannel& channel) {
  channel_ = channel;
  // Before the view is loaded the channel is only kept; viewDidLoad calls this method again with
  // it.
  if (!isViewLoaded()) return;
  errorView_->setChannel(channel);
  overlayView_->setChannel(channel);
  if (giftHost_) giftHost_->setChannel(channel);
  if (auto d = delegate()) d->streamVCNeedsRelayout(*this);
}

void KWTVStreamViewController::setStreams(const KWTVChannelStreams& streams) {
  streams_ = streams;
  (void)view();  // the overlay and the state views exist from here on
  const auto& list = streams.streams ? *streams.streams : std::vector<KWTVChannelStreamInfo>{};
  for (const auto& stream : list) {
    // The viewer's pick outranks the optimal stream as long as the new list still has its exact
    // resolution: after a pick of 360, a list of 360, 720 and 1080 stays on 360.
    if (stream.resolution == userSelectedStreamResolution_) {
      setSelectedStreamInfo(stream);
      overlayView_->updateWithStreams(streams, stream);
      return;
    }
  }
  // The pick is dropped for good: if a later list brings that resolution back, the manager's
  // choice still applies.
  userSelectedStreamResolution_ = kNoResolution;
  const auto manager = manager_.lock();
  // Without a manager nothing is chosen, and the empty choice leads to the Error state below.
  auto chosen = manager ? manager->optimalStreamFromStreams(streams) : std::nullopt;
  setSelectedStreamInfo(chosen);
  overlayView_->updateWithStreams(streams, chosen);
}

void KWTVStreamViewController::setSelectedStreamInfo(const std::optional<KWTVChannelStreamInfo>& stream) {
  // The same stream again must not restart a running player. In Error it goes through, which
  // builds a fresh player, and an empty choice also goes through, so the first list without a
  // stream reaches Error.
  if (stream == selectedStreamInfo_ && state_ != KWTVStreamStateError && selectedStreamInfo_) return;
  selectedStreamInfo_ = stream;
  if (stream && stream->url) {
    setUpPlayer();
    // Set even when setUpPlayer has put itself off or found no player for the format, so the
    // loading view covers the wait.
    setState(KWTVStreamStateLoading);
  } else {
    removePlayer();
    // This sets the retry timer as well, but retryStreaming gives up at once when there is no
    // stream URL.
    setState(KWTVStreamStateError);
  }
  if (overlayView_) overlayView_->setSelectedStream(stream);
}

// --- the player ----------------------------------------------------------------------

void KWTVStreamViewController::removePlayer() {
  // The subscriptions end before the player is paused; otherwise its Paused report could still
  // move the state of a screen that is dropping it.
  playerLifetime_->end();
  if (!playerView_) return;
  playerView_->pauseStream();
  playerView_->removeFromSuperview();
  playerView_.reset();
}

void KWTVStreamViewController::setUpPlayer() {
  auto weak = platform::weakSelf(this);
  // Until the application is active no player is built: the timer calls back every 0.5 s to look
  // again. The old timer is cancelled first, so repeated calls leave one pending.
  if (platform::ui::Application::shared().applicationState() != platform::ui::ApplicationState::Active) {
    if (delayedSetUp_) delayedSetUp_->invalidate();
    delayedSetUp_ =
        platform::Timer::scheduled(tvStreamViewControllerSeconds(0.5), false, [weak](platform::Timer&) {
          if (auto s = weak.lock()) s->setUpPlayer();
        });
    return;
  }
  // Checked after the wait, since the screen may have been stopped or lost its stream in the
  // meantime. The stream selected now is used, not the one that was selected when the wait began.
  if (state_ == KWTVStreamStateStopped || !selectedStreamInfo_ || !selectedStreamInfo_->url) return;
  removePlayer();
  // removePlayer has ended the old lifetime, so the new player's subscriptions need a fresh one.
  playerLifetime_ = std::make_unique<rx::Lifetime>();
  // Both marks belong to a single player. Left over from the last one, they would announce a start
  // before this one shows anything.
  sawFirstFrame_ = sawLayoutUpdate_ = false;
  playerView_ = KWPlayerViewFactory::playerViewForStreamURL(selectedStreamInfo_->url->absoluteString(),
                                                            selectedStreamInfo_->format);
  if (!playerView_) return;  // no player for this format: the loading view stays
  playerView_->setBackgroundColor(kwAppThemeOf(this)->live()->playerBgColor());

  playerLifetime_->add(playerView_->requireLayoutUpdate().subscribeNext([weak](const rx::Unit&) {
    auto s = weak.lock();
    if (!s) return;
    if (auto d = s->delegate()) d->streamVCNeedsRelayout(*s);
    s->sawLayoutUpdate_ = true;
    // The layout update and the first frame may come in either order, and whichever is second
    // tells the delegate. A further layout update after the first frame tells it again.
    if (s->sawFirstFrame_)
      if (auto d = s->delegate()) d->streamVCDidStartPlayWithAdjustedLayout(*s);
  }));
  // The only player signal that sets the play/pause icon, and so also what isPlaying() answers.
  playerLifetime_->add(playerView_->isPlaying().subscribeNext([weak](const bool& playing) {
    if (auto s = weak.lock()) s->overlayView_->setIsPlaying(playing);
  }));
  playerLifetime_->add(playerView_->videoSizeChanged().subscribeNext([weak](const platform::ui::Size& size) {
    if (auto s = weak.lock()) s->videoSizeChanged(size);
  }));
  // Players that sample their quality report each sample (the HLS player has none).
  if (auto qos = playerView_->hasQoSInfo()) {
    playerLifetime_->add(qos->subscribeNext([weak](const KWStreamQoSInfo& info) {
      auto s = weak.lock();
      const auto manager = s ? s->manager_.lock() : nullptr;
      // A sample is dropped when there is no manager to report to or no channel to file it under.
      if (!manager || !s->channel_) return;
      auto& hub = manager->stream();
      if (auto reports = hub.manager<TVQoSManager>())
        reports->addReport(s->channel_->channelID, hub.currentUserID(), info);
    }));
  }
  // Null when the player has no first frame left to report, so it is tested before use.
  // Subscribing comes before startStream below, or the report could be missed.
  if (auto first = playerView_->hasFirstFrame()) {
    playerLifetime_->add(first->subscribeNext([weak](const rx::Unit&) {
      auto s = weak.lock();
      if (!s) return;
      s->sawFirstFrame_ = true;
      if (s->sawLayoutUpdate_)
        if (auto d = s->delegate()) d->streamVCDidStartPlayWithAdjustedLayout(*s);
    }));
  }
  playerLifetime_->add(playerView_->statusChanged().subscribeNext([weak](const int64_t& status) {
    if (auto s = weak.lock()) s->playerStatusChanged(status);
  }));

  // Adding puts the player on top, so the loading view and then the overlay are raised again. The
  // error view stays beneath it and is uncovered because applyStateViews hides the player in
  // Error.
  view()->addSubview(playerView_);
  playerView_->setFrame(view()->bounds());
  overlayView_->setHasPauseBtn(playerView_->requirePauseBtn());
  view()->bringSubviewToFront(loadingView_.get());
  view()->bringSubviewToFront(overlayView_.get());
  if (giftHost_) giftHost_->raiseAboveStream();
  // With automatic loading stopped the player is built but not started, and the overlay shows it
  // as not playing so that the button can start it.
  if (stopAutoLoad_)
    overlayView_->setIsPlaying(false);
  else
    playerView_->startStream();
  // The height now comes from the player instead of the fixed ratio used without one, so the owner
  // has to ask for it again.
  relayoutDelegate();
}

void KWTVStreamViewController::relayoutDelegate() {
  if (auto d = delegate()) d->streamVCNeedsRelayout(*this);
}

void KWTVStreamViewController::playerStatusChanged(int64_t status) {
  if (state_ == KWTVStreamStateStopped) return;
  switch (status) {
    case KWPlayerStatusLoading:
      setState(KWTVStreamStateLoading);
      break;
    case KWPlayerStatusPlaying:
      setState(KWTVStreamStatePlaying);
      break;
    case KWPlayerStatusFailed:
      // Each failed attempt arrives here and sets the next retry going, so the round over the
      // backup domains is driven by the player's own reports.
      setState(KWTVStreamStateError);
      break;
    case KWPlayerStatusPaused:
      setState(KWTVStreamStatePaused);
      break;
    default:
      break;
  }
}

void KWTVStreamViewController::videoSizeChanged(platform::ui::Size size) {
  // Only the automatic stream, with resolution 0, needs its quality looked up; a fixed stream is
  // already labelled with its own.
  if (!selectedStreamInfo_ || selectedStreamInfo_->resolution != 0) return;
  const auto height = static_cast<int64_t>(size.height);
  if (height > 0) {
    // The label names a listed resolution rather than the raw height: with 360, 720 and 1080 on
    // offer, a picture 700 high shows as 720p.
    auto closest = findClosetStream(height);
    overlayView_->updateAutoResolution(closest ? static_cast<int32_t>(closest->resolution) : 0);
  } else {
    // A height of 0 is passed on as it is, and the overlay shows it as buffering.
    overlayView_->updateAutoResolution(static_cast<int32_t>(height));
  }
}

std::optional<KWTVChannelStreamInfo> KWTVStreamViewController::findClosetStream(int64_t height) const {
  if (!streams_ || !streams_->streams) return std::nullopt;
  std::optional<KWTVChannelStreamInfo> best;
  int64_t bestDiff = 0;
  for (const auto& s : *streams_->streams) {
    // Leaves out the automatic entry. Its 0 would otherwise win for small pictures: a height of
    // 100 is nearer to 0 than to 360.
    if (s.resolution < 1) continue;
    // Made signed before subtracting, since 360 - 720 in the unsigned type of the resolution would
    // wrap round to a huge number.
    const int64_t diff = std::llabs(static_cast<int64_t>(s.resolution) - height);
    // The strict comparison keeps the earlier entry on a tie: a height of 540 is 180 away from
    // both 360 and 720, and the one listed first stays.
    if (!best || diff < bestDiff) {
      best = s;
      bestDiff = diff;
    }
  }
  return best;
}

void KWTVStreamViewController::startStream() {
  if (playerView_) playerView_->startStream();
}

void KWTVStreamViewController::pauseStream() {
  if (playerView_) playerView_->pauseStream();
}

double KWTVStreamViewController::requiredHeightForWidth(double width) {
  // Without a player the height is a guess at 16:10, so a width of 375 gives 234.375; a relayout
  // is requested when a player is set up.
  return playerView_ ? playerView_->requiredHeightForWidth(width) : width / 1.6;
}

bool KWTVStreamViewController::isPlaying() const {
  // False before the view is loaded, as there is no overlay to ask yet.
  return overlayView_ && overlayView_->isPlaying();
}

void KWTVStreamViewController::setKeyboardShown(bool shown) {
  keyboardShown_ = shown;
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(0.3, [weak] {
    auto s = weak.lock();
    if (!s) return;
    // The layout is forced inside the animation block, because only changes made there are
    // animated; left to the next pass, the views would jump.
    s->view()->setNeedsLayout();
    s->view()->layoutIfNeeded();
    if (auto d = s->delegate()) d->streamVCNeedsRelayout(*s);
  });
}

void KWTVStreamViewController::updateForOrientation(int64_t orientation) {
  currentOrientation_ = orientation;
  if (giftHost_) giftHost_->setOrientation(orientation);
  if (!overlayView_) return;
  overlayView_->updateForOrientation(orientation);
  overlayView_->setNeedsLayout();
  // Laid out at once, so the controls stand in their new places when the call returns.
  overlayView_->layoutIfNeeded();
}

// --- state ---------------------------------------------------------------------------

void KWTVStreamViewController::setState(uint32_t state) {
  // Nothing leads out of Stopped, so a late status from the player or a new stream cannot revive
  // the screen.
  if (state_ == KWTVStreamStateStopped) return;
  // Stored before the views are updated, since applyStateViews reads it and not the argument.
  state_ = state;
  switch (state) {
    case KWTVStreamStateLoading:
    case KWTVStreamStatePaused:
      applyStateViews();
      break;
    case KWTVStreamStatePlaying:
      applyStateViews();
      // The next failure is retried without delay. The domain index is not reset, so that retry
      // moves on from the domain in use instead of starting the list again.
      retryStreamingInterval_ = 0;
      // Needed when the application becomes active again: the state is set to Playing there while
      // the player itself is still paused.
      if (!stopAutoLoad_) startStream();
      break;
    case KWTVStreamStateError:
      applyStateViews();
      scheduleRetry();
      break;
    default:
      break;
  }
}

void KWTVStreamViewController::applyStateViews() {
  // The state can be set before there are views to show it; viewDidLoad applies it later.
  if (!isViewLoaded()) return;
  loadingView_->setHidden(state_ != KWTVStreamStateLoading);
  errorView_->setHidden(state_ != KWTVStreamStateError);
  if (playerView_) playerView_->setHidden(state_ == KWTVStreamStateError);
}

void KWTVStreamViewController::scheduleRetry() {
  auto weak = platform::weakSelf(this);
  // One retry at a time: a second failure replaces the pending timer instead of adding another.
  if (retryTimer_) retryTimer_->invalidate();
  // Even a delay of 0 goes through the timer, which keeps the change of URL out of the status
  // callback that reported the failure.
  retryTimer_ = platform::Timer::scheduled(tvStreamViewControllerSeconds(retryStreamingInterval_), false,
                                           [weak](platform::Timer&) {
                                             if (auto s = weak.lock()) s->retryStreaming();
                                           });
}

std::optional<std::string> KWTVStreamViewController::findBackupDomain() {
  if (!streams_ || !streams_->backupDomains) return std::nullopt;
  const auto domains = KWTVStreamBackupDomains(*streams_->backupDomains);
  // The list has been filtered, so it can be empty although the server named domains. Index and
  // delay then stay as they are.
  if (domains.empty()) return std::nullopt;
  ++currentBackupDomainIndex_;
  // Also catches an index left too large by a longer earlier list. From -1 with two domains the
  // calls give 0, 1, 0, 1, 0, and the delay grows to 1 at the third and to 2 at the fifth, up to
  // kMaxRetryInterval. A raised delay first counts for the timer set after the next failure.
  if (currentBackupDomainIndex_ < 0 || currentBackupDomainIndex_ >= static_cast<int64_t>(domains.size())) {
    currentBackupDomainIndex_ = 0;
    retryStreamingInterval_ = std::min(retryStreamingInterval_ + 1, kMaxRetryInterval);
  }
  return domains[static_cast<size_t>(currentBackupDomainIndex_)];
}

void KWTVStreamViewController::retryStreaming() {
  if (!selectedStreamInfo_ || selectedStreamInfo_->format != KWStreamTypeHLS || !selectedStreamInfo_->url)
    return;
  auto domain = findBackupDomain();
  // Without a usable domain the round ends here: no new timer is set, and the error view stays
  // until a stream is selected again.
  if (!domain) return;
  // Starts from the selected stream's own URL each time, not from the last one tried, so the path
  // stays that of the chosen stream.
  auto url = URLByReplacingDomain(*selectedStreamInfo_->url, *domain);
  if (!url) return;
  const std::string text = url->absoluteString();
  auto weak = platform::weakSelf(this);
  auto change = [weak, text] {
    // This may run much later, when the network returns, so the screen, its player and the Stopped
    // state are looked at then and not now.
    auto s = weak.lock();
    if (s && s->playerView_ && s->state_ != KWTVStreamStateStopped)
      s->playerView_->changeStreamingURL(text, 3);
  };
  auto reachability = platform::net::Reachability::shared();
  if (!reachability || reachability->isReachable()) {
    // Drops an observer left by an earlier retry, which would otherwise still switch the player to
    // that retry's older URL.
    retryStreamingReachability_ = {};
    change();
    return;
  }
  // Offline, the change is held until a status other than NotReachable arrives. Assigning here
  // also replaces an observer from an earlier retry.
  retryStreamingReachability_ = reachability->observe([change](platform::net::NetworkStatus status) {
    if (status != platform::net::NetworkStatus::NotReachable) change();
  });
}

// --- application activity -----------------------------------------------------------------

void KWTVStreamViewController::applicationDidBecomeActive() {
  // Goes through setState so that its Playing branch starts the player, unless automatic loading
  // is stopped.
  if (state_ == KWTVStreamStatePaused) setState(KWTVStreamStatePlaying);
}

void KWTVStreamViewController::applicationWillResignActive() {
  // The player reports Paused in answer, and that state is what applicationDidBecomeActive looks
  // for. A stream that is still loading is left alone.
  if (state_ == KWTVStreamStatePlaying) pauseStream();
}

// --- overlay -----------------------------------------------------------------------------

void KWTVStreamViewController::setOverlayDisabled(bool disabled) {
  overlayDisabled_ = disabled;
  // Disabling hides the controls at once, without a fade. Enabling does not bring them back; they
  // wait for a tap.
  if (disabled && overlayView_) overlayView_->setAlpha(0);
  if (giftHost_) giftHost_->overlayDidChange(!disabled);
}

void KWTVStreamViewController::didToggleOverlay() {
  // A tap beside the landscape gift keyboard only slides the keyboard out.
  if (giftHost_ && giftHost_->isKeyboardVisible()) return giftHost_->hideKeyboard();
  // Taps and the auto-hide timer both end up here, so a disabled overlay is left alone by either.
  if (!overlayDisabled_) showHideOverlay();
}

void KWTVStreamViewController::showHideOverlay() {
  std::weak_ptr<KWTVStreamOverlayView> overlay = overlayView_;
  if (overlayView_->alpha() > 0) {
    cancelScheduleOverlayToDisappear();
    // Fading out starts from full and fading in from zero, which makes the fade look the same when
    // the last one was cut short.
    overlayView_->setAlpha(1);
    platform::ui::View::animate(0.3, [overlay] {
      if (auto o = overlay.lock()) o->setAlpha(0);
    });
  } else {
    overlayView_->setAlpha(0);
    platform::ui::View::animate(0.3, [overlay] {
      if (auto o = overlay.lock()) o->setAlpha(1);
    });
    // The timer is set only when the controls are shown; while they are hidden there is nothing
    // for it to do.
    scheduleOverlayToDisappear();
  }
}

void KWTVStreamViewController::scheduleOverlayToDisappear() {
  cancelScheduleOverlayToDisappear();
  // Showing the controls counts as activity, so each round starts with the full idle time ahead of
  // it.
  lastActiveOverlayTime_ = platform::clock().monotonicNow();
  auto self = platform::sharedSelf(this);
  autoHideOverlayViewTimer_ = platform::Timer::scheduledWeak<KWTVStreamViewController>(
      self, tvStreamViewControllerSeconds(kOverlayHideSeconds), false,
      [](KWTVStreamViewController& s, platform::Timer&) {
        // The overlay is already hidden, so the chain of timers ends here until the next showing
        // starts a new one.
        if (!s.overlayView_ || s.overlayView_->alpha() <= 0) return;
        const auto idle = platform::clock().monotonicNow() - s.lastActiveOverlayTime_;
        // With 5 s, a tap 3 s in leaves only 2 s of idle time when the timer fires, so a new round
        // starts and the controls go at 10 s. An open picker holds them in the same way.
        if (idle >= tvStreamViewControllerSeconds(kOverlayHideSeconds) &&
            !s.overlayView_->presentingResolutions()) {
          s.didToggleOverlay();
        } else {
          // A recent tap or an open picker: look again in 5 s.
          s.scheduleOverlayToDisappear();
        }
      });
}

void KWTVStreamViewController::cancelScheduleOverlayToDisappear() {
  if (autoHideOverlayViewTimer_) autoHideOverlayViewTimer_->invalidate();
  autoHideOverlayViewTimer_.reset();
}

bool KWTVStreamViewController::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  const auto point = recognizer.locationInView(view().get());
  // None of the screen's own gestures begin on what the gift keyboard takes.
  if (giftHost_ && giftHost_->keyboardHandlesTouch(point)) return false;
  // Other recognizers are not held back here. With the overlay disabled the tap may begin too, but
  // didToggleOverlay then leaves the controls alone.
  if (&recognizer != tapToToggleOverlay_.get() || overlayDisabled_) return true;
  // Beside the keyboard the tap begins, so that it can slide the keyboard out.
  if (giftHost_ && giftHost_->isKeyboardVisible()) return true;
  const auto frame = overlayView_->frame();
  if (overlayView_->alpha() > 0) {
    if (!frame.contains(point)) return false;
    // The point is converted because the overlay judges it in its own coordinates. A tap on a
    // control does not begin the gesture, so pressing a button never toggles the controls as well.
    return overlayView_->isNonActivePoint(overlayView_->convertPointFrom(point, view().get()));
  }
  // While the controls are hidden the places of the buttons count as picture too, so a tap
  // anywhere on the overlay's frame brings them back.
  return frame.contains(point);
}

platform::ui::View* KWTVStreamViewController::viewForSuccessHUDForShareVC(platform::ui::ViewController&) {
  // In full screen the message belongs over the stream's own controls; otherwise it goes over the
  // front controller the delegate names, and null means there is no place for it.
  if (isFullScreen_ && overlayView_) return overlayView_.get();
  auto d = delegate();
  auto* front = d ? d->streamVCFrontMostPresentedViewController(*this) : nullptr;
  return front ? front->view().get() : nullptr;
}

}  // namespace tolvan
