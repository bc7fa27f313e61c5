/*
 * Drives an HLS player for one item at a time and turns its callbacks and a repeating timer into
 * delegate calls. updateWithVideo tears the old item down, opens the new one and asks for the seek
 * to the start; play, pause and the trimming setters then act on that item. Callbacks, seek
 * completions and ticks carry the generation they were made under and do nothing once generation_
 * has moved on. Playback finishes either on a tick at or past the end time or at the item's own
 * end, and both pause before reporting it.
 */
#include "media/player/KWVideoPlayer.h"

#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/media/HLSPlayer.h"
#include "platform/media/MediaFetcher.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

namespace {

platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

// Any time is before an end that is not set.
bool before(double t, const std::optional<double>& end) {
  return !end || t < *end;
}

}  // namespace

KWVideoPlayer::KWVideoPlayer(std::weak_ptr<KWVideoPlayerDelegate> delegate)
    : delegate_(std::move(delegate)), pictureView_(std::make_shared<platform::ui::ImageView>()) {
  pictureView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  pictureView_->setUserInteractionEnabled(false);
  addSubview(pictureView_);
  setBackgroundColor(platform::ui::Color::black());
  setClipsToBounds(true);
}

KWVideoPlayer::~KWVideoPlayer() {
  tearDown();
}

void KWVideoPlayer::tearDown() {
  // Raised first, so whatever the old item still delivers no longer matches: a callback made under
  // 1 finds 2 and returns.
  ++generation_;
  removeTimeObserver();
  if (player_) {
    player_->setCallbacks({});
    player_->pause();
  }
  player_.reset();
  pictureView_->setImage(nullptr);
}

void KWVideoPlayer::removeTimeObserver() {
  if (timeUpdateObserver_) timeUpdateObserver_->invalidate();
  timeUpdateObserver_.reset();
}

void KWVideoPlayer::updateWithVideo(const std::optional<platform::media::VideoAsset>& video,
                                    const std::optional<platform::URL>& videoDownloadURL, double startTime,
                                    std::optional<double> endTime) {
  // When nothing gets opened below, goToTime isn't reached, so a seek left waiting by the old item
  // would stay in seekToTime_.
  seekToTime_.reset();
  tearDown();
  isPlaying_ = false;
  startTime_ = std::max(0.0, startTime);
  endTime_ = endTime;
  quarterTurn_ = false;
  std::string url;
  if (video && video->isPlayable() && !video->url().empty()) {
    url = video->url();
    quarterTurn_ = video->videoTracks().front().preferredTransform.isQuarterTurn();
  } else if (videoDownloadURL) {
    url = videoDownloadURL->absoluteString();
    startTime_ = 0;
    endTime_.reset();
  }
  // Only what the app may read: its own files, or an http(s) address.
  if (url.empty() || (!platform::media::localMediaPath(url) && !platform::media::isHTTPURL(url))) return;
  player_ = platform::media::HLSPlayer::create();
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  platform::media::HLSPlayer::Callbacks callbacks;
  callbacks.frameChanged = [weak, generation] {
    auto s = weak.lock();
    if (s && s->generation_ == generation) s->pictureView_->setImage(s->player_->currentFrame());
  };
  // Carries out the seek that goToTime stored while the item was loading; goToTime clears
  // seekToTime_, so later status changes don't repeat it.
  callbacks.statusChanged = [weak, generation] {
    auto s = weak.lock();
    if (!s || s->generation_ != generation || !s->isReady() || !s->seekToTime_) return;
    s->goToTime(*s->seekToTime_);
  };
  callbacks.playedToEnd = [weak, generation] {
    auto s = weak.lock();
    if (s && s->generation_ == generation) s->itemDidFinishPlaying();
  };
  player_->setCallbacks(std::move(callbacks));
  player_->replaceCurrentItem(url);
  goToTime(startTime_);
  setNeedsLayout();
}

bool KWVideoPlayer::isReady() const {
  return player_ && player_->status() == platform::media::PlayerItemStatus::ReadyToPlay;
}

