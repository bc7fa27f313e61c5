#include "platform/coreimage/CIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/coreimage/CIContext.h"
#include "platform/coreimage/Convolution.h"
#include "platform/coreimage/Node.h"
#include "platform/ui/Image.h"

namespace platform::ci {
namespace {

using ui::Image;
using ui::Pixel;

std::shared_ptr<Image> gradient(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image->setPixel(x, y,
                      Pixel{static_cast<uint8_t>(x * 255 / std::max(1, w - 1)),
                            static_cast<uint8_t>(y * 255 / std::max(1, h - 1)), 128, 255});
    }
  }
  return image;
}

CIContext context() {
  return CIContext(CIContext::Options{0, 16, 16});
}

TEST(CIImageTest, SourceDrawsBackUnchangedAcrossTiles) {
  auto source = gradient(37, 21);
  auto out = context().createImage(CIImage::withImage(source));
  ASSERT_TRUE(out);
  ASSERT_EQ(out->pixelWidth(), 37);
  ASSERT_EQ(out->pixelHeight(), 21);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(out->pixelAt(x, y), source->pixelAt(x, y)) << x << "," << y;
}

TEST(CIImageTest, BadRectanglesAreErrorValues) {
  Error error;
  EXPECT_FALSE(context().createImage(CIImage(), Rect(0, 0, 4, 4), &error));
  EXPECT_EQ(error.code(), kCIContextErrorEmptyImage);
  EXPECT_FALSE(context().createImage(CIImage::withColor(ui::Color::red()), &error));
  EXPECT_EQ(error.code(), kCIContextErrorInfiniteExtent);
  EXPECT_FALSE(
      context().createImage(CIImage::withColor(ui::Color::red()), Rect(0, 0, 100000, 100000), &error));
  EXPECT_EQ(error.code(), kCIContextErrorTooLarge);
  EXPECT_FALSE(context().createImage(CIImage::withImage(gradient(4, 4)), Rect(0, 0, 0, -3), &error));
  EXPECT_EQ(error.code(), kCIContextErrorEmptyImage);
  // A crop outside the picture leaves nothing to draw rather than reading outside it.
  auto outside = CIImage::withImage(gradient(4, 4)).croppedTo(Rect(10, 10, 5, 5));
  EXPECT_FALSE(context().createImage(outside, &error));
}

TEST(CIImageTest, QuarterTurnMovesWholePixels) {
  auto source = gradient(4, 3);
  // Clockwise on screen: −π/2 with y up.
  const double a = -M_PI / 2;
  auto turned =
      CIImage::withImage(source).transformed({std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0});
  const Rect e = turned.extent();
  EXPECT_NEAR(e.x(), 0, 1e-9);
  EXPECT_NEAR(e.y(), -4, 1e-9);
  EXPECT_NEAR(e.width(), 3, 1e-9);
  EXPECT_NEAR(e.height(), 4, 1e-9);
  auto out = context().createImage(turned);
  ASSERT_TRUE(out);
  ASSERT_EQ(out->pixelWidth(), 3);
  // The top-left pixel of the turned picture is the bottom-left of the source.
  EXPECT_EQ(out->pixelAt(0, 0), source->pixelAt(0, 2));
  EXPECT_EQ(out->pixelAt(2, 0), source->pixelAt(0, 0));
  EXPECT_EQ(out->pixelAt(2, 3), source->pixelAt(3, 0));
}

TEST(CIImageTest, BlurOfAnImpulseIsASymmetricBellThatKeepsItsSum) {
  auto impulse = std::make_shared<Image>(21, 21);
  impulse->setPixel(10, 10, Pixel{255, 255, 255, 255});
  auto blurred = CIImage::withImage(impulse).gaussianBlurred(2).croppedTo(Rect(0, 0, 21, 21));
  auto out = context().createImage(blurred);
  ASSERT_TRUE(out);
  double sum = 0;
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 21; ++x) sum += out->pixelAt(x, y).a;
  // Bytes drop the faint tails (values below half a step), a few percent.
  EXPECT_NEAR(sum, 245, 15);
  const auto centre = out->pixelAt(10, 10).a;
  EXPECT_GT(centre, out->pixelAt(11, 10).a);
  EXPECT_GT(out->pixelAt(11, 10).a, out->pixelAt(12, 10).a);
  EXPECT_EQ(out->pixelAt(8, 10).a, out->pixelAt(12, 10).a);
  EXPECT_EQ(out->pixelAt(10, 7).a, out->pixelAt(10, 13).a);
  // 1 / (2π σ²) of the energy at the centre.
  EXPECT_NEAR(centre, 255 / (2 * M_PI * 4), 2);
}

