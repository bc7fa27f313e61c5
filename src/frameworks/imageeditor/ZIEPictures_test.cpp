// What each filter, adjustment and blur does to a gradient, as measured
// properties (warmer, less saturated, lifted blacks, dark corners, blurred
// edges...); and one photo-like picture through every named filter and both
// blurs, left in image_editor_pictures/ of the test output folder for eyes.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "frameworks/imageeditor/ZIEImageEditor.h"
#include "platform/coreimage/CIContext.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace tolvan {
namespace {

using platform::ui::Image;
using platform::ui::Pixel;

// Sky, sun, hills and a striped field: smooth ramps, edges and fine detail.
std::shared_ptr<Image> picturePhoto(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = double(x) / w, v = double(y) / h;
      Pixel p{static_cast<uint8_t>(90 + 100 * v), static_cast<uint8_t>(150 + 60 * v), 235, 255};
      if (std::hypot(u - 0.72, v - 0.25) < 0.09) p = {255, 214, 90, 255};
      const double hill = 0.55 + 0.08 * std::sin(u * 9);
      if (v > hill)
        p = {static_cast<uint8_t>(60 + 80 * u), static_cast<uint8_t>(120 + 40 * (1 - v)), 50, 255};
      if (v > 0.8) p = ((x / 4 + y / 4) % 2) ? Pixel{200, 60, 70, 255} : Pixel{240, 230, 210, 255};
      image->setPixel(x, y, p);
    }
  }
  return image;
}

TEST(ZIEPicturesTest, EveryFilterAndBothBlurs) {
  const auto dir = platform::testing::testOutputDir("image_editor_pictures");
  auto source = picturePhoto(240, 160);
  const CIImage image = CIImage::withImage(source);
  platform::ci::CIContext context;
  // Its disc would cover this small picture wholly: moved off to the left,
  // it leaves the left side sharp and blurs the right.
  auto beautiful = std::make_shared<ZIEBeautifulBlurTransformation>();
  beautiful->setPoint({-400, 80});
  std::vector<ZIETransformationPtr> all = {
      std::make_shared<ZIEFilterIdentity>(),
      std::make_shared<ZIEFilterValencia>(),
      std::make_shared<ZIEFilterInstant>(),
      std::make_shared<ZIEFilterPro>(),
      std::make_shared<ZIEFilterTokyo>(),
      std::make_shared<ZIEFilterCrema>(),
      std::make_shared<ZIEFilterVivid>(),
      std::make_shared<ZIEFilterAden>(),
      std::make_shared<ZIEFilterLark>(),
      std::make_shared<ZIEFilterJuno>(),
      std::make_shared<ZIEFilterLudwig>(),
      std::make_shared<ZIEFilterSlumber>(),
      std::make_shared<ZIEFilterReyes>(),
      std::make_shared<ZIEFilterCaprice>(),
      std::make_shared<ZIEFilterCustom>(),
      std::make_shared<ZIEBlurTransformation>(),
      beautiful,
  };
  for (const auto& t : all) {
    ZIEImageMetadata md;
    auto out = context.createImage(t->resultFromImage(image, md));
    ASSERT_TRUE(out) << t->className();
    EXPECT_EQ(out->pixelWidth(), 240) << t->className();
    EXPECT_EQ(out->pixelHeight(), 160) << t->className();
    platform::Error error;
    EXPECT_TRUE(platform::ui::writeImageFile(*out, dir / (std::string(t->className()) + ".png"),
                                             platform::ui::ImageFormat::PNG, &error));
    if (auto* blur = dynamic_cast<ZIEBlurTransformation*>(t.get())) {
      auto quick = context.createImage(blur->quickResultFromImage(image, md));
      ASSERT_TRUE(quick);
      platform::ui::writeImageFile(*quick, dir / "ZIEBlurTransformation_quick.png",
                                   platform::ui::ImageFormat::PNG);
    }
  }
}

// ---- what each filter does to a gradient ----

// 96 × 64: red rises to the right, green upwards (y grows downwards in
// Image rows), blue is an 8-pixel checker of dark and light: ramps for the
// colour filters, hard edges for the blurs.
std::shared_ptr<Image> checkeredGradient() {
  auto image = std::make_shared<Image>(96, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x)
      image->setPixel(x, y,
                      Pixel{static_cast<uint8_t>(x * 255 / 95), static_cast<uint8_t>(255 - y * 255 / 63),
                            static_cast<uint8_t>(((x / 8 + y / 8) % 2) ? 215 : 40), 255});
  return image;
}

struct Stats {
  double luma = 0, r = 0, g = 0, b = 0, chroma = 0, minLuma = 1e9, maxLuma = -1e9;
  double cornerLuma = 0, centreLuma = 0;
  double edgeCorner = 0, edgeCentre = 0;
};

double lumaOf(Pixel p) {
  return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
}