void KWVideoPlayer::goToTime(double t) {
  if (!player_) return;
  if (!isReady()) {
    seekToTime_ = t;
    return;
  }
  seekToTime_.reset();
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  player_->seek(t, [weak, generation, t](bool finished) {
    auto s = weak.lock();
    if (!s || s->generation_ != generation || !finished) return;  // a replaced item's seek
    if (auto d = s->delegate_.lock()) d->videoPlayerDidUpdatePlayingPosition(*s, t);
  });
}

void KWVideoPlayer::play() {
  if (isPlaying_ || !player_) return;
  // finishedPlaying_ is checked as well because without an end time before() is true for any
  // position, and an item that ran to its own end would not restart.
  if (!before(player_->currentTime(), endTime_) || finishedPlaying_) {
    finishedPlaying_ = false;
    goToTime(startTime_);
  }
  startPlaying();
}

void KWVideoPlayer::startPlaying() {
  removeTimeObserver();
  timeUpdateObserver_ = platform::Timer::scheduledWeak<KWVideoPlayer>(
      platform::sharedSelf(this), seconds(kPositionSeconds), true,
      [generation = generation_](KWVideoPlayer& v, platform::Timer&) {
        if (v.generation_ == generation && v.player_) v.playerDidUpdatePosition(v.player_->currentTime());
      });
  player_->play();
  isPlaying_ = true;
  if (auto d = delegate_.lock()) d->videoPlayerDidResumePlayback(*this);
}

void KWVideoPlayer::playFromBegining() {
  // The seek also matters while playing, when play() returns at once and only the position moves
  // back.
  goToTime(startTime_);
  play();
}

void KWVideoPlayer::pause() {
  if (!isPlaying_) return;
  if (player_) player_->pause();
  removeTimeObserver();
  isPlaying_ = false;
  if (auto d = delegate_.lock()) d->videoPlayerDidPausePlayback(*this);
}

void KWVideoPlayer::playerDidUpdatePosition(double position) {
  // Ticks come every 0.1 s, so the end can be overshot: with an end of 2, a tick at 2.04 pauses,
  // seeks back to 2 and reports the finish, and 2.04 itself isn't passed to the delegate.
  if (endTime_ && position >= *endTime_) {
    pause();
    goToTime(*endTime_);  // parks at the end
    finishedPlaying_ = true;
    if (auto d = delegate_.lock()) d->videoPlayerDidFinishPlayback(*this);
    return;
  }
  if (auto d = delegate_.lock()) d->videoPlayerDidUpdatePlayingPosition(*this, position);
}

void KWVideoPlayer::itemDidFinishPlaying() {
  // Set before pause(), so a delegate told of the pause already sees the playback as finished.
  finishedPlaying_ = true;
  pause();
  if (auto d = delegate_.lock()) d->videoPlayerDidFinishPlayback(*this);
}

void KWVideoPlayer::updateStartTimeTo(double start) {
  pause();
  startTime_ = start;
  goToTime(startTime_);
  finishedPlaying_ = false;
}

void KWVideoPlayer::updateEndTimeTo(double end) {
  pause();
  endTime_ = end;
  goToTime(startTime_);
  finishedPlaying_ = false;
}

void KWVideoPlayer::updateStartTimeToEndTime(double start, double end) {
  // Pausing first stops the ticks, so no position from the old stretch is compared with the new
  // limits. Clearing the flag at the end lets the next play() go on from a position before the end
  // instead of jumping to the start.
  pause();
  startTime_ = start;
  endTime_ = end;
  goToTime(startTime_);
  finishedPlaying_ = false;
}

void KWVideoPlayer::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  if (!quarterTurn_) {
    pictureView_->setTransform(platform::ui::AffineTransform{});
    pictureView_->setFrame(b);
    return;
  }
  // The stored picture is wide; shown a quarter turn clockwise it fills the view upright.
  pictureView_->setTransform(platform::ui::AffineTransform{});
  // Width and height are swapped because the turn swaps them back: a 90 by 160 view gives a 160 by
  // 90 picture, which covers 90 by 160 once rotated about the shared centre.
  pictureView_->setBounds({0, 0, b.height(), b.width()});
  pictureView_->setCenter({b.midX(), b.midY()});
  pictureView_->setTransform(platform::ui::AffineTransform::rotation(M_PI / 2));
}

}  // namespace tolvan
