#pragma once
// Image operations for avatars, thumbnails and picked or downloaded images:
// upright copies, transparent borders, resizing by content mode, square
// thumbnails and rounded corners. Results are new images of scale 1 and
// orientation up. A mode or orientation outside the known ones gives an
// error value (they can come from stored numbers), never an exception.

#include <cstdint>
#include <memory>

#include "platform/foundation/Result.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

inline constexpr const char* kImageTransformErrorDomain = "com.tolvan.image.transform";
enum ImageTransformError : int64_t {
  kImageTransformInvalidOrientation = 1,      // "Invalid image orientation"
  kImageTransformUnsupportedContentMode = 2,  // "Unsupported content mode: N"
  kImageTransformEmpty = 3,                   // the operation leaves no pixels (an empty crop or size)
};

using ImageResult = platform::Result<std::shared_ptr<platform::ui::Image>>;

// Upright copy of the pixel bitmap (sides swapped for left and right).
ImageResult imageWithFixedOrientation(const platform::ui::Image& image);
// Upright copy at the point size; the image itself when already up.
ImageResult fixedRotation(const std::shared_ptr<platform::ui::Image>& image);

// Every image here carries an alpha channel (premultiplied ARGB), so these
// answer YES and the image itself.
bool hasAlpha(const platform::ui::Image& image);
std::shared_ptr<platform::ui::Image> imageWithAlpha(const std::shared_ptr<platform::ui::Image>& image);
// Enlarged by `border` points on every side, the border fully transparent.
std::shared_ptr<platform::ui::Image> transparentBorderImage(const platform::ui::Image& image,
                                                            unsigned border);

// A greyscale mask of `size` (whole pixels): black over the whole size, white
// over the inner rectangle inset by `border`. Null for an empty size.
std::shared_ptr<platform::ui::Image> newBorderMask(unsigned border, platform::ui::Size size);
// The transform that turns the image upright when drawn at `newSize`
// (identity for up and for an unknown orientation).
platform::ui::AffineTransform transformForOrientation(const platform::ui::Image& image,
                                                      platform::ui::Size newSize);

// The part of the bitmap inside `rect` (pixels, clipped to the bitmap); an
// error when nothing is left.
ImageResult croppedImage(const platform::ui::Image& image, const platform::ui::Rect& rect);
// Redrawn at `size` (rounded outward to whole pixels) and made upright.
ImageResult resizedImage(const platform::ui::Image& image, platform::ui::Size size);
// Fit (1) and fill (2) scale by the smaller or larger ratio (sides truncated
// to whole pixels); centre (4) crops the middle at the bounds' size.
ImageResult resizedImageWithContentMode(const platform::ui::Image& image, platform::ui::ContentMode mode,
                                        platform::ui::Size bounds);
// The size resizing would give (no truncation): mode 0 the bounds, 1 and 2
// scaled, any other the image's size limited to the bounds.
platform::ui::Size resizedSizeForBounds(const platform::ui::Image& image, platform::ui::Size bounds,
                                        platform::ui::ContentMode mode);
bool isExtremelyTall(const platform::ui::Image& image);  // height / width >= 2
bool isExtremelyWide(const platform::ui::Image& image);  // width / height >= 2

// A side × side square: aspect fill, the middle cropped, then an optional
// transparent border and rounded corners.
ImageResult thumbnailImage(const platform::ui::Image& image, unsigned side, unsigned border,
                           unsigned cornerRadius);
// Clipped to the rectangle inset by `border` with corners of `cornerSize`
// points, anti-aliased.
std::shared_ptr<platform::ui::Image> roundedCornerImage(const platform::ui::Image& image, unsigned cornerSize,
                                                        unsigned border);
// Appends a rectangle with elliptical corners of the given radii (a plain
// rectangle when either is 0).
void addRoundedRectToPath(platform::ui::Path& path, const platform::ui::Rect& rect, double ovalWidth,
                          double ovalHeight);

}  // namespace tolvan
