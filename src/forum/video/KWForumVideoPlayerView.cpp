/*
 * Turns one video URL at a time into playback, and feeds what the player reports back into the
 * views above it. A URL comes from the resolver, from updateWithStreams or from a stream choice;
 * each path ends in setHlsURL, which checks it and has setUpPlayer open it. From there the
 * player's callbacks and a repeating timer drive state_, the pictures and the overlay's times. In
 * the other direction the overlay's signals become play, pause, seek and stream changes. The
 * signals can be wired only once a shared_ptr owns the view, so construction takes two steps.
 */
#include "forum/video/KWForumVideoPlayerView.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include <cmath>

#include "forum/video/KWForumVideoOverlayView.h"
#include "live/player/KWTVStreamLoadingView.h"
#include "media/model/KWPlayerUtils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/MediaFetcher.h"
#include "platform/ui/ApplicationActivity.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeLive.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::media::HLSPlayer;
using platform::media::PlayerItemStatus;

namespace {

platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

// The player's times as media times: a length the stream does not have
// (a live stream) is indefinite.
MediaTime durationOf(const HLSPlayer& player) {
  const auto d = player.duration();
  return d ? MediaTime::seconds(*d) : MediaTime::indefinite();
}

bool playableURL(const std::string& url) {
  return platform::media::isHTTPURL(url) || platform::media::localMediaPath(url).has_value();
}

}  // namespace

// The constructor cannot call setUpSignals itself: sharedSelf needs an owning shared_ptr, which
// exists only after make_shared returns. A view built through the constructor alone has no tap
// recognizer, no resolver subscription and no overlay wiring.
std::shared_ptr<KWForumVideoPlayerView> KWForumVideoPlayerView::initWithForumVideo(
    std::optional<KWForumVideo> video, bool showChooseResolution, URLResolver resolver) {
  auto view = std::make_shared<KWForumVideoPlayerView>(std::move(video), showChooseResolution);
  view->setUpSignals(std::move(resolver));
  return view;
}

KWForumVideoPlayerView::KWForumVideoPlayerView(std::optional<KWForumVideo> video, bool showChooseResolution)
    : video_(std::move(video)),
      loadingView_(std::make_shared<KWTVStreamLoadingView>()),
      overlayView_(KWForumVideoOverlayView::initWithFrame({}, showChooseResolution)) {
  // Alpha doubles as the shown/hidden flag: didToggleOverlay and the tap filter both read it, so 0
  // makes the first tap show the overlay.
  overlayView_->setAlpha(0);
  addSubview(overlayView_);
  addSubview(loadingView_);
  setBackgroundColor(kwAppThemeOf(this)->live()->playerBgColor());
  setClipsToBounds(true);
  // The loading view was added last and would otherwise cover the overlay's controls.
  bringSubviewToFront(overlayView_.get());
}

// player() hands out shared ownership, so the player may outlive this view; it is therefore
// detached and paused here. The callbacks go first, so that the pause reports nothing back.
// Completing the subjects tells subscribers that no more events will come.
KWForumVideoPlayerView::~KWForumVideoPlayerView() {
  cancelOverlayTimer();
  if (playerTimeObserver_) playerTimeObserver_->invalidate();
  if (player_) {
    player_->setCallbacks({});
    player_->pause();
  }
  requireRelayout_.sendCompleted();
  didTapBack_.sendCompleted();
  didTapFullScreen_.sendCompleted();
}

