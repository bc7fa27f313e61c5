#pragma once
// A bitmap image with the phone's properties: size in points and a scale
// (pixels per point: 1, 2 or 3), a rendering mode (a template image is drawn
// as a mask in the tint colour), cap insets for stretching and an
// orientation. Pixels are 32-bit words 0xAARRGGBB with premultiplied alpha,
// in native byte order (cairo's ARGB32), rows packed (stride = 4 × width),
// so drawing needs no conversion; pixelAt/setPixel speak straight RGBA.
// Images are immutable once made; the with... operations share the pixels.
// A GIF's first frame carries the file's animation (AnimatedImage), which an
// animated image view plays; every other view shows the frame still.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImagePixels.h"

namespace platform::ui {

class AnimatedImage;

enum class ImageRenderingMode { Automatic = 0, AlwaysOriginal = 1, AlwaysTemplate = 2 };
enum class ImageResizingMode { Tile = 0, Stretch = 1 };
enum class ImageOrientation {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  UpMirrored = 4,
  DownMirrored = 5,
  LeftMirrored = 6,
  RightMirrored = 7,
};

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

class Image {
 public:
  // Larger images are refused by the decoders and by this constructor
  // (a crafted file must not claim gigabytes).
  static constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;
  static constexpr int kMaxSide = 32768;

  // A transparent image of the given pixel size; sides are clamped to
  // [0, kMaxSide] and the area to kMaxPixels. Its pixels are zero without
  // being written (ImagePixels): a picture's maker writes each page first.
  Image(int pixelWidth, int pixelHeight, double scale = 1);
  // The number of pixels of such an image, after that clamping.
  static size_t pixelCount(int pixelWidth, int pixelHeight);

  static std::shared_ptr<Image> solid(const Color& color, Size size = {1, 1}, double scale = 1);

  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  double scale() const { return scale_; }
  // In points, as drawn: the pixel size over the scale, sides swapped for the
  // left and right orientations.
  Size size() const;

  const uint32_t* data() const { return pixels_->data(); }
  uint32_t* mutableData() { return pixels_->data(); }
  int stride() const { return width_ * 4; }

  // Straight (not premultiplied) RGBA; outside the image, transparent.
  Pixel pixelAt(int x, int y) const;
  void setPixel(int x, int y, Pixel p);
  Color colorAt(int x, int y) const;
  bool hasTransparency() const;

  ImageRenderingMode renderingMode() const { return renderingMode_; }
  EdgeInsets capInsets() const { return capInsets_; }
  ImageResizingMode resizingMode() const { return resizingMode_; }
  ImageOrientation orientation() const { return orientation_; }
  bool isTemplate() const { return renderingMode_ == ImageRenderingMode::AlwaysTemplate; }

  std::shared_ptr<Image> withRenderingMode(ImageRenderingMode mode) const;
  // Cap insets in points; the parts inside them are drawn unscaled.
  std::shared_ptr<Image> resizableWithCapInsets(const EdgeInsets& insets,
                                                ImageResizingMode mode = ImageResizingMode::Tile) const;
  std::shared_ptr<Image> withOrientation(ImageOrientation orientation) const;
  std::shared_ptr<Image> withScale(double scale) const;
  // Redrawn at a new size in points (and scale; 0 keeps this image's), with
  // the orientation applied; smooth filtering.
  std::shared_ptr<Image> resized(Size size, double scale = 0) const;

  // The animation this picture is the first frame of (null for a still one).
  const std::shared_ptr<const AnimatedImage>& animatedImage() const { return animated_; }
  std::shared_ptr<Image> withAnimatedImage(std::shared_ptr<const AnimatedImage> animated) const;

 private:
  friend class ImageBufferPool;
  // As the public constructor, in `pixels` (zero, of this image's pixel
  // count; another count is replaced by a new block).
  Image(int pixelWidth, int pixelHeight, double scale, std::shared_ptr<ImagePixels> pixels);

  int width_;
  int height_;
  double scale_;
  std::shared_ptr<ImagePixels> pixels_;
  ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
  EdgeInsets capInsets_;
  ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
  ImageOrientation orientation_ = ImageOrientation::Up;
  std::shared_ptr<const AnimatedImage> animated_;
};

}  // namespace platform::ui
