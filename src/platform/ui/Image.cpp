/*
 * Stores a bitmap as one shared block of premultiplied words and converts to and from straight
 * RGBA at the pixel accessors. Both constructors and pixelCount take their dimensions from
 * clampedSides, so the block's length agrees with the stored width and height. The with... methods
 * copy the small object around the block and change properties on the copy, while resized draws
 * into a new context.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/ui/ImageContext.h"

namespace platform::ui {

namespace {

// Adding 127 rounds to the nearest value: 200 at alpha 128 is stored as 100.
uint8_t premultiply(uint8_t c, uint8_t a) {
  return static_cast<uint8_t>((c * a + 127) / 255);
}
// Rounding on the way in loses detail, so 100 at alpha 128 comes back as 199, not 200. Alpha 0
// keeps no colour and gives 0, and the cap at 255 covers words whose colour exceeds their alpha.
uint8_t unpremultiply(uint32_t c, uint32_t a) {
  return a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
}
uint8_t channel(double v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

namespace {

std::pair<int, int> clampedSides(int pixelWidth, int pixelHeight) {
  const int width = std::clamp(pixelWidth, 0, Image::kMaxSide);
  int height = std::clamp(pixelHeight, 0, Image::kMaxSide);
  // The width is kept and the height gives way: 32768 by 32768 becomes 32768 by 2048. The product
  // is taken in 64 bits because it can exceed an int before this cut.
  if (int64_t(width) * height > Image::kMaxPixels)
    height = static_cast<int>(Image::kMaxPixels / std::max(1, width));
  return {width, height};
}

}  // namespace

Image::Image(int pixelWidth, int pixelHeight, double scale) : scale_(scale > 0 ? scale : 1) {
  std::tie(width_, height_) = clampedSides(pixelWidth, pixelHeight);
  pixels_ = std::make_shared<ImagePixels>(size_t(width_) * size_t(height_));
}

Image::Image(int pixelWidth, int pixelHeight, double scale, std::shared_ptr<ImagePixels> pixels)
    : scale_(scale > 0 ? scale : 1), pixels_(std::move(pixels)) {
  std::tie(width_, height_) = clampedSides(pixelWidth, pixelHeight);
  const size_t count = size_t(width_) * size_t(height_);
  // A block of another length would let pixel access run past its end, so it is replaced rather
  // than used.
  if (!pixels_ || pixels_->size() != count) pixels_ = std::make_shared<ImagePixels>(count);
}

size_t Image::pixelCount(int pixelWidth, int pixelHeight) {
  const auto [width, height] = clampedSides(pixelWidth, pixelHeight);
  return size_t(width) * size_t(height);
}

std::shared_ptr<Image> Image::solid(const Color& color, Size size, double scale) {
  scale = scale > 0 ? scale : 1;
  // Rounding up gives a fractional size its last partial pixel: 1.5 points at scale 1 make 2
  // pixels.
  auto image = std::make_shared<Image>(static_cast<int>(std::ceil(size.width * scale)),
                                       static_cast<int>(std::ceil(size.height * scale)), scale);
  Pixel p{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  // Opaque red at alpha 0.5 has channels 255 and 128, and packs to 0x80800000.
  uint32_t word = (uint32_t(p.a) << 24) | (uint32_t(premultiply(p.r, p.a)) << 16) |
                  (uint32_t(premultiply(p.g, p.a)) << 8) | premultiply(p.b, p.a);
  std::fill(image->pixels_->begin(), image->pixels_->end(), word);
  return image;
}

Size Image::size() const {
  Size s{width_ / scale_, height_ / scale_};
  // A 400 by 200 pixel image at scale 2 measures 200 by 100 points upright, and 100 by 200 when
  // turned left or right.
  switch (orientation_) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
      return {s.height, s.width};
    default:
      return s;
  }
}

Pixel Image::pixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  uint32_t w = pixels_->data()[size_t(y) * width_ + x];
  uint32_t a = w >> 24;
  return {unpremultiply((w >> 16) & 0xFF, a), unpremultiply((w >> 8) & 0xFF, a), unpremultiply(w & 0xFF, a),
          static_cast<uint8_t>(a)};
}

// Points outside the image are ignored. The write shows in each image sharing the block, including
// copies made by the with... methods.
void Image::setPixel(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_->data()[size_t(y) * width_ + x] = (uint32_t(p.a) << 24) | (uint32_t(premultiply(p.r, p.a)) << 16) |
                                            (uint32_t(premultiply(p.g, p.a)) << 8) | premultiply(p.b, p.a);
}

Color Image::colorAt(int x, int y) const {
  Pixel p = pixelAt(x, y);
  return {p.r / 255.0, p.g / 255.0, p.b / 255.0, p.a / 255.0};
}

// Stops at the first pixel that is not fully opaque, so an opaque image costs a full scan; an
// empty image gives false.
bool Image::hasTransparency() const {
  return std::any_of(pixels_->begin(), pixels_->end(), [](uint32_t w) { return (w >> 24) != 0xFF; });
}

std::shared_ptr<Image> Image::withRenderingMode(ImageRenderingMode mode) const {
  auto copy = std::make_shared<Image>(*this);
  copy->renderingMode_ = mode;
  return copy;
}

std::shared_ptr<Image> Image::resizableWithCapInsets(const EdgeInsets& insets, ImageResizingMode mode) const {
  auto copy = std::make_shared<Image>(*this);
  copy->capInsets_ = insets;
  copy->resizingMode_ = mode;
  return copy;
}

std::shared_ptr<Image> Image::withOrientation(ImageOrientation orientation) const {
  auto copy = std::make_shared<Image>(*this);
  copy->orientation_ = orientation;
  return copy;
}

std::shared_ptr<Image> Image::withAnimatedImage(std::shared_ptr<const AnimatedImage> animated) const {
  auto copy = std::make_shared<Image>(*this);
  copy->animated_ = std::move(animated);
  return copy;
}

std::shared_ptr<Image> Image::withScale(double scale) const {
  auto copy = std::make_shared<Image>(*this);
  copy->scale_ = scale > 0 ? scale : 1;
  return copy;
}

std::shared_ptr<Image> Image::resized(Size size, double scale) const {
  ImageContext context(size, scale > 0 ? scale : scale_);
  // This copy shares the pixels but can drop properties that would alter the drawing: cap insets
  // would keep the edges unscaled, and template mode would draw a tinted mask.
  Image plain = *this;
  plain.capInsets_ = {};
  plain.renderingMode_ = ImageRenderingMode::Automatic;
  context.drawImage(plain, Rect({0, 0}, size));
  auto out = context.image();
  // The caller's mode is put back on the result, so a resized template still takes the tint; the
  // cap insets are not restored.
  out->renderingMode_ = renderingMode_;
  return out;
}

}  // namespace platform::ui
