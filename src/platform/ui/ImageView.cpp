/*
 * Picks one picture to show (animation frame, highlighted image or plain image) and works out
 * where it lands in the bounds. Measuring, placing and drawing all ask displayedImage(), so they
 * agree on the picture at any moment. While a repeating timer is valid it drives the frames
 * through nextFrame(), and once it is invalidated the same lookup falls back to the still images.
 * Setters only mark the view for display; the drawing happens in drawContent().
 */
#include "platform/ui/ImageView.h"

#include <algorithm>

#include "platform/foundation/Timer.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"

namespace platform::ui {

ImageView::ImageView() {
  setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<Image> image) : ImageView() {
  // During construction this virtual call reaches ImageView's own version, never a subclass
  // override.
  setImage(std::move(image));
  if (image_) setFrame(Rect({0, 0}, image_->size()));
}

ImageView::~ImageView() {
  if (timer_) timer_->invalidate();
}

void ImageView::setImage(std::shared_ptr<Image> image) {
  // Compares pointers, not pixels: passing the same object again neither redraws nor measures
  // anew.
  if (image == image_) return;
  image_ = std::move(image);
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void ImageView::setHighlightedImage(std::shared_ptr<Image> image) {
  highlightedImage_ = std::move(image);
  setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<Image>> images) {
  // Stopping first keeps frame_ from indexing a replaced, perhaps shorter or empty, list.
  stopAnimating();
  animationImages_ = std::move(images);
}

void ImageView::startAnimating() {
  if (animationImages_.empty() || isAnimating()) return;
  // Four images over 2 seconds give 0.5 s each.
  double perFrame = animationDuration_ > 0 ? animationDuration_ / double(animationImages_.size()) : 1.0 / 30;
  frame_ = 0;
  // The first image is on screen before any tick, so it already counts as shown.
  framesShown_ = 1;
  auto interval = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(perFrame));
  // The cast above truncates, so a tiny duration could become zero; the interval is held to at
  // least one clock tick.
  timer_ = Timer::scheduledWeak<View>(shared(), std::max(interval, Duration(1)), true,
                                      [](View& self, Timer&) { static_cast<ImageView&>(self).nextFrame(); });
  setNeedsDisplay();
}

void ImageView::stopAnimating() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  setNeedsDisplay();
}

bool ImageView::isAnimating() const {
  return timer_ && timer_->isValid();
}

void ImageView::nextFrame() {
  // With 3 images and 2 repeats the total is 6: five ticks bring the count to 6 and the sixth
  // stops, so the last frame also gets its full interval.
  size_t total = animationRepeatCount_ > 0 ? animationImages_.size() * size_t(animationRepeatCount_) : 0;
  if (total > 0 && framesShown_ >= total) {
    stopAnimating();
    return;
  }
  frame_ = (frame_ + 1) % animationImages_.size();
  ++framesShown_;
  setNeedsDisplay();
}

std::shared_ptr<Image> ImageView::displayedImage() const {
  if (isAnimating()) return animationImages_[frame_];
  if (highlighted_ && highlightedImage_) return highlightedImage_;
  return image_;
}

Rect ImageView::rectForContentMode(ContentMode mode, Size s, const Rect& b) {
  // An image without area would divide by zero below, so it takes the whole bounds.
  if (s.width <= 0 || s.height <= 0) return b;
  double sx = b.width() / s.width, sy = b.height() / s.height;
  auto centred = [&](Size z) {
    return Rect(b.x() + (b.width() - z.width) / 2, b.y() + (b.height() - z.height) / 2, z.width, z.height);
  };
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return b;
    case ContentMode::ScaleAspectFit: {
      // A 100 x 50 image in 200 x 200 has ratios 2 and 4: fit takes 2, giving 200 x 100 at y 50.
      double k = std::min(sx, sy);
      return centred({s.width * k, s.height * k});
    }
    case ContentMode::ScaleAspectFill: {
      // The same image filled takes 4, giving 400 x 200 at x -100, beyond the bounds on both
      // sides.
      double k = std::max(sx, sy);
      return centred({s.width * k, s.height * k});
    }
    case ContentMode::Center:
      return centred(s);
    case ContentMode::Top:
      return Rect(b.x() + (b.width() - s.width) / 2, b.y(), s.width, s.height);
    case ContentMode::Bottom:
      return Rect(b.x() + (b.width() - s.width) / 2, b.maxY() - s.height, s.width, s.height);
    case ContentMode::Left:
      return Rect(b.x(), b.y() + (b.height() - s.height) / 2, s.width, s.height);
    case ContentMode::Right:
      return Rect(b.maxX() - s.width, b.y() + (b.height() - s.height) / 2, s.width, s.height);
    case ContentMode::TopLeft:
      return Rect(b.origin, s);
    case ContentMode::TopRight:
      return Rect(b.maxX() - s.width, b.y(), s.width, s.height);
    case ContentMode::BottomLeft:
      return Rect(b.x(), b.maxY() - s.height, s.width, s.height);
    case ContentMode::BottomRight:
      return Rect(b.maxX() - s.width, b.maxY() - s.height, s.width, s.height);
  }
  return b;
}

Rect ImageView::imageRect() const {
  auto image = displayedImage();
  if (!image) return Rect::null();
  // Stretchable images fill the view whatever the mode.
  if (image->capInsets() != EdgeInsets{}) return bounds();
  return rectForContentMode(contentMode(), image->size(), bounds());
}

Size ImageView::sizeThatFits(Size) const {
  auto image = displayedImage();
  return image ? image->size() : Size{0, 0};
}

Size ImageView::intrinsicContentSize() const {
  auto image = displayedImage();
  // Without an image this reports no metric, where sizeThatFits() answers zero.
  return image ? image->size() : Size{kNoIntrinsicMetric, kNoIntrinsicMetric};
}

void ImageView::drawContent(DrawContext& ctx) const {
  auto image = displayedImage();
  if (!image) return;
  Color tint = tintColor();
  cairo_t* cr = ctx.cairo();
  drawImage(cr, *image, imageRect(), 1, image->isTemplate() ? &tint : nullptr);
}

}  // namespace platform::ui