void KWForumVideoPlayerView::setUpSignals(URLResolver resolver) {
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWForumVideoPlayerView> weak = self;
  platform::ui::observeApplicationActivity(lifetime_, weak,
                                           &KWForumVideoPlayerView::applicationDidBecomeActive,
                                           &KWForumVideoPlayerView::applicationWillResignActive);
  tapToToggleOverlay_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  tapToToggleOverlay_->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto s = weak.lock()) s->didToggleOverlay();
  });
  tapToToggleOverlay_->setDelegate(std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self));
  addGestureRecognizer(tapToToggleOverlay_);

  // Set before the resolver is subscribed: a resolver that answers at once may already move the
  // state to Failed, and a later Loading would overwrite that.
  setState(KWForumVideoPlayerStateLoading);
  if (video_ && resolver) {
    lifetime_.add(resolver(*video_).take(1).subscribe(
        [weak](const std::string& url) {
          if (auto s = weak.lock()) s->setHlsURL(url);
        },
        [weak](const platform::Error&) {
          if (auto s = weak.lock()) s->setState(KWForumVideoPlayerStateFailed);
        }));
  } else if (video_) {
    // A video without a resolver can never get a URL. With no video at all the state stays Loading
    // until updateWithStreams delivers a stream.
    setState(KWForumVideoPlayerStateFailed);
  }
  using platform::ui::Control;
  lifetime_.add(overlayView_->backBtn()->addAction(platform::ui::ControlEventTouchUpInside, [weak](Control&) {
    if (auto s = weak.lock()) s->didTapBack_.sendNext(rx::Unit());
  }));
  lifetime_.add(
      overlayView_->fullScreenBtn()->addAction(platform::ui::ControlEventTouchUpInside, [weak](Control&) {
        if (auto s = weak.lock()) s->didTapFullScreen_.sendNext(rx::Unit());
      }));
  lifetime_.add(overlayView_->didTogglePlayPause().subscribeNext([weak](const rx::Unit&) {
    if (auto s = weak.lock()) s->togglePlayPause();
  }));
  lifetime_.add(overlayView_->didPanSlider().subscribeNext([weak](const double& value) {
    // Handled on a later turn of the main loop, after the pan's own work.
    platform::RunLoop::main().post([weak, value] {
      if (auto s = weak.lock()) s->seekToSliderValue(value);
    });
  }));
  lifetime_.add(overlayView_->didChooseStream().subscribeNext([weak](const KWTVChannelStreamInfo& stream) {
    if (auto s = weak.lock()) s->chooseStream(stream);
  }));
  // Closing the chooser starts a full new hide interval instead of resuming the remainder of the
  // old one.
  overlayView_->setDidShowChooseResolution([weak](bool willShow) {
    auto s = weak.lock();
    if (!s) return;
    if (willShow)
      s->cancelOverlayTimer();
    else
      s->scheduleOverlayToDisappear();
  });
}

// --- URL and player -------------------------------------------------------------------

void KWForumVideoPlayerView::setHlsURL(const std::optional<std::string>& url) {
  // An equal URL is ignored, so repeated updates with the same stream do not restart playback.
  // This also holds for a URL that failed: it is opened again only after another value, or none,
  // was set in between.
  if (url == hlsURL_) return;
  hlsURL_ = url;
  if (!url) return;
  if (!playableURL(*url)) {
    // Neither the web nor the app's own files: nothing is opened.
    setState(KWForumVideoPlayerStateFailed);
    return;
  }
  setUpPlayer();
}

// Needs hlsURL_ to be set, since it is dereferenced on both paths. The first call builds the
// player, its picture view and its callbacks; later calls only swap the item and leave all of
// these in place.
void KWForumVideoPlayerView::setUpPlayer() {
  // No real track has this height, so the first video track of the new item is reported to the
  // overlay even if it is as high as the previous one.
  currentVideoTrackHeight_ = -1;
  if (player_) {
    player_->replaceCurrentItem(*hlsURL_);
    return;
  }
  if (playerLayer_) playerLayer_->removeFromSuperview();
  if (playerTimeObserver_) playerTimeObserver_->invalidate();
  playerTimeObserver_.reset();
  player_ = HLSPlayer::create();
  playerLayer_ = std::make_shared<platform::ui::ImageView>();
  playerLayer_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  playerLayer_->setUserInteractionEnabled(false);
  insertSubview(playerLayer_, 0);
  bringSubviewToFront(loadingView_.get());
  bringSubviewToFront(overlayView_.get());
  // The callbacks are in place before the item is set, so its first status and track changes are
  // not missed.
  setUpPlayerSignals();
  player_->replaceCurrentItem(*hlsURL_);
  setNeedsLayout();
  layoutIfNeeded();
  // The flag is read only here, when the player is first built. Setting it later does not stop a
  // running player; with it set, startStream has to begin playback.
  if (!stopAutoLoad_) player_->play();
}