TEST(CIImageTest, ClampedBlurKeepsAFlatPictureFlat) {
  auto flat = Image::solid(ui::Color::rgb255(200, 100, 50), {9, 7});
  auto source = CIImage::withImage(flat);
  auto out = context().createImage(source.clampedToExtent().gaussianBlurred(3).croppedTo(source.extent()));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->pixelAt(0, 0), (Pixel{200, 100, 50, 255}));
  EXPECT_EQ(out->pixelAt(8, 6), (Pixel{200, 100, 50, 255}));
}

// A clamped blur in double precision, straight from the definition: the
// picture the fixed-point sums (radius up to 32) and the float ones must give.
std::vector<double> exactClampedBlur(const Image& image, double sigma, int channel) {
  const int w = image.pixelWidth(), h = image.pixelHeight(), radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<double> weights(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += weights[i + radius] = std::exp(-i * i / (2 * sigma * sigma));
  for (auto& v : weights) v /= sum;
  auto at = [&](int x, int y) {
    const Pixel p = image.pixelAt(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    const uint8_t c[4] = {p.r, p.g, p.b, p.a};
    return c[channel] / 255.0;
  };
  std::vector<double> rows(size_t(w) * h), out(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double acc = 0;
      for (int i = -radius; i <= radius; ++i) acc += weights[i + radius] * at(x + i, y);
      rows[size_t(y) * w + x] = acc;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double acc = 0;
      for (int i = -radius; i <= radius; ++i)
        acc += weights[i + radius] * rows[size_t(std::clamp(y + i, 0, h - 1)) * w + x];
      out[size_t(y) * w + x] = acc * 255;
    }
  return out;
}

// Blurs up to radius 32 sum in 14-bit fixed point, straight from a bitmap's
// bytes or from float tiles of another node; wider ones in float. Every path
// stays within a byte level of the exact blur on noise (the worst case for
// rounding), on tiles whose edges cut the blur's margin.
TEST(CIImageTest, BlurStaysWithinOneLevelOfTheExactSumsOnEveryPath) {
  auto noise = std::make_shared<Image>(83, 61);
  uint32_t seed = 20261227;
  for (int y = 0; y < noise->pixelHeight(); ++y)
    for (int x = 0; x < noise->pixelWidth(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      noise->setPixel(x, y, Pixel{uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(x * 3), 255});
    }
  // An identity cube in front puts a float node before the blur.
  auto identity = std::make_shared<std::vector<float>>(2 * 2 * 2 * 4);
  for (int i = 0; i < 8; ++i) {
    (*identity)[4 * i] = float(i & 1), (*identity)[4 * i + 1] = float((i >> 1) & 1);
    (*identity)[4 * i + 2] = float(i >> 2), (*identity)[4 * i + 3] = 1;
  }
  const auto source = CIImage::withImage(noise);
  for (const double sigma : {0.7, 3.0, 10.0, 12.0}) {
    std::vector<double> exact[4];
    for (int c = 0; c < 4; ++c) exact[c] = exactClampedBlur(*noise, sigma, c);
    for (const bool throughFloat : {false, true}) {
      const auto input = throughFloat ? source.colorCubeApplied(2, identity) : source;
      auto out = CIContext(CIContext::Options{0, 32, 16})
                     .createImage(input.clampedToExtent().gaussianBlurred(sigma).croppedTo(source.extent()));
      ASSERT_TRUE(out);
      double worst = 0;
      for (int y = 0; y < noise->pixelHeight(); ++y)
        for (int x = 0; x < noise->pixelWidth(); ++x) {
          const Pixel p = out->pixelAt(x, y);
          const uint8_t got[4] = {p.r, p.g, p.b, p.a};
          for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(got[c] - exact[c][size_t(y) * noise->pixelWidth() + x]));
        }
      // Rounding to bytes alone is half a level.
      EXPECT_LE(worst, 0.75) << "sigma " << sigma << (throughFloat ? " through float" : " from bytes");
    }
  }
}

TEST(CIImageTest, ColourOperationsOnAGradient) {
  auto source = gradient(256, 2);
  auto image = CIImage::withImage(source);
  struct Case {
    const char* name;
    CIImage image;
    std::function<double(double)> expected;  // of the red channel 0...1
  } cases[] = {
      {"exposure +2", image.exposureAdjusted(2),
       [](double v) {
         double lin = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
         lin = std::min(1.0, lin * 4);
         return lin <= 0.0031308 ? lin * 12.92 : 1.055 * std::pow(lin, 1 / 2.4) - 0.055;
       }},
      {"gamma 0.25", image.gammaAdjusted(0.25),
       [](double v) {
         double lin = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
         lin = std::pow(lin, 0.25);
         return lin <= 0.0031308 ? lin * 12.92 : 1.055 * std::pow(lin, 1 / 2.4) - 0.055;
       }},
      {"neutral exposure", image.exposureAdjusted(0), [](double v) { return v; }},
      {"neutral controls", image.colorControlled(1), [](double v) { return v; }},
  };
  for (auto& c : cases) {
    auto out = context().createImage(c.image);
    ASSERT_TRUE(out) << c.name;
    for (int x = 0; x < 256; x += 5) {
      EXPECT_NEAR(out->pixelAt(x, 0).r, c.expected(source->pixelAt(x, 0).r / 255.0) * 255, 1.5)
          << c.name << " at " << x;
    }
  }
  // Saturation 0 is grey: the three channels agree.
  auto grey = context().createImage(image.colorControlled(0));
  for (int x = 0; x < 256; x += 17) {
    auto p = grey->pixelAt(x, 1);
    EXPECT_NEAR(p.r, p.g, 1);
    EXPECT_NEAR(p.g, p.b, 1);
  }
}

TEST(CIImageTest, ColourOperationsFuseIntoOnePass) {
  auto image = CIImage::withImage(gradient(4, 4));
  auto chained = image.exposureAdjusted(1).colorControlled(0.5).gammaAdjusted(2);
  // One colour node over the source, not three.
  auto once = image.exposureAdjusted(1);
  const auto& chainedNode = *chained.node();
  const auto& onceNode = *once.node();
  EXPECT_EQ(typeid(chainedNode), typeid(onceNode));
  auto out = context().createImage(chained);
  ASSERT_TRUE(out);
}

TEST(CIImageTest, IdentityCubeLeavesPixelsAndSwappedCubeSwapsChannels) {
  const int n = 5;
  auto identity = std::make_shared<std::vector<float>>(n * n * n * 4);
  auto swapped = std::make_shared<std::vector<float>>(n * n * n * 4);
  for (int b = 0; b < n; ++b)
    for (int g = 0; g < n; ++g)
      for (int r = 0; r < n; ++r) {
        float* e = identity->data() + ((b * n + g) * n + r) * 4;
        e[0] = r / float(n - 1), e[1] = g / float(n - 1), e[2] = b / float(n - 1), e[3] = 1;
        float* s = swapped->data() + ((b * n + g) * n + r) * 4;
        s[0] = b / float(n - 1), s[1] = g / float(n - 1), s[2] = r / float(n - 1), s[3] = 1;
      }
  auto source = gradient(50, 9);
  auto out = context().createImage(CIImage::withImage(source).colorCubeApplied(n, identity));
  auto swap = context().createImage(CIImage::withImage(source).colorCubeApplied(n, swapped));
  ASSERT_TRUE(out && swap);
  for (int x = 0; x < 50; x += 7) {
    auto s = source->pixelAt(x, 4);
    EXPECT_NEAR(out->pixelAt(x, 4).r, s.r, 1);
    EXPECT_NEAR(out->pixelAt(x, 4).g, s.g, 1);
    EXPECT_NEAR(swap->pixelAt(x, 4).b, s.r, 1);
    EXPECT_NEAR(swap->pixelAt(x, 4).r, s.b, 1);
  }
  // Data of the wrong size gives no image rather than a read past it.
  EXPECT_TRUE(CIImage::withImage(source).colorCubeApplied(6, identity).isNull());
}

TEST(CIImageTest, GradientMaskAndComposites) {
  auto red = CIImage::withImage(Image::solid(ui::Color::red(), {40, 1}));
  auto blue = CIImage::withImage(Image::solid(ui::Color::blue(), {40, 1}));
  // Mask: opaque green within 10 of x = 0, transparent beyond 30.
  auto mask = CIImage::radialGradient({0, 0.5}, 10, 30, ui::Color::green(), ui::Color::green().withAlpha(0));
  auto out = context().createImage(red.blendedWithMask(blue, mask));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->pixelAt(2, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(out->pixelAt(35, 0), (Pixel{0, 0, 255, 255}));
  EXPECT_NEAR(out->pixelAt(20, 0).r, 121, 3);  // halfway (pixel centre 20.5)

  auto veil = CIImage::withColor(ui::Color::rgba(1, 1, 1, 0.5)).croppedTo(Rect(0, 0, 40, 1));
  auto over = context().createImage(veil.composited(red));
  EXPECT_NEAR(over->pixelAt(3, 0).g, 128, 1);
  // Overlay with mid grey leaves the background.
  auto grey = CIImage::withColor(ui::Color::rgba(128 / 255.0, 128 / 255.0, 128 / 255.0, 1))
                  .croppedTo(Rect(0, 0, 40, 1));
  auto overlay = context().createImage(grey.overlayBlended(red));
  EXPECT_NEAR(overlay->pixelAt(3, 0).r, 255, 1);
  EXPECT_NEAR(overlay->pixelAt(3, 0).g, 0, 1);
}

// A focus blur blends a colour pass with its own blur; the blend reuses the
// pass the blur drew for its tile. The result must be the blend of the
// layers drawn one by one, also when the background is another pass of the
// same size (which must not be served the picture's pixels), on tiles that
// cut the blur's margin at every side.
TEST(CIImageTest, BlendOfAPictureWithItsOwnBlurMatchesTheLayersDrawnApart) {
  const auto source = CIImage::withImage(gradient(70, 45));
  const auto picture = source.colorControlled(1.4, 0.05, 1.1);
  const auto other = source.gammaAdjusted(0.5);
  const auto mask =
      CIImage::radialGradient({35, 22}, 5, 25, ui::Color::green(), ui::Color::green().withAlpha(0))
          .croppedTo(source.extent());
  for (const auto& background :
       {picture.clampedToExtent().gaussianBlurred(2.5).croppedTo(source.extent()), other}) {
    auto blended = context().createImage(picture.blendedWithMask(background, mask));
    auto sharp = context().createImage(picture), soft = context().createImage(background),
         weights = context().createImage(mask);
    ASSERT_TRUE(blended && sharp && soft && weights);
    int worst = 0;
    for (int y = 0; y < 45; ++y)
      for (int x = 0; x < 70; ++x) {
        const double t = weights->pixelAt(x, y).a / 255.0;  // the mask is green: premultiplied, its alpha
        const Pixel a = sharp->pixelAt(x, y), b = soft->pixelAt(x, y), got = blended->pixelAt(x, y);
        const int want[3] = {int(std::lround(a.r * t + b.r * (1 - t))),
                             int(std::lround(a.g * t + b.g * (1 - t))),
                             int(std::lround(a.b * t + b.b * (1 - t)))};
        worst = std::max(
            {worst, std::abs(got.r - want[0]), std::abs(got.g - want[1]), std::abs(got.b - want[2])});
      }
    EXPECT_LE(worst, 1);
  }
}

TEST(ConvolutionTest, EdgeExtendedKernelAndErrors) {
  std::vector<uint32_t> src(5 * 3), dst(5 * 3, 0xdeadbeef);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) src[y * 5 + x] = x == 2 ? 0xffffffffu : 0xff000000u;
  PixelBuffer8888 s{src.data(), 3, 5, 20}, d{dst.data(), 3, 5, 20};
  const int16_t kernel[] = {1, 2, 1};
  ASSERT_EQ(convolveARGB8888(s, d, kernel, 1, 3, 4, kImageEdgeExtend), kImageNoError);
  auto channel = [&](int x) { return dst[5 + x] & 0xff; };
  EXPECT_EQ(channel(0), 0u);
  EXPECT_EQ(channel(1), 64u);  // 255 / 4 rounded
  EXPECT_EQ(channel(2), 128u);
  EXPECT_EQ(channel(3), 64u);
  EXPECT_EQ(dst[5] >> 24, 255u);  // edge extension: alpha stays opaque
  // Errors leave the destination as it was.
  std::vector<uint32_t> before = dst;
  const int16_t even[] = {1, 1};
  EXPECT_EQ(convolveARGB8888(s, d, even, 1, 2, 2, kImageEdgeExtend), kImageInvalidKernelSize);
  EXPECT_EQ(convolveARGB8888(s, d, kernel, 1, 3, 0, kImageEdgeExtend), kImageInvalidParameter);
  EXPECT_EQ(convolveARGB8888(s, d, kernel, 1, 3, 4, 0), kImageInvalidEdgeStyle);
  EXPECT_EQ(convolveARGB8888(PixelBuffer8888{}, d, kernel, 1, 3, 4, kImageEdgeExtend),
            kImageNullPointerArgument);
  PixelBuffer8888 big{dst.data(), 4, 5, 20};
  EXPECT_EQ(convolveARGB8888(s, big, kernel, 1, 3, 4, kImageEdgeExtend), kImageRoiLargerThanInputBuffer);
  EXPECT_EQ(dst, before);
}

}  // namespace
}  // namespace platform::ci
