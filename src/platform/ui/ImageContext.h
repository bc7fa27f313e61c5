#pragma once
// A bitmap to draw into with cairo, in points at a scale, and the image it
// makes: for colour images, resized and rounded copies, drawing a view tree
// into an image and reading pixels back.

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

typedef struct _cairo cairo_t;

namespace platform::ui {

class Image;

class ImageContext {
 public:
  // Transparent, or filled with white when opaque.
  ImageContext(Size size, double scale = 1, bool opaque = false);
  // Draws into `target`, a transparent image of `size` at `scale` in device
  // pixels (one made on a kept buffer, ImageBufferPool).
  ImageContext(Size size, double scale, std::shared_ptr<Image> target);
  // The pixel sides of a picture of `size` points at `scale`, as the
  // contexts make them.
  static int pixelSide(double points, double scale);
  ~ImageContext();
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  Size size() const { return size_; }
  double scale() const { return scale_; }
  // User space in points with y down; valid for the context's life.
  cairo_t* cairo() const { return cr_; }

  void fill(const Color& color, const Rect& rect);
  void drawImage(const Image& image, const Rect& rect, double alpha = 1, const Color* tint = nullptr);
  // A copy of what is drawn so far, at the context's scale.
  std::shared_ptr<Image> image() const;
  // What is drawn, handed over without a copy: the context's drawing ends
  // here (cairo() is null after it). A rendering of a whole screen (a
  // screen's snapshot for the swipe back, a picture) made and copied two
  // pictures of its size where it needs one.
  std::shared_ptr<Image> finishedImage();

 private:
  Size size_;
  double scale_;
  std::shared_ptr<Image> target_;
  cairo_t* cr_ = nullptr;
};

// Draws `image` into `rect` (user space of `cr`): its orientation applied,
// its cap insets kept unscaled while the middle stretches or tiles, and a
// template image as a mask filled with `tint` (black when none is given).
void drawImage(cairo_t* cr, const Image& image, const Rect& rect, double alpha = 1,
               const Color* tint = nullptr);

}  // namespace platform::ui