// The player keeps these callbacks and the view keeps the player, so a strong capture would be a
// cycle that keeps both alive.
void KWForumVideoPlayerView::setUpPlayerSignals() {
  auto weak = platform::weakSelf(this);
  HLSPlayer::Callbacks callbacks;
  callbacks.statusChanged = [weak] {
    if (auto s = weak.lock()) s->itemStatusChanged();
  };
  // Ended never comes from the rate; didFinishPlayback sets it, and the next rate change replaces
  // it with Playing or Paused.
  callbacks.rateChanged = [weak] {
    if (auto s = weak.lock())
      s->overlayView_->setState(s->player_->rate() > 0 ? KWForumVideoOverlayStatePlaying
                                                       : KWForumVideoOverlayStatePaused);
  };
  callbacks.tracksChanged = [weak] {
    if (auto s = weak.lock()) s->tracksChanged();
  };
  callbacks.frameChanged = [weak] {
    if (auto s = weak.lock()) s->playerLayer_->setImage(s->player_->currentFrame());
  };
  callbacks.playedToEnd = [weak] {
    if (auto s = weak.lock()) s->didFinishPlayback();
  };
  player_->setCallbacks(std::move(callbacks));
  needsRelayout_ = true;
  // The current values at once, as the observers deliver them.
  overlayView_->setState(player_->rate() > 0 ? KWForumVideoOverlayStatePlaying
                                             : KWForumVideoOverlayStatePaused);
}

void KWForumVideoPlayerView::itemStatusChanged() {
  switch (player_->status()) {
    case PlayerItemStatus::Unknown:
      setState(KWForumVideoPlayerStateLoading);
      return;
    case PlayerItemStatus::Failed:
      setState(KWForumVideoPlayerStateFailed);
      return;
    case PlayerItemStatus::ReadyToPlay:
      break;
  }
  setState(KWForumVideoPlayerStateReady);
  const MediaTime duration = durationOf(*player_);
  overlayView_->setDuration(duration);
  // The timer samples the player, not a particular item, so one timer serves later items too.
  // After an item that is not seekable there is none, and the next ready item is checked afresh: a
  // recorded stream following a live one still gets its seek bar.
  if (playerTimeObserver_) return;
  overlayView_->setIsSeekable(player_->seekable());
  if (!player_->seekable()) return;
  auto self = platform::sharedSelf(this);
  playerTimeObserver_ = platform::Timer::scheduledWeak<KWForumVideoPlayerView>(
      self, seconds(kTimeSampleSeconds), true, [](KWForumVideoPlayerView& v, platform::Timer&) {
        if (v.player_ && v.player_->hasItem())
          v.overlayView_->setCurrentTime(MediaTime::seconds(v.player_->currentTime()));
      });
}

void KWForumVideoPlayerView::tracksChanged() {
  auto track = KWPlayerUtils::findVideoAssetTrack(player_->tracks());
  if (!track) return;
  // Until a video track is known, requiredHeightForWidth answers with its fallback ratio, so the
  // container has to ask again now.
  if (needsRelayout_) requireRelayout_.sendNext(rx::Unit());
  const auto height = static_cast<int64_t>(track->naturalSize.height);
  if (height != currentVideoTrackHeight_) {
    currentVideoTrackHeight_ = height;
    overlayView_->updateAutoResolution(height);
  }
}

void KWForumVideoPlayerView::didFinishPlayback() {
  overlayView_->setState(KWForumVideoOverlayStateEnded);
  // The toggle would hide an overlay that is already showing, hence the check. Bringing it up this
  // way also starts the hide timer.
  if (overlayView_->alpha() <= 0) didToggleOverlay();
}

