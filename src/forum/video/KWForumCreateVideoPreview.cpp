/*
 * Wraps a video player in a clipped container and keeps a play sign over it in step with the
 * player's callbacks. It is built in two stages: the constructor makes the container and the sign,
 * then setUp() adds the player, which takes the finished view as its delegate. A tap only starts
 * or pauses the player; the sign changes when the player reports back.
 */
#include "forum/video/KWForumCreateVideoPreview.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace tolvan {

std::shared_ptr<KWForumCreateVideoPreview> KWForumCreateVideoPreview::initWithFrame(
    const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWForumCreateVideoPreview>();
  view->setFrame(frame);
  // Has to follow make_shared: setUp() asks for a shared_ptr to the view, which does not exist
  // while the constructor runs.
  view->setUp();
  return view;
}

KWForumCreateVideoPreview::KWForumCreateVideoPreview()
    : editContainer_(std::make_shared<platform::ui::View>()),
      playOverlay_(std::make_shared<platform::ui::ImageView>()) {
  editContainer_->layer()->setCornerRadius(3);
  editContainer_->layer()->setBorderWidth(1);
  editContainer_->layer()->setBorderColor(platform::ui::Color::fromRGBHex(0x0d8eff));
  editContainer_->setClipsToBounds(true);
  addSubview(editContainer_);
  playOverlay_->setImage(platform::ui::ImageAssets::shared().named("previewvideo_nav_ic_playbtn"));
  // Lets touches on the sign through to the player below, which carries the tap recognizer.
  playOverlay_->setUserInteractionEnabled(false);
}

void KWForumCreateVideoPreview::setUp() {
  auto self = platform::sharedSelf(this);
  videoPlayer_ = std::make_shared<KWVideoPlayer>(std::static_pointer_cast<KWVideoPlayerDelegate>(self));
  videoPlayer_->setAccessibilityIdentifier("KWForumCreateVideoPreview.player");
  editContainer_->addSubview(videoPlayer_);
  editContainer_->addSubview(playOverlay_);
  // The view owns the player and the player holds the recognizer, so a strong capture here would
  // be a cycle that keeps the view alive.
  std::weak_ptr<KWForumCreateVideoPreview> weak = self;
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (g.state() != platform::ui::GestureRecognizer::Recognized) return;
    if (auto s = weak.lock()) s->tappedVideoPlayer();
  });
  videoPlayer_->addGestureRecognizer(tap);
}

void KWForumCreateVideoPreview::updateWithVideoTrimResult(const std::optional<KWVideoTrimResult>& result) {
  result_ = result;
  if (result)
    videoPlayer_->updateWithVideo(result->video, result->downloadVideoURL, result->startTime,
                                  result->endTime);
  else
    videoPlayer_->updateWithVideo(std::nullopt, std::nullopt, 0, std::nullopt);
  // A new or cleared clip starts with the sign showing; it goes away once the player reports a
  // resume.
  playOverlay_->setHidden(false);
}

void KWForumCreateVideoPreview::tappedVideoPlayer() {
  if (videoPlayer_->isPlaying())
    videoPlayer_->pause();
  else
    videoPlayer_->play();
}

void KWForumCreateVideoPreview::videoPlayerDidFinishPlayback(KWVideoPlayer&) {
  playOverlay_->setHidden(false);
}

void KWForumCreateVideoPreview::videoPlayerDidPausePlayback(KWVideoPlayer&) {
  playOverlay_->setHidden(false);
}

void KWForumCreateVideoPreview::videoPlayerDidResumePlayback(KWVideoPlayer&) {
  playOverlay_->setHidden(true);
}

void KWForumCreateVideoPreview::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  editContainer_->setFrame(b);
  // A view made by the bare constructor has no player until setUp() has run.
  if (!videoPlayer_) return;
  // A 300 × 150 box gives a 294 × 144 player; a side shorter than 6 gives 0 and not a negative
  // length.
  videoPlayer_->setFrame({{3, 3}, {std::max(0.0, b.size.width - 6), std::max(0.0, b.size.height - 6)}});
  auto icon = playOverlay_->image();
  const auto size = icon ? icon->size() : platform::ui::Size{};
  const auto c = videoPlayer_->frame().center();
  playOverlay_->setFrame({{c.x - size.width / 2, c.y - size.height / 2}, size});
}

}  // namespace tolvan