// Largest difference of luma between neighbours inside [x0, x1) × [y0, y1).
double maxNeighbourDifference(const Image& image, int x0, int y0, int x1, int y1) {
  double best = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double l = lumaOf(image.pixelAt(x, y));
      best = std::max({best, std::abs(l - lumaOf(image.pixelAt(std::min(x + 1, x1 - 1), y))),
                       std::abs(l - lumaOf(image.pixelAt(x, std::min(y + 1, y1 - 1))))});
    }
  return best;
}

Stats measure(const Image& image) {
  Stats s;
  const int w = image.pixelWidth(), h = image.pixelHeight();
  int corner = 0, centre = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel p = image.pixelAt(x, y);
      const double l = lumaOf(p);
      s.luma += l, s.r += p.r, s.g += p.g, s.b += p.b;
      s.chroma += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
      s.minLuma = std::min(s.minLuma, l), s.maxLuma = std::max(s.maxLuma, l);
      const bool inCorner = (x < 12 || x >= w - 12) && (y < 12 || y >= h - 12);
      const bool inCentre = std::abs(x - w / 2) < 12 && std::abs(y - h / 2) < 12;
      if (inCorner) s.cornerLuma += l, ++corner;
      if (inCentre) s.centreLuma += l, ++centre;
    }
  const double n = double(w) * h;
  s.luma /= n, s.r /= n, s.g /= n, s.b /= n, s.chroma /= n;
  s.cornerLuma /= corner, s.centreLuma /= centre;
  s.edgeCorner = maxNeighbourDifference(image, 0, 0, 16, 16);
  s.edgeCentre = maxNeighbourDifference(image, w / 2 - 4, h / 2 - 4, w / 2 + 4, h / 2 + 4);
  return s;
}

// A flat mid-grey picture: an overlay's dark corners show on it alone.
std::shared_ptr<Image> flatGrey() {
  auto image = std::make_shared<Image>(96, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) image->setPixel(x, y, Pixel{128, 128, 128, 255});
  return image;
}

enum Property : unsigned {
  Unchanged = 1 << 0,        // every pixel as it was
  Warmer = 1 << 1,           // mean red minus mean blue up by more than 10
  Cooler = 1 << 2,           // mean blue minus mean red up by more than 10
  MoreSaturated = 1 << 3,    // mean chroma up by more than 15 %
  LessSaturated = 1 << 4,    // mean chroma down by more than 15 %
  Grey = 1 << 5,             // no chroma left
  LiftedBlacks = 1 << 6,     // darkest pixel lighter by more than 10
  LowerWhites = 1 << 7,      // lightest pixel darker by more than 20
  Brighter = 1 << 8,         // mean luma up by more than 8
  Darker = 1 << 9,           // mean luma down by more than 8
  LessGreen = 1 << 10,       // green below the mean of red and blue by 10 more
  Sepia = 1 << 11,           // red ≥ green ≥ blue in every pixel
  DarkCorners = 1 << 12,     // on flat grey, corners darker than the centre by more than 8
  BlurredCorners = 1 << 13,  // corner edges under half as steep, centre edges as they were
  BlurredAll = 1 << 14,      // centre edges under 80 % as steep
};