void KWForumVideoPlayerView::setState(uint32_t state) {
  state_ = state;
  switch (state) {
    case KWForumVideoPlayerStateLoading:
      loadingView_->setHidden(false);
      if (playerLayer_) playerLayer_->setHidden(false);
      break;
    case KWForumVideoPlayerStateReady:
      loadingView_->setHidden(true);
      if (playerLayer_) playerLayer_->setHidden(false);
      break;
    // Failed changes no visibility: if the URL never resolved, the loading view stays on screen.
    default:
      break;
  }
}

// --- controls -------------------------------------------------------------------------

void KWForumVideoPlayerView::togglePlayPause() {
  if (!player_) return;
  // The overlay's state decides, not the player's rate, because a rate of 0 cannot tell a finished
  // video from a paused one. Only the finished one goes back to 0 first.
  switch (overlayView_->state()) {
    case KWForumVideoOverlayStateEnded:
      player_->seek(0, nullptr);
      player_->play();
      break;
    case KWForumVideoOverlayStatePaused:
      player_->play();
      break;
    default:
      player_->pause();
      break;
  }
}

// The value is a fraction of the length: 0.5 of a 3600 s video seeks to 1800 s. Player and item
// are checked here because the call arrives on a later turn of the main loop. A live stream has no
// length and is left alone.
void KWForumVideoPlayerView::seekToSliderValue(double value) {
  if (!player_ || !player_->hasItem()) return;
  const auto duration = player_->duration();
  if (!duration || !std::isfinite(value)) return;
  const double target = *duration * value;
  // Comes before the seek, so that a completion that runs at once still leaves Ready as the last
  // state.
  setState(KWForumVideoPlayerStateLoading);
  auto weak = platform::weakSelf(this);
  player_->seek(target, [weak](bool finished) {
    auto s = weak.lock();
    // An overtaken seek leaves the state to the one that overtook it.
    if (!s || !finished) return;
    s->setState(KWForumVideoPlayerStateReady);
    s->requireRelayout_.sendNext(rx::Unit());
    if (s->player_) s->player_->play();
  });
}

void KWForumVideoPlayerView::chooseStream(const KWTVChannelStreamInfo& stream) {
  overlayView_->setSelectedStream(stream);
  // The position has to be read before setHlsURL swaps the item. A failed item contributes none,
  // so the new stream then starts without a seek.
  std::optional<double> position;
  if (player_ && player_->hasItem() && player_->status() != PlayerItemStatus::Failed)
    position = player_->currentTime();
  setHlsURL(stream.url ? std::optional(stream.url->absoluteString()) : std::nullopt);
  if (position && player_) player_->seek(*position, nullptr);
}

void KWForumVideoPlayerView::updateWithStreams(const std::vector<KWTVChannelStreamInfo>& streams,
                                               const std::optional<KWTVChannelStreamInfo>& chosen) {
  // Unlike chooseStream, this carries no position over to the new stream.
  setHlsURL(chosen && chosen->url ? std::optional(chosen->url->absoluteString()) : std::nullopt);
  overlayView_->updateWithStreams(streams, chosen);
}

void KWForumVideoPlayerView::startStream() {
  if (player_) player_->play();
}

void KWForumVideoPlayerView::pauseStream() {
  if (player_) player_->pause();
}

bool KWForumVideoPlayerView::isPlaying() const {
  return player_ && player_->rate() > 0;
}

// With 1280 × 720 pictures a width of 320 gives 320 / 1280 * 720 = 180; without a track it gives
// 320 / 1.6 = 200. A zero natural width makes the division infinite or NaN, which the isfinite
// test turns into the fallback.
double KWForumVideoPlayerView::requiredHeightForWidth(double width) {
  const double fallback = width / 1.6;
  auto track =
      player_ && player_->hasItem() ? KWPlayerUtils::findVideoAssetTrack(player_->tracks()) : std::nullopt;
  if (!track) return fallback;
  // The decoder's pictures are upright: the natural size is the shown size.
  const auto natural = track->naturalSize;
  const double height = width / natural.width * natural.height;
  return std::isfinite(height) && height > 0 ? height : fallback;
}

