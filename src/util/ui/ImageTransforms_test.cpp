/*
 * Exercises the image transforms and the sampling helpers on small synthetic bitmaps. The helpers
 * build images of known pixels, so results can be checked by size and by single pixels picked on
 * either side of a border, corner or crop edge. The file tests write real JPEG and PNG files to a
 * temporary directory and read back only their header sizes.
 */
#include "util/ui/ImageTransforms.h"

#include <gtest/gtest.h>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"
#include "util/ui/ImageSampling.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::ContentMode;
using platform::ui::Image;
using platform::ui::ImageOrientation;
using platform::ui::Pixel;
using platform::ui::Size;

const Pixel kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Rows of pixels, top first.
std::shared_ptr<Image> bitmap(std::initializer_list<std::initializer_list<Pixel>> rows) {
  // The first row fixes the width, so there must be at least one row and the rows must be equally
  // long.
  auto image = std::make_shared<Image>(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (const auto& p : row) image->setPixel(x++, y, p);
    ++y;
  }
  return image;
}

// Filled with opaque red, so kept pixels stand out from transparent ones. With a side of 0 the
// loops set nothing and the image is empty.
std::shared_ptr<Image> blank(int w, int h) {
  auto image = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->setPixel(x, y, kRed);
  return image;
}

Size pixelSize(const ImageResult& r) {
  EXPECT_TRUE(r.ok());
  // EXPECT_TRUE does not leave the function, and ASSERT_TRUE cannot be used where a value is
  // returned, so this return keeps a failed result from being read.
  if (!r.ok()) return {};
  return {static_cast<double>(r.value()->pixelWidth()), static_cast<double>(r.value()->pixelHeight())};
}

TEST(ImageTransforms, ContentModeSizes) {
  auto image = blank(400, 200);
  EXPECT_EQ(pixelSize(resizedImageWithContentMode(*image, ContentMode::ScaleAspectFit, {100, 100})),
            (Size{100, 50}));
  EXPECT_EQ(pixelSize(resizedImageWithContentMode(*image, ContentMode::ScaleAspectFill, {100, 100})),
            (Size{200, 100}));
  // The crop starts at (150, 50): half of 400 - 100 and half of 200 - 100.
  EXPECT_EQ(pixelSize(resizedImageWithContentMode(*image, ContentMode::Center, {100, 100})),
            (Size{100, 100}));
  // ScaleToFill is a real mode but has no case in this function, although resizedSizeForBounds
  // accepts it below.
  auto unsupported = resizedImageWithContentMode(*image, ContentMode::ScaleToFill, {100, 100});
  ASSERT_FALSE(unsupported.ok());
  EXPECT_EQ(unsupported.error().code(), kImageTransformUnsupportedContentMode);
  EXPECT_FALSE(resizedImageWithContentMode(*image, static_cast<ContentMode>(99), {1, 1}).ok());
  // 33.9 pixels truncate to 33.
  EXPECT_EQ(pixelSize(resizedImageWithContentMode(*blank(100, 100), ContentMode::ScaleAspectFit, {33.9, 50})),
            (Size{33, 33}));

  EXPECT_EQ(resizedSizeForBounds(*image, {100, 100}, ContentMode::ScaleToFill), (Size{100, 100}));
  EXPECT_EQ(resizedSizeForBounds(*image, {100, 100}, ContentMode::ScaleAspectFit), (Size{100, 50}));
  EXPECT_EQ(resizedSizeForBounds(*image, {100, 100}, ContentMode::ScaleAspectFill), (Size{200, 100}));
  // Only the height exceeds the bounds, so only the height is limited.
  EXPECT_EQ(resizedSizeForBounds(*image, {500, 100}, ContentMode::Center), (Size{400, 100}));
  // The empty image wins over the mode: the result is its own size, not the bounds.
  EXPECT_EQ(resizedSizeForBounds(*blank(0, 0), {5, 5}, ContentMode::ScaleToFill), (Size{0, 0}));
}