TEST(ZIEPicturesTest, WhatEachFilterDoesToAGradient) {
  auto source = checkeredGradient();
  const Stats before = measure(*source);
  platform::ci::CIContext context;
  auto scalar = [](auto t, float value) {
    t->setValue(value);
    return ZIETransformationPtr(t);
  };
  auto farFocus = std::make_shared<ZIEBeautifulBlurTransformation>();
  farFocus->setPoint({5000, 5000});
  struct Case {
    const char* name;
    ZIETransformationPtr transformation;
    unsigned properties;
  } cases[] = {
      {"identity", std::make_shared<ZIEFilterIdentity>(), Unchanged},
      {"Valencia", std::make_shared<ZIEFilterValencia>(), Warmer | LiftedBlacks},
      {"Instant", std::make_shared<ZIEFilterInstant>(), Warmer | LessSaturated | DarkCorners},
      {"Pro", std::make_shared<ZIEFilterPro>(), MoreSaturated | DarkCorners},
      {"Tokyo", std::make_shared<ZIEFilterTokyo>(), Cooler | DarkCorners},
      {"Crema", std::make_shared<ZIEFilterCrema>(), LessSaturated | LiftedBlacks},
      {"Vivid", std::make_shared<ZIEFilterVivid>(), MoreSaturated | DarkCorners},
      {"Aden", std::make_shared<ZIEFilterAden>(), LessSaturated | LiftedBlacks | Brighter},
      {"Lark", std::make_shared<ZIEFilterLark>(), LiftedBlacks | Brighter},
      {"Juno", std::make_shared<ZIEFilterJuno>(), Warmer},
      {"Ludwig", std::make_shared<ZIEFilterLudwig>(), LessSaturated},
      {"Slumber", std::make_shared<ZIEFilterSlumber>(), LessSaturated | LowerWhites | Darker},
      {"Reyes", std::make_shared<ZIEFilterReyes>(), LessSaturated | LiftedBlacks | Brighter},
      {"Caprice", std::make_shared<ZIEFilterCaprice>(), LessGreen | DarkCorners},
      {"Custom", std::make_shared<ZIEFilterCustom>(), LessSaturated | Sepia},
      {"brightness +1", scalar(std::make_shared<ZIEBrightnessTransformation>(), 1), Brighter},
      {"brightness -1", scalar(std::make_shared<ZIEBrightnessTransformation>(), -1), Darker},
      {"saturation 0", scalar(std::make_shared<ZIESaturationTransformation>(), 0), Grey},
      {"saturation 2", scalar(std::make_shared<ZIESaturationTransformation>(), 2), MoreSaturated},
      {"contrast 1.5 (gamma 2.25)", scalar(std::make_shared<ZIEContrastTransformation>(), 1.5f), Darker},
      {"contrast 0.5 (gamma 0.25)", scalar(std::make_shared<ZIEContrastTransformation>(), 0.5f), Brighter},
      {"blur", std::make_shared<ZIEBlurTransformation>(), BlurredCorners},
      // Its disc (the circle picture grown by 500 pixels a side) covers a
      // small picture wholly; moved far away, it leaves all of it blurred.
      {"beautiful blur, focus at the centre", std::make_shared<ZIEBeautifulBlurTransformation>(), Unchanged},
      {"beautiful blur, focus far away", farFocus, BlurredAll},
  };
  for (const auto& c : cases) {
    ZIEImageMetadata md;
    auto out = context.createImage(c.transformation->resultFromImage(CIImage::withImage(source), md));
    ASSERT_TRUE(out) << c.name;
    ASSERT_EQ(out->pixelWidth(), 96) << c.name;
    ASSERT_EQ(out->pixelHeight(), 64) << c.name;
    const Stats s = measure(*out);
    auto has = [&](Property p) { return (c.properties & p) != 0; };
    SCOPED_TRACE(c.name);

    bool identical = true;
    bool sepia = true;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const Pixel p = out->pixelAt(x, y);
        identical &= p == source->pixelAt(x, y);
        sepia &= p.r + 1 >= p.g && p.g + 1 >= p.b;
      }
    EXPECT_EQ(identical, has(Unchanged));
    if (has(Sepia)) {
      EXPECT_TRUE(sepia);
    }
    if (has(Warmer)) {
      EXPECT_GT((s.r - s.b) - (before.r - before.b), 10);
    }
    if (has(Cooler)) {
      EXPECT_GT((s.b - s.r) - (before.b - before.r), 10);
    }
    if (has(MoreSaturated)) {
      EXPECT_GT(s.chroma, 1.15 * before.chroma);
    }
    if (has(LessSaturated)) {
      EXPECT_LT(s.chroma, 0.85 * before.chroma);
    }
    if (has(Grey)) {
      EXPECT_LT(s.chroma, 2);
    }
    if (has(LiftedBlacks)) {
      EXPECT_GT(s.minLuma, before.minLuma + 10);
    }
    if (has(LowerWhites)) {
      EXPECT_LT(s.maxLuma, before.maxLuma - 20);
    }
    if (has(Brighter)) {
      EXPECT_GT(s.luma, before.luma + 8);
    }
    if (has(Darker)) {
      EXPECT_LT(s.luma, before.luma - 8);
    }
    if (has(LessGreen)) {
      EXPECT_GT((s.r + s.b) / 2 - s.g - ((before.r + before.b) / 2 - before.g), 10);
    }
    if (has(BlurredCorners)) {
      EXPECT_LT(s.edgeCorner, before.edgeCorner / 2);
      EXPECT_NEAR(s.edgeCentre, before.edgeCentre, 0.5);
    }
    if (has(BlurredAll)) {
      EXPECT_LT(s.edgeCentre, 0.8 * before.edgeCentre);
    }
    // Only the blurs wipe edges out; a colour curve may flatten them a little.
    if (!has(BlurredCorners) && !has(BlurredAll) && !has(Unchanged)) {
      EXPECT_GT(s.edgeCentre, 0.3 * before.edgeCentre);
    }
    // A colour filter keeps a flat picture flat unless it lays dark corners
    // over it.
    auto grey = context.createImage(c.transformation->resultFromImage(CIImage::withImage(flatGrey()), md));
    ASSERT_TRUE(grey);
    const Stats g = measure(*grey);
    if (has(DarkCorners)) {
      EXPECT_LT(g.cornerLuma, g.centreLuma - 8);
    } else {
      EXPECT_NEAR(g.cornerLuma, g.centreLuma, 1);
    }
  }
}

}  // namespace
}  // namespace tolvan
