/*
 * Plays an HLS stream through an HLSPlayer and turns the player's callbacks into signals for a
 * screen. The view is built in two steps: the constructor makes the picture view, then setUp
 * creates the player, hooks its callbacks and starts the timers. Track changes, from the player or
 * from the repeating timer, meet in updateForVideoTracksChanges, which drives the size, relayout
 * and first-picture signals. isBuffering_, currentVideoSize_ and requireRelayout_ carry the state
 * between a URL change, the timers and that method.
 */
#include "live/player/KWHLSPlayerView.h"

#include "platform/foundation/WeakSelf.h"

#include <cmath>

#include "media/model/KWPlayerUtils.h"
#include "platform/media/HLSPlayer.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

using platform::media::HLSPlayer;
using platform::media::PlayerItemStatus;
using platform::ui::Size;

namespace {
std::chrono::nanoseconds seconds(double s) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(s));
}
}  // namespace

std::shared_ptr<KWHLSPlayerView> KWHLSPlayerView::initWithStreamingURL(const std::string& url,
                                                                       uint32_t streamType) {
  if (url.empty() || streamType != KWStreamTypeHLS) return nullptr;
  auto view = std::make_shared<KWHLSPlayerView>();
  // Kept out of the constructor because it takes shared and weak handles to the view, which need
  // an owning shared_ptr to exist first.
  view->setUp(url);
  return view;
}

KWHLSPlayerView::KWHLSPlayerView() {
  pictureView_ = std::make_shared<platform::ui::ImageView>();
  pictureView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  addSubview(pictureView_);
}

KWHLSPlayerView::~KWHLSPlayerView() {
  if (trackCheck_) trackCheck_->invalidate();
  // player() hands out shared ownership, so the player can outlive the view and must not keep its
  // callbacks.
  if (player_) player_->setCallbacks({});
  requireLayoutUpdate_.sendCompleted();
  isPlaying_.sendCompleted();
  videoSizeChanged_.sendCompleted();
  statusSubject_.sendCompleted();
  didPlayToEnd_.sendCompleted();
  if (hasFirstFrame_) hasFirstFrame_->sendCompleted();
}

void KWHLSPlayerView::setUp(const std::string& url) {
  isBuffering_ = true;
  currentVideoSize_ = {};
  player_ = HLSPlayer::create();
  observePlayer();
  player_->replaceCurrentItem(url);
  // Written directly, without a signal; a status reported while the item was being set is
  // overwritten, so the view starts as idle.
  status_ = KWPlayerStatusIdle;
  requirePauseBtn_ = true;
  // Armed here and not on a URL change, so the first picture is signalled once per view.
  hasFirstFrame_.emplace();
  auto self = platform::sharedSelf(this);
  trackCheck_ = platform::Timer::scheduledWeak<KWHLSPlayerView>(
      self, std::chrono::seconds(1), true,
      [](KWHLSPlayerView& v, platform::Timer&) { v.updateForVideoTracksChanges(); });
  scheduleBufferingTimeout();
}

// The view owns the player and the player holds these callbacks, so strong handles would form a
// cycle and the view would never be destroyed.
void KWHLSPlayerView::observePlayer() {
  auto weak = platform::weakSelf(this);
  HLSPlayer::Callbacks callbacks;
  callbacks.statusChanged = [weak] {
    if (auto v = weak.lock()) v->itemStatusChanged();
  };
  callbacks.rateChanged = [weak] {
    if (auto v = weak.lock()) v->isPlaying_.sendNext(v->player_->rate() > 0);
  };
  callbacks.tracksChanged = [weak] {
    if (auto v = weak.lock()) v->updateForVideoTracksChanges();
  };
  callbacks.frameChanged = [weak] {
    if (auto v = weak.lock()) v->pictureView_->setImage(v->player_->currentFrame());
  };
  callbacks.playedToEnd = [weak] {
    if (auto v = weak.lock()) v->didPlayToEnd_.sendNext(rx::Unit());
  };
  player_->setCallbacks(std::move(callbacks));
}

void KWHLSPlayerView::itemStatusChanged() {
  switch (player_->status()) {
    case PlayerItemStatus::Unknown:
      setStatus(KWPlayerStatusLoading);
      break;
    case PlayerItemStatus::ReadyToPlay:
      // Ready says nothing about running, so the rate decides: above 0 is playing, 0 is paused. A
      // rate change alone does not lead here, which is why startStream calls this method itself.
      setStatus(player_->rate() > 0 ? KWPlayerStatusPlaying : KWPlayerStatusPaused);
      break;
    case PlayerItemStatus::Failed:
      setStatus(KWPlayerStatusFailed);
      break;
  }
}

void KWHLSPlayerView::setStatus(int64_t status) {
  // Stored before sending, so a subscriber that reads status() sees the new value. Equal values
  // are sent again.
  status_ = status;
  statusSubject_.sendNext(status);
}