TEST(ImageTransforms, ThumbnailTakesTheMiddle) {
  // 100 × 300: red, green, blue thirds from top to bottom.
  auto image = std::make_shared<Image>(100, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 100; ++x) image->setPixel(x, y, y < 100 ? kRed : y < 200 ? kGreen : kBlue);
  // Scaled by 0.5 to 50 × 150, the green third covers rows 50 to 99, which is exactly the crop.
  auto thumb = thumbnailImage(*image, 50, 0, 0);
  ASSERT_TRUE(thumb.ok());
  EXPECT_EQ(pixelSize(thumb), (Size{50, 50}));
  EXPECT_EQ(thumb.value()->pixelAt(0, 0), kGreen);
  EXPECT_EQ(thumb.value()->pixelAt(49, 49), kGreen);

  auto framed = thumbnailImage(*image, 50, 2, 10);
  ASSERT_TRUE(framed.ok());
  EXPECT_EQ(pixelSize(framed), (Size{54, 54}));
  // x = 1 lies in the two-pixel border, halfway down, where no corner plays a part.
  EXPECT_EQ(framed.value()->pixelAt(1, 27).a, 0);  // border
  // The clip starts at (2, 2), so the corner's centre is (12, 12). Even the nearest sample,
  // (3.875, 3.875), is about 11.5 away, beyond the radius of 10.
  EXPECT_EQ(framed.value()->pixelAt(3, 3).a, 0);   // rounded corner
  EXPECT_EQ(framed.value()->pixelAt(27, 27), kGreen);
}

TEST(ImageTransforms, BordersAndCorners) {
  auto bordered = transparentBorderImage(*blank(10, 10), 2);
  EXPECT_EQ(bordered->pixelWidth(), 14);
  EXPECT_EQ(bordered->pixelHeight(), 14);
  // Covers the top row, the second column and the last column, so both the width of the border and
  // its far side are tested.
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(bordered->pixelAt(i, 0).a, 0);
    EXPECT_EQ(bordered->pixelAt(1, i).a, 0);
    EXPECT_EQ(bordered->pixelAt(13, i).a, 0);
  }
  EXPECT_EQ(bordered->pixelAt(2, 2), kRed);
  // The image occupies pixels 2 to 11, so this is its last one.
  EXPECT_EQ(bordered->pixelAt(11, 11), kRed);

  // A radius of 10 on a side of 20 turns the square into a circle that touches the middle of each
  // edge.
  auto rounded = roundedCornerImage(*blank(20, 20), 10, 0);
  EXPECT_EQ(rounded->pixelAt(0, 0).a, 0);
  EXPECT_EQ(rounded->pixelAt(10, 0), kRed);
  EXPECT_EQ(rounded->pixelAt(10, 10), kRed);
  // 10 of the 16 samples fall inside, a coverage of 0.625, which brings the alpha from 255 down to
  // 159.
  EXPECT_GT(rounded->pixelAt(2, 3).a, 0);  // anti-aliased edge
  EXPECT_LT(rounded->pixelAt(2, 3).a, 255);

  platform::ui::Path plain;
  // One zero radius is enough for a plain rectangle, even though the other is 3.
  addRoundedRectToPath(plain, {0, 0, 10, 5}, 0, 3);
  EXPECT_EQ(plain.elements().size(), platform::ui::Path::rect({0, 0, 10, 5}).elements().size());
  platform::ui::Path round;
  addRoundedRectToPath(round, {0, 0, 10, 10}, 3, 3);
  EXPECT_TRUE(round.contains({5, 5}));
  // The corner's centre is (3, 3); this point is about 3.96 away, outside the radius of 3.
  EXPECT_FALSE(round.contains({0.2, 0.2}));
}

