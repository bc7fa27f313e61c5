#pragma once
// An image view that plays an animated picture (a GIF's first frame with its
// AnimatedImage) with each frame's own delay on the platform clock, as often
// as the picture says, while the view is in a window; out of a window it
// keeps the frame it showed and goes on from there when it comes back. Any
// other picture shows still and ends the animation before it. Main loop only.

#include <cstddef>
#include <memory>

#include "platform/ui/ImageView.h"

namespace platform {
class Timer;
}

namespace platform::ui {

class AnimatedImage;

class AnimatedImageView : public ImageView {
 public:
  AnimatedImageView() = default;
  ~AnimatedImageView() override;
  std::string className() const override { return "AnimatedImageView"; }

  // A picture with an animation plays it; `image()` is then the frame shown.
  void setImage(std::shared_ptr<Image> image) override;
  // The animation playing (null for a still picture).
  const std::shared_ptr<const AnimatedImage>& animatedImage() const { return animated_; }
  size_t currentFrameIndex() const { return frame_; }
  // A frame is due: the view is in a window and the animation has not ended.
  bool isPlaying() const;

  void didMoveToWindow() override;

 private:
  void play();
  void pause();
  void showFrame(size_t index);
  void advance();

  std::shared_ptr<const AnimatedImage> animated_;
  double scale_ = 1;
  size_t frame_ = 0;
  int loopsPlayed_ = 0;
  bool ended_ = false;
  std::shared_ptr<platform::Timer> frameTimer_;
};

}  // namespace platform::ui
