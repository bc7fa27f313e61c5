/*
 * Blurs a bitmap copy of the input in two one-dimensional passes, then lays a second, sharp copy
 * over it through a mask that is dark around the chosen point. The full path runs from
 * resultFromImage() through circleBlurImage() and blurImage() to image(), which cuts the sharp
 * part out. The quick path skips all of this and fades the input to white away from the point,
 * using white backgrounds cached by size.
 */
#include "frameworks/imageeditor/Transformation/ZIEBeautifulBlurTransformation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "frameworks/imageeditor/Utility/ZIEUtilities.h"
#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/Convolution.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"

namespace tolvan {

using platform::ui::Color;
using platform::ui::Image;
using platform::ui::Rect;
using platform::ui::Size;
namespace ci = platform::ci;

ZIE_DEFINE_TRANSFORMATION_CLASS(ZIEBeautifulBlurTransformation)

std::shared_ptr<ZIEImageTransformation> ZIEBeautifulBlurTransformation::copy() const {
  // The copy takes only the point; it has its own locks and starts with an empty background cache.
  auto c = std::make_shared<ZIEBeautifulBlurTransformation>();
  c->point_ = point_;
  return c;
}

std::vector<int16_t> ZIEBeautifulBlurTransformation::kernelForShorterSide(double shorterSide) {
  // A side of 1000 gives n = 80, size 81 and radius 40. Halving and doubling before adding 1 keeps
  // the size odd, so there is a single centre weight; the upper limit 32767 is odd as well.
  const int64_t n = std::max<int64_t>(0, static_cast<int64_t>(shorterSide * 0.08));
  const int64_t k = std::min<int64_t>((n / 2) * 2 + 1, 32767);
  const int64_t r = (k - 1) / 2;
  // Sides below 25 pixels end here with a kernel that changes nothing. Going on with radius 0
  // would make sigma 0 and divide zero by zero.
  if (k == 1) return {255};
  // The kernel ends at three sigma, where the curve has fallen to about 0.011: for radius 40 the
  // outermost weights are 255 * 0.011, cut to 2.
  const double sigma = r / 3.0;
  std::vector<int16_t> weights(static_cast<size_t>(k));
  for (int64_t i = 0; i < k; ++i) {
    const double d = static_cast<double>(i - r);
    weights[static_cast<size_t>(i)] = static_cast<int16_t>(255 * std::exp(-d * d / (2 * sigma * sigma)));
  }
  return weights;
}

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

CIImage ZIEBeautifulBlurTransformation::resultFromImage(const CIImage& input, ZIEImageMetadata&) {
  if (input.isNull()) return input;
  // Held for the whole render because circleBlurImage() may write point_. The background cache has
  // its own lock, mutex_.
  std::lock_guard renderLock(renderMutex_);
  const auto start = std::chrono::steady_clock::now();
  const auto e = input.extent();
  const auto weights = kernelForShorterSide(std::min(e.width(), e.height()));
  const uint32_t k = static_cast<uint32_t>(weights.size());
  // Dividing each pass by the sum of the weights keeps the brightness: an evenly coloured area
  // comes out with the colour it had.
  int32_t divisor = 0;
  for (auto w : weights) divisor += w;

  ci::CIContext context;
  auto blurred = context.createImage(input);
  if (!blurred) return input;
  // S is the bitmap itself; T a second buffer of the same size.
  ci::PixelBuffer8888 s{blurred->mutableData(), static_cast<size_t>(blurred->pixelHeight()),
                        static_cast<size_t>(blurred->pixelWidth()), static_cast<size_t>(blurred->stride())};
  std::vector<uint32_t> scratch(static_cast<size_t>(blurred->pixelWidth()) * blurred->pixelHeight());
  ci::PixelBuffer8888 t{scratch.data(), s.height, s.width, s.rowBytes};
  // One pass along each axis gives the two-dimensional blur at far less cost: for size 81, 162
  // weights per pixel instead of 6561. The second pass writes back into S, so the result ends up
  // in the bitmap itself.
  int64_t status = ci::convolveARGB8888(s, t, weights.data(), k, 1, divisor, ci::kImageEdgeExtend);
  if (status == ci::kImageNoError) {
    status = ci::convolveARGB8888(t, s, weights.data(), 1, k, divisor, ci::kImageEdgeExtend);
  }
  // A failed pass leaves S as it was before that pass: still a whole picture.
  if (status != ci::kImageNoError)
    std::fprintf(stderr, "error from convolution %ld\n", static_cast<long>(status));
  // The blurred bitmap is read as opaque: its fourth byte is ignored.
  uint32_t* px = blurred->mutableData();
  for (size_t i = 0; i < scratch.size(); ++i) px[i] |= 0xff000000u;
  std::fprintf(stderr, "resultFromImage:metadata: %f\n", secondsSince(start));

  // The input is drawn again because the first bitmap now holds the blur.
  auto sharp = context.createImage(input);
  if (!sharp) return input;
  auto composed = circleBlurImage(sharp, blurred);
  std::fprintf(stderr, "resultFromImage:metadata: %f\n", secondsSince(start));
  if (!composed) return input;
  // The composed bitmap starts at (0, 0), so it is moved back to the input's origin, which a crop
  // may have shifted.
  return CIImage::withImage(std::move(composed))
      .transformed(platform::ui::AffineTransform::translation(e.x(), e.y()));
}

CIImage ZIEBeautifulBlurTransformation::quickResultFromImage(const CIImage& input, ZIEImageMetadata&) {
  if (input.isNull()) return input;
  const auto e = input.extent();
  const double w = e.width(), h = e.height();
  // The point counts from the top and the extent from the bottom, so y is flipped: 200 in a
  // picture 800 high becomes 600 above the lower edge. The input shows fully within 100 pixels and
  // fades out towards the longer side's length.
  CIImage gradient = CIImage::radialGradient({e.x() + point_.x, e.y() + h - point_.y}, 100, std::max(w, h),
                                             Color::whiteColor(), Color::black());
  return input.blendedWithMask(
      backgroundForSize({w, h}).transformed(platform::ui::AffineTransform::translation(e.x(), e.y())),
      gradient);
}

CIImage ZIEBeautifulBlurTransformation::backgroundForSize(Size size) {
  // Held while drawing too, so two threads asking for the same new size draw it once. Entries stay
  // as long as the instance does.
  std::lock_guard lock(mutex_);
  const auto key = std::make_pair(size.width, size.height);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  CIImage background = CIImage::withImage(imageForUIColor(Color::whiteColor(), size));
  cache_.emplace(key, background);
  return background;
}

size_t ZIEBeautifulBlurTransformation::cachedBackgroundCount() const {
  std::lock_guard lock(mutex_);
  return cache_.size();
}

ZIEBeautifulBlurTransformation::ImagePtr ZIEBeautifulBlurTransformation::imageForUIColor(const Color& color,
                                                                                         Size size) {
  platform::ui::ImageContext canvas(size, 1, false);
  canvas.fill(color, Rect(0, 0, size.width, size.height));
  return canvas.image();
}

ZIEBeautifulBlurTransformation::ImagePtr ZIEBeautifulBlurTransformation::circleBlurImage(
    const ImagePtr& sharp, const ImagePtr& blurred) {
  if (!sharp || !blurred) return blurred ? blurred : sharp;
  auto circle = ZIEGetImage("circle");
  const double w = sharp->pixelWidth(), h = sharp->pixelHeight();
  // (0, 0) stands for no point chosen. The centre is stored, so copy() carries it along.
  if (point_.x == 0 && point_.y == 0) point_ = {w / 2, h / 2};
  platform::ui::ImageContext canvas({w, h}, 1, true);
  // White means blurred. Without the circle picture the whole mask stays white and no sharp part
  // is painted.
  canvas.fill(Color::whiteColor(), Rect(0, 0, w, h));
  if (circle) {
    const double cw = circle->size().width, ch = circle->size().height;
    // The circle grows by 500 pixels on every side around the same centre: 200 wide at x = 600, it
    // spans 0 to 1200.
    canvas.drawImage(*circle, Rect(point_.x - cw / 2 - 500, point_.y - ch / 2 - 500, cw + 1000, ch + 1000));
  }
  return blurImage(sharp, blurred, canvas.image());
}

ZIEBeautifulBlurTransformation::ImagePtr ZIEBeautifulBlurTransformation::image(const ImagePtr& picture,
                                                                               const ImagePtr& mask) {
  if (!picture || !mask) return picture;
  auto out = std::make_shared<Image>(picture->pixelWidth(), picture->pixelHeight());
  const uint32_t* src = picture->data();
  uint32_t* dst = out->mutableData();
  for (int y = 0; y < picture->pixelHeight(); ++y) {
    for (int x = 0; x < picture->pixelWidth(); ++x) {
      // Outside the mask nothing is painted; dark paints, white does not.
      const auto m = mask->pixelAt(x, y);
      // The three weights add up to 256, so pure white gives exactly 255 and coverage 0, and black
      // gives coverage 255.
      const uint32_t coverage = m.a == 0 ? 0 : 255 - (m.r * 77u + m.g * 150u + m.b * 29u) / 256;
      const uint32_t p = src[static_cast<size_t>(y) * picture->pixelWidth() + x];
      uint32_t q = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        // Alpha is scaled with the colours, which keeps a premultiplied pixel premultiplied.
        // Adding 127 rounds to nearest: 200 at coverage 127 gives 100, where plain division would
        // give 99.
        q |= ((((p >> shift) & 0xff) * coverage + 127) / 255) << shift;
      }
      dst[static_cast<size_t>(y) * picture->pixelWidth() + x] = q;
    }
  }
  return out;
}

ZIEBeautifulBlurTransformation::ImagePtr ZIEBeautifulBlurTransformation::blurImage(const ImagePtr& sharp,
                                                                                   const ImagePtr& blurred,
                                                                                   const ImagePtr& mask) {
  if (!blurred) return nullptr;
  const auto start = std::chrono::steady_clock::now();
  auto masked = image(sharp, mask);
  platform::ui::ImageContext canvas(
      {static_cast<double>(blurred->pixelWidth()), static_cast<double>(blurred->pixelHeight())}, 1, false);
  const Rect all(0, 0, blurred->pixelWidth(), blurred->pixelHeight());
  // The blurred picture goes down first and the cut-out sharp part over it; the other order would
  // hide the sharp part.
  canvas.drawImage(*blurred, all);
  if (masked) canvas.drawImage(*masked, all);
  std::fprintf(stderr, "%f\n", secondsSince(start));
  return canvas.image();
}

}  // namespace tolvan