TEST(ImageTransforms, OrientationAndShape) {
  auto image = blank(300, 200)->withOrientation(ImageOrientation::Right);
  EXPECT_EQ(pixelSize(imageWithFixedOrientation(*image)), (Size{200, 300}));
  EXPECT_EQ(pixelSize(imageWithFixedOrientation(*blank(300, 200))), (Size{300, 200}));
  // 12 lies outside the known orientations 0 to 7.
  auto bad = imageWithFixedOrientation(*blank(3, 2)->withOrientation(static_cast<ImageOrientation>(12)));
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().code(), kImageTransformInvalidOrientation);

  // A 2 × 1 bitmap of red then blue, shown turned right: red on top.
  auto turned = imageWithFixedOrientation(*bitmap({{kRed, kBlue}})->withOrientation(ImageOrientation::Right));
  ASSERT_TRUE(turned.ok());
  EXPECT_EQ(turned.value()->pixelAt(0, 0), kRed);
  EXPECT_EQ(turned.value()->pixelAt(0, 1), kBlue);
  auto mirrored =
      imageWithFixedOrientation(*bitmap({{kRed, kBlue}})->withOrientation(ImageOrientation::UpMirrored));
  EXPECT_EQ(mirrored.value()->pixelAt(0, 0), kBlue);

  auto up = blank(4, 4);
  // Compares pointers: an upright image must come back as the same object.
  EXPECT_EQ(fixedRotation(up).value(), up);
  EXPECT_EQ(pixelSize(fixedRotation(blank(4, 2)->withOrientation(ImageOrientation::Left))), (Size{2, 4}));

  EXPECT_TRUE(isExtremelyTall(*blank(100, 200)));
  // The limit of 2 is inclusive; 199 / 100 = 1.99 just misses it.
  EXPECT_FALSE(isExtremelyTall(*blank(100, 199)));
  EXPECT_TRUE(isExtremelyWide(*blank(200, 100)));
  EXPECT_FALSE(isExtremelyTall(*blank(0, 0)));
  EXPECT_FALSE(isExtremelyWide(*blank(0, 0)));

  // Only columns and rows 8 and 9 exist inside the rectangle.
  EXPECT_EQ(pixelSize(croppedImage(*blank(10, 10), {8, 8, 5, 5})), (Size{2, 2}));  // clipped
  EXPECT_FALSE(croppedImage(*blank(10, 10), {20, 20, 5, 5}).ok());
}