void KWHLSPlayerView::updateForVideoTracksChanges() {
  auto track = player_ ? KWPlayerUtils::findVideoAssetTrack(player_->tracks()) : std::nullopt;
  if (!track) return;
  const Size natural = track->naturalSize;
  // Makes the repeated check harmless: an unchanged size sends nothing.
  if (natural.width == currentVideoSize_.width && natural.height == currentVideoSize_.height) return;
  // The signal goes out while currentVideoSize_ still holds the old size. A handler that calls
  // requiredHeightForWidth gets the new shape all the same, because that method reads the track.
  if (requireRelayout_) {
    requireLayoutUpdate_.sendNext(rx::Unit());
    requireRelayout_ = false;
  }
  if (currentVideoSize_.width != 0) isBuffering_ = false;  // a second size ends the window early
  currentVideoSize_ = natural;
  // Example: after a load, 1280 x 720 arrives with a stored width of 0, so the window stays open
  // and a zero size is sent; then 1920 x 1080 finds width 1280, closes the window and is sent as
  // it is.
  videoSizeChanged_.sendNext(isBuffering_ ? Size{} : currentVideoSize_);
  if (hasFirstFrame_ && (natural.width != 0 || natural.height != 0)) {
    // Taken out of the member before sending, so a handler that comes back into this view finds it
    // empty and cannot fire it twice.
    auto subject = std::move(*hasFirstFrame_);
    hasFirstFrame_.reset();
    subject.sendNext(rx::Unit());
    subject.sendCompleted();
  }
}

void KWHLSPlayerView::scheduleBufferingTimeout() {
  auto self = platform::sharedSelf(this);
  // Not cancelled by a later window: an earlier timer may end a newer window.
  platform::Timer::scheduledWeak<KWHLSPlayerView>(self, seconds(kBufferingSeconds), false,
                                                  [](KWHLSPlayerView& v, platform::Timer&) {
                                                    v.isBuffering_ = false;
                                                    // Sent even if the window has already ended or no
                                                    // size has arrived, so listeners must accept a
                                                    // repeated or a zero size.
                                                    v.videoSizeChanged_.sendNext(v.currentVideoSize_);
                                                  });
}

std::optional<rx::Signal<rx::Unit>> KWHLSPlayerView::hasFirstFrame() const {
  if (!hasFirstFrame_) return std::nullopt;
  return hasFirstFrame_->signal();
}

bool KWHLSPlayerView::changeStreamingURL(const std::string& url, uint32_t streamType) {
  if (url.empty() || streamType != KWStreamTypeHLS) return false;
  isBuffering_ = true;
  // Back to zero so that the new stream's size counts as a change even when it equals the old one.
  currentVideoSize_ = {};
  requireRelayout_ = true;
  scheduleBufferingTimeout();
  player_->replaceCurrentItem(url);
  player_->play();
  return true;
}

void KWHLSPlayerView::startStream() {
  if (!player_) return;
  player_->play();
  // A ready item that was paused reports playing again: the status follows
  // what the player does (a paused status while playing would keep the
  // screen in its paused state).
  if (player_->status() == PlayerItemStatus::ReadyToPlay && status_ != KWPlayerStatusPlaying)
    itemStatusChanged();
}

void KWHLSPlayerView::restartStream() {
  if (!player_ || !player_->hasItem()) return;
  if (player_->seekable()) {
    // A finished stream waits at its end for a seek: back to the start on the open item.
    player_->seek(0, {});
  } else {
    // A copy: replacing the item clears the URL it is read from.
    player_->replaceCurrentItem(std::string(player_->currentURL()));
  }
  startStream();
}

void KWHLSPlayerView::pauseStream() {
  setStatus(KWPlayerStatusPaused);
  if (player_) player_->pause();
}

double KWHLSPlayerView::requiredHeightForWidth(double width) {
  const double fallback = width / 1.6;
  auto track =
      player_ && player_->hasItem() ? KWPlayerUtils::findVideoAssetTrack(player_->tracks()) : std::nullopt;
  if (!track) {
    // Asks for a layout update as soon as a real size replaces this guess.
    requireRelayout_ = true;
    return fallback;
  }
  // The natural size with the identity transform: the decoder's pictures are upright.
  const Size natural = track->naturalSize;
  // Example: width 320 with a 1280 x 720 track gives 180, while the fallback gives 200. A track
  // with zero width leads to infinity or NaN and so to the fallback.
  const double height = width / natural.width * natural.height;
  return std::isnan(height) || std::isinf(height) ? fallback : height;
}

void KWHLSPlayerView::layoutSubviews() {
  KWPlayerView::layoutSubviews();
  pictureView_->setFrame(bounds());
}

}  // namespace tolvan
