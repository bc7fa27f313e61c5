// Draws one photo-like picture through every named filter and both blurs
// and leaves the pictures in image_editor_pictures/ of the test output folder,
// for eyes. Asserts only that each is drawn, at the picture's size.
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
std::shared_ptr<Image> photo(int w, int h) {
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
  auto source = photo(240, 160);
  const CIImage image = CIImage::withImage(source);
  platform::ci::CIContext context;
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
      std::make_shared<ZIEBeautifulBlurTransformation>(),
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

}  // namespace
}  // namespace tolvan