// --- overlay --------------------------------------------------------------------------

void KWForumVideoPlayerView::setOverlayDisabled(bool disabled) {
  overlayDisabled_ = disabled;
  // Hides without animation. Enabling again does not bring the overlay back; the next tap does. A
  // hide timer still running finds alpha 0 and changes nothing.
  if (disabled) overlayView_->setAlpha(0);
}

void KWForumVideoPlayerView::didToggleOverlay() {
  if (overlayDisabled_) return;
  // The animation block may run after the view is gone, so it holds the overlay only weakly.
  std::weak_ptr<KWForumVideoOverlayView> overlay = overlayView_;
  if (overlayView_->alpha() <= 0) {
    View::animate(0.3, [overlay] {
      if (auto o = overlay.lock()) o->setAlpha(1);
    });
    scheduleOverlayToDisappear();
  } else {
    View::animate(0.3, [overlay] {
      if (auto o = overlay.lock()) o->setAlpha(0);
    });
  }
}

void KWForumVideoPlayerView::scheduleOverlayToDisappear() {
  // Keeps at most one timer alive; an older one left running would hide the overlay too early.
  cancelOverlayTimer();
  auto self = platform::sharedSelf(this);
  showHideOverlayTimer_ = platform::Timer::scheduledWeak<KWForumVideoPlayerView>(
      self, seconds(kOverlayHideSeconds), false, [](KWForumVideoPlayerView& v, platform::Timer&) {
        v.showHideOverlayTimer_.reset();
        // A tap may have hidden the overlay without cancelling the timer; toggling then would show
        // it again.
        if (v.overlayView_->alpha() > 0) v.didToggleOverlay();
      });
}

void KWForumVideoPlayerView::cancelOverlayTimer() {
  if (showHideOverlayTimer_) showHideOverlayTimer_->invalidate();
  showHideOverlayTimer_.reset();
}

bool KWForumVideoPlayerView::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // Other recognizers are not filtered here. A disabled overlay needs no filter either, as
  // didToggleOverlay returns early.
  if (&recognizer != tapToToggleOverlay_.get() || overlayDisabled_) return true;
  const auto p = recognizer.locationInView(this);
  const auto frame = overlayView_->frame();
  // While the overlay shows, only points free of controls toggle it; the point is first converted
  // to the overlay's coordinates. While it is hidden, any point in its frame counts, so a tap
  // where the play button would be only shows the overlay.
  if (overlayView_->alpha() > 0 && frame.contains(p))
    return overlayView_->isNonActivePoint(overlayView_->convertPointFrom(p, this));
  return overlayView_->alpha() <= 0 && frame.contains(p);
}

// --- application activity -------------------------------------------------------------

void KWForumVideoPlayerView::applicationDidBecomeActive() {
  // Only a video that leaving the app paused plays again; one the person
  // paused stays paused.
  if (!pausedByResignActive_) return;
  // Cleared before playing, so that one pause on leaving allows one resume.
  pausedByResignActive_ = false;
  if (player_ && player_->rate() == 0) player_->play();
}

// A second call in a row finds the rate at 0 and leaves the flag from the first one set, so the
// video still resumes.
void KWForumVideoPlayerView::applicationWillResignActive() {
  if (player_ && player_->rate() > 0) {
    player_->pause();
    pausedByResignActive_ = true;
  }
}

void KWForumVideoPlayerView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // There is no picture view before the first playable URL; setUpPlayer requests a layout once it
  // has made one.
  if (playerLayer_) playerLayer_->setFrame(b);
  loadingView_->setFrame(b);
  overlayView_->setFrame(b);
}

}  // namespace tolvan
