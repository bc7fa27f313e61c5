#include "media/player/KWVideoPlayer.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/media/HLSPlayer.h"
#include "platform/ui/ImageView.h"

namespace tolvan {

namespace {
platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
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
  if (positionTimer_) positionTimer_->invalidate();
  if (player_) player_->setCallbacks({});
}

void KWVideoPlayer::updateWithVideo(const std::optional<platform::URL>& video,
                                    const std::optional<platform::URL>& videoDownloadURL, double startTime,
                                    double endTime) {
  startTime_ = std::max(0.0, startTime);
  endTime_ = endTime;
  const auto& url = video ? video : videoDownloadURL;
  if (!player_) {
    player_ = platform::media::HLSPlayer::create();
    observe();
  }
  player_->pause();
  player_->replaceCurrentItem(url ? url->absoluteString() : std::string());
  if (url && startTime_ > 0) player_->seek(startTime_, nullptr);
}

void KWVideoPlayer::observe() {
  auto weak = platform::weakSelf(this);
  platform::media::HLSPlayer::Callbacks callbacks;
  callbacks.frameChanged = [weak] {
    if (auto s = weak.lock()) s->pictureView_->setImage(s->player_->currentFrame());
  };
  callbacks.rateChanged = [weak] {
    auto s = weak.lock();
    if (!s || s->finishing_) return;
    auto d = s->delegate_.lock();
    if (!d) return;
    if (s->player_->rate() > 0)
      d->videoPlayerDidResumePlayback(*s);
    else
      d->videoPlayerDidPausePlayback(*s);
  };
  callbacks.playedToEnd = [weak] {
    if (auto s = weak.lock()) s->finish();
  };
  player_->setCallbacks(std::move(callbacks));
  positionTimer_ = platform::Timer::scheduledWeak<KWVideoPlayer>(
      platform::sharedSelf(this), seconds(kPositionSeconds), true,
      [](KWVideoPlayer& v, platform::Timer&) { v.positionTick(); });
}

void KWVideoPlayer::positionTick() {
  if (!player_ || player_->rate() <= 0) return;
  const double position = player_->currentTime();
  if (auto d = delegate_.lock()) d->videoPlayerDidUpdatePlayingPosition(*this, position);
  if (endTime_ > startTime_ && position >= endTime_) finish();
}

void KWVideoPlayer::finish() {
  // The pause that ends playback is reported as the finish, not as a pause.
  finishing_ = true;
  player_->pause();
  player_->seek(startTime_, nullptr);
  finishing_ = false;
  if (auto d = delegate_.lock()) d->videoPlayerDidFinishPlayback(*this);
}

bool KWVideoPlayer::isPlaying() const {
  return player_ && player_->rate() > 0;
}

void KWVideoPlayer::play() {
  if (player_ && player_->hasItem()) player_->play();
}

void KWVideoPlayer::pause() {
  if (player_) player_->pause();
}

void KWVideoPlayer::layoutSubviews() {
  View::layoutSubviews();
  pictureView_->setFrame(bounds());
}

}  // namespace tolvan