TEST(ImageTransforms, BorderMaskIsWhiteInsideTheBorder) {
  // On 6 × 5 with a border of 2, just (2, 2) and (3, 2) are white; the other points checked lie
  // directly beside them or in the corner.
  auto mask = newBorderMask(2, {6, 5});
  ASSERT_TRUE(mask);
  ASSERT_EQ(mask->pixelWidth(), 6);
  ASSERT_EQ(mask->pixelHeight(), 5);
  auto at = [&](int x, int y) { return mask->data()[y * 6 + x]; };
  EXPECT_EQ(at(0, 0), 0xFF000000u);
  EXPECT_EQ(at(1, 2), 0xFF000000u);
  EXPECT_EQ(at(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(at(3, 2), 0xFFFFFFFFu);
  EXPECT_EQ(at(4, 2), 0xFF000000u);
  EXPECT_EQ(at(2, 3), 0xFF000000u);
  EXPECT_FALSE(newBorderMask(1, {0, 4}));
}

TEST(ImageTransforms, OrientationTransformsMapTheDrawnRectOntoTheNewSize) {
  using platform::ui::ImageOrientation;
  const double W = 30, H = 20;
  const platform::ui::Image source(4, 4, 1);
  for (int o = 0; o < 8; ++o) {
    auto image = source.withOrientation(static_cast<ImageOrientation>(o));
    const auto t = transformForOrientation(*image, {W, H});
    // Sideways orientations draw into a rectangle with swapped sides, H × W, which the transform
    // must turn into W × H. Unequal sides make a missing swap visible.
    const bool sideways = o == 2 || o == 3 || o == 6 || o == 7;
    const auto r = t.apply(platform::ui::Rect(0, 0, sideways ? H : W, sideways ? W : H));
    // A tolerance is needed because rotations by multiples of M_PI_2 leave tiny rounding errors.
    EXPECT_NEAR(r.x(), 0, 1e-9) << o;
    EXPECT_NEAR(r.y(), 0, 1e-9) << o;
    EXPECT_NEAR(r.width(), W, 1e-9) << o;
    EXPECT_NEAR(r.height(), H, 1e-9) << o;
  }
  EXPECT_TRUE(transformForOrientation(source, {W, H}).isIdentity());
  // Mirrored up: the left edge lands on the right.
  const auto mirrored =
      transformForOrientation(*source.withOrientation(ImageOrientation::UpMirrored), {W, H});
  EXPECT_NEAR(mirrored.apply(platform::ui::Point{0, 0}).x, W, 1e-9);
  // Down: the origin goes to the far corner.
  const auto down = transformForOrientation(*source.withOrientation(ImageOrientation::Down), {W, H});
  EXPECT_NEAR(down.apply(platform::ui::Point{0, 0}).x, W, 1e-9);
  EXPECT_NEAR(down.apply(platform::ui::Point{0, 0}).y, H, 1e-9);
}

TEST(ImageSampling, PixelsColoursAndGreyscale) {
  auto dot = imageWithColor(Color::rgba(1, 0, 0, 1));
  EXPECT_EQ(dot->pixelWidth(), 1);
  EXPECT_EQ(dot->pixelAt(0, 0), kRed);

  auto two = bitmap({{kRed, kBlue}});
  auto colors = getRGBAsAtX(*two, 0, 0, 2);
  ASSERT_TRUE(colors.ok());
  EXPECT_EQ(colors.value(), (std::vector<Color>{Color::red(), Color::blue()}));
  // The run would end at 1 + 2 = 3 in a bitmap of 2 pixels.
  EXPECT_FALSE(getRGBAsAtX(*two, 1, 0, 2).ok());
  EXPECT_FALSE(getRGBAsAtX(*two, -1, 0, 1).ok());
  // Row 1 starts at index 2, already past the end.
  EXPECT_FALSE(getRGBAsAtX(*two, 0, 1, 1).ok());
  EXPECT_TRUE(getRGBAsAtX(*two, 1, 0, 1).ok());

  auto grey = kw_greyscaleImage(*bitmap({{kRed, Pixel{}}}));
  // 0.3 × 255 = 76.5 rounds to 77.
  EXPECT_EQ(grey->pixelAt(0, 0), (Pixel{77, 77, 77, 255}));
  // The transparent pixel turns into opaque black: its alpha becomes 255.
  EXPECT_EQ(grey->pixelAt(1, 0), (Pixel{0, 0, 0, 255}));

  // Left half red, right half blue; the right half cut out at scale 2.
  auto halves = std::make_shared<Image>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) halves->setPixel(x, y, x < 4 ? kRed : kBlue);
  // 4 × 8 points at scale 2 make 8 × 16 pixels.
  auto cut = kw_croppedWithRect(*halves, {4, 0, 4, 8}, 2);
  EXPECT_EQ(cut->pixelWidth(), 8);
  EXPECT_EQ(cut->pixelHeight(), 16);
  EXPECT_EQ(cut->pixelAt(4, 8), kBlue);
  EXPECT_EQ(cut->pixelAt(7, 15), kBlue);
}

// Supplies the temporary directory that the written files go to.
class ImageFileTest : public platform::testing::PlatformTest {};

TEST_F(ImageFileTest, SizeFromTheHeader) {
  auto image = blank(640, 480);
  auto jpeg = tempDir() / "a.jpg";
  auto png = tempDir() / "a.png";
  ASSERT_TRUE(platform::ui::writeImageFile(*image, jpeg, platform::ui::ImageFormat::JPEG));
  ASSERT_TRUE(platform::ui::writeImageFile(*blank(3, 7), png, platform::ui::ImageFormat::PNG));
  EXPECT_EQ(sizeForRefImage(jpeg), (Size{640, 480}));
  EXPECT_EQ(sizeForRefImage(png), (Size{3, 7}));
  EXPECT_EQ(sizeForRefImage(tempDir() / "missing.jpg"), (Size{0, 0}));
  // A JPEG start followed by a segment whose length is 1. The length includes its own two bytes,
  // so anything below 2 is rejected.
  const uint8_t junk[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01};
  EXPECT_EQ(imageSizeFromHeader(junk), (Size{0, 0}));
}

}  // namespace
}  // namespace tolvan
