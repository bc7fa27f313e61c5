#pragma once
// Shows an image placed by the content mode, a template image in the tint
// colour, a highlighted image, and frame animations that step with the
// platform clock.

#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"

namespace platform {
class Timer;
}

namespace platform::ui {

class Image;

class ImageView : public View {
 public:
  ImageView();
  explicit ImageView(std::shared_ptr<Image> image);
  ~ImageView() override;
  std::string className() const override { return "ImageView"; }

  const std::shared_ptr<Image>& image() const { return image_; }
  // An animated image view plays a picture's animation (AnimatedImageView).
  virtual void setImage(std::shared_ptr<Image> image);
  const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
  void setHighlightedImage(std::shared_ptr<Image> image);
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // Frame animation: the images in turn, the whole sequence in
  // `animationDuration` seconds (0: 1/30 s per image), `animationRepeatCount`
  // times (0: until stopped). When it ends the view shows `image` again.
  const std::vector<std::shared_ptr<Image>>& animationImages() const { return animationImages_; }
  void setAnimationImages(std::vector<std::shared_ptr<Image>> images);
  double animationDuration() const { return animationDuration_; }
  void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
  int animationRepeatCount() const { return animationRepeatCount_; }
  void setAnimationRepeatCount(int count) { animationRepeatCount_ = count; }
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const;

  // What is drawn now: the animation frame, else the highlighted image when
  // highlighted, else the image.
  std::shared_ptr<Image> displayedImage() const;
  // Where the displayed image goes in the bounds under the content mode.
  Rect imageRect() const;

  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;
  void drawContent(DrawContext& ctx) const override;

  // The rectangle an image of `imageSize` takes in `bounds` under `mode`.
  static Rect rectForContentMode(ContentMode mode, Size imageSize, const Rect& bounds);

 private:
  void nextFrame();

  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> highlightedImage_;
  bool highlighted_ = false;
  std::vector<std::shared_ptr<Image>> animationImages_;
  double animationDuration_ = 0;
  int animationRepeatCount_ = 0;
  std::shared_ptr<platform::Timer> timer_;
  size_t frame_ = 0;
  size_t framesShown_ = 0;
};

}  // namespace platform::ui
