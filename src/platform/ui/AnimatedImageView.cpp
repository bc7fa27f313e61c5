/*
 * Plays an animated picture by a chain of one-shot timers: play() arms one for the current frame's
 * delay, and advance() shows the next frame and calls play() again. Entering a window starts the
 * chain and leaving it cancels the timer. The frame index and loop count survive a pause, so play
 * resumes there with that frame's whole delay.
 */
#include "platform/ui/AnimatedImageView.h"

#include <chrono>

#include "platform/foundation/Timer.h"
#include "platform/ui/AnimatedImage.h"
#include "platform/ui/Image.h"

namespace platform::ui {

AnimatedImageView::~AnimatedImageView() {
  pause();
}

void AnimatedImageView::setImage(std::shared_ptr<Image> image) {
  auto animated = image ? image->animatedImage() : nullptr;
  // Setting a picture with the same animation again leaves the frame, the loop count and the
  // running timer alone.
  if (animated && animated == animated_) return;
  pause();
  animated_ = std::move(animated);
  frame_ = 0;
  loopsPlayed_ = 0;
  ended_ = false;
  if (!animated_) {
    ImageView::setImage(std::move(image));
    return;
  }
  // Read before `image` is moved away; showFrame() gives each later frame this scale.
  scale_ = image->scale();
  ImageView::setImage(std::move(image));
  play();
}

bool AnimatedImageView::isPlaying() const {
  return frameTimer_ && frameTimer_->isValid();
}

void AnimatedImageView::didMoveToWindow() {
  ImageView::didMoveToWindow();
  if (window())
    play();
  else
    pause();
}

void AnimatedImageView::play() {
  if (!animated_ || ended_ || !window() || isPlaying()) return;
  const auto delay =
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(animated_->frameDelay(frame_)));
  // At least one tick, even for a zero delay.
  frameTimer_ =
      Timer::scheduledWeak<View>(shared(), std::max(delay, Duration(1)), false,
                                 [](View& self, Timer&) { static_cast<AnimatedImageView&>(self).advance(); });
}

void AnimatedImageView::pause() {
  if (frameTimer_) frameTimer_->invalidate();
  frameTimer_.reset();
}

void AnimatedImageView::showFrame(size_t index) {
  frame_ = index;
  auto image = animated_->frameAt(index);
  if (image) ImageView::setImage(image->withScale(scale_));
}

void AnimatedImageView::advance() {
  // Dropped first, so that isPlaying() is false when play() asks it below.
  frameTimer_.reset();
  if (!animated_) return;
  size_t next = frame_ + 1;
  if (next >= animated_->frameCount()) {
    ++loopsPlayed_;
    // The last frame stays once the picture has played as often as it says.
    if (animated_->loopCount() > 0 && loopsPlayed_ >= animated_->loopCount()) {
      ended_ = true;
      return;
    }
    next = 0;
  }
  showFrame(next);
  play();
}

}  // namespace platform::ui
