#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageContext.h"

namespace platform::ui {
namespace {

class ImageTest : public platform::testing::PlatformTest {
 protected:
  // A 4 × 2 image: opaque red, green, blue, white on top; half-transparent
  // red, transparent, opaque black, opaque gray below.
  static std::shared_ptr<Image> sample() {
    auto image = std::make_shared<Image>(4, 2);
    Pixel row[8] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255},
                    {255, 0, 0, 128}, {0, 0, 0, 0},     {0, 0, 0, 255},   {128, 128, 128, 255}};
    for (int i = 0; i < 8; ++i) image->setPixel(i % 4, i / 4, row[i]);
    return image;
  }
  static void expectNear(Pixel a, Pixel b, int tolerance) {
    EXPECT_NEAR(a.r, b.r, tolerance);
    EXPECT_NEAR(a.g, b.g, tolerance);
    EXPECT_NEAR(a.b, b.b, tolerance);
    EXPECT_NEAR(a.a, b.a, tolerance);
  }
  std::filesystem::path writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto path = tempDir() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
};

TEST_F(ImageTest, PngRoundTripKeepsPixelsAndAlpha) {
  auto image = sample();
  auto path = tempDir() / "sample.png";
  Error error;
  ASSERT_TRUE(writeImageFile(*image, path, ImageFormat::PNG, &error)) << error.describe();
  auto back = readImageFile(path, 2, &error);
  ASSERT_TRUE(back) << error.describe();
  EXPECT_EQ(back->pixelWidth(), 4);
  EXPECT_EQ(back->size(), (Size{2, 1}));  // at scale 2
  for (int i = 0; i < 8; ++i) {
    // Half-transparent pixels lose a little to premultiplication.
    expectNear(back->pixelAt(i % 4, i / 4), image->pixelAt(i % 4, i / 4), 1);
  }
  EXPECT_EQ(back->pixelAt(0, 0), (Pixel{255, 0, 0, 255}));
}

TEST_F(ImageTest, JpegRoundTripIsCloseAndOpaque) {
  auto image = Image::solid(Color::rgb255(200, 40, 90), {16, 16});
  auto bytes = encodeJPEG(*image, 0.95);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(sniffImageFormat(*bytes), ImageFormat::JPEG);
  Error error;
  auto back = decodeImage(*bytes, 1, &error);
  ASSERT_TRUE(back) << error.describe();
  expectNear(back->pixelAt(8, 8), {200, 40, 90, 255}, 4);
  // Transparent pixels are laid over white.
  auto clear = decodeImage(*encodeJPEG(Image(8, 8)), 1);
  ASSERT_TRUE(clear);
  expectNear(clear->pixelAt(3, 3), {255, 255, 255, 255}, 2);
}

// A JPEG with an APP1 Exif segment, right after the start marker, holding
// one orientation entry in the given byte order (and, when asked, a broken
// IFD offset).
std::vector<uint8_t> withExifOrientation(std::vector<uint8_t> jpeg, uint16_t orientation, bool bigEndian,
                                         uint32_t ifdOffset = 8) {
  std::vector<uint8_t> tiff;
  auto put16 = [&](uint16_t v) {
    if (bigEndian) {
      tiff.insert(tiff.end(), {uint8_t(v >> 8), uint8_t(v)});
    } else {
      tiff.insert(tiff.end(), {uint8_t(v), uint8_t(v >> 8)});
    }
  };
  auto put32 = [&](uint32_t v) {
    if (bigEndian) {
      put16(uint16_t(v >> 16)), put16(uint16_t(v));
    } else {
      put16(uint16_t(v)), put16(uint16_t(v >> 16));
    }
  };
  tiff.insert(tiff.end(), bigEndian ? std::initializer_list<uint8_t>{'M', 'M'}
                                    : std::initializer_list<uint8_t>{'I', 'I'});
  put16(42);
  put32(ifdOffset);
  put16(2);  // two entries: an unrelated one, then the orientation
  put16(0x010F), put16(2), put32(4), put32(0);
  put16(0x0112), put16(3), put32(1), put16(orientation), put16(0);
  put32(0);
  std::vector<uint8_t> app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  app1.insert(app1.end(), tiff.begin(), tiff.end());
  const size_t length = app1.size() - 2;
  app1[2] = uint8_t(length >> 8), app1[3] = uint8_t(length);
  jpeg.insert(jpeg.begin() + 2, app1.begin(), app1.end());
  return jpeg;
}

// A picture red in its left half and blue in its right.
std::shared_ptr<Image> redLeftBlueRight(int width, int height) {
  auto image = std::make_shared<Image>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image->setPixel(x, y, x < width / 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255});
  return image;
}

TEST_F(ImageTest, JpegExifOrientationIsHonoured) {
  // 16 × 8: red on the left, blue on the right.
  auto source = redLeftBlueRight(16, 8);
  const auto jpeg = *encodeJPEG(*source, 0.95);
  struct Case {
    uint16_t exif;
    ImageOrientation orientation;
  } cases[] = {
      {1, ImageOrientation::Up},
      {2, ImageOrientation::UpMirrored},
      {3, ImageOrientation::Down},
      {4, ImageOrientation::DownMirrored},
      {5, ImageOrientation::LeftMirrored},
      {6, ImageOrientation::Right},
      {7, ImageOrientation::RightMirrored},
      {8, ImageOrientation::Left},
      {0, ImageOrientation::Up},
      {9, ImageOrientation::Up},
  };
  for (bool bigEndian : {true, false}) {
    for (const auto& c : cases) {
      Error error;
      auto image = decodeImage(withExifOrientation(jpeg, c.exif, bigEndian), 1, &error);
      ASSERT_TRUE(image) << c.exif << ": " << error.describe();
      EXPECT_EQ(image->orientation(), c.orientation) << c.exif << (bigEndian ? " MM" : " II");
    }
  }
  // 6: turned a quarter clockwise to be shown, so the left (red) half ends on top.
  auto turned = decodeImage(withExifOrientation(jpeg, 6, false));
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->size(), (Size{8, 16}));
  auto upright = turned->resized(turned->size());
  expectNear(upright->pixelAt(4, 2), {255, 0, 0, 255}, 24);
  expectNear(upright->pixelAt(4, 13), {0, 0, 255, 255}, 24);
  // An IFD offset past the segment is no orientation, and no failure.
  auto broken = decodeImage(withExifOrientation(jpeg, 6, true, 0xFFFFFFF0u));
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->orientation(), ImageOrientation::Up);
}

TEST_F(ImageTest, JpegCutInItsScanIsAnError) {
  // Noise compresses badly, so the scan makes up most of the file.
  auto noisy = std::make_shared<Image>(64, 64);
  uint32_t seed = 12345;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      seed = seed * 1664525u + 1013904223u;
      noisy->setPixel(x, y, {uint8_t(seed >> 24), uint8_t(seed >> 16), uint8_t(seed >> 8), 255});
    }
  const auto jpeg = *encodeJPEG(*noisy, 0.9);
  ASSERT_TRUE(decodeImage(jpeg));
  for (double part : {0.3, 0.5, 0.7, 0.9, 0.97}) {
    Error error;
    const std::vector<uint8_t> cut(jpeg.begin(),
                                   jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() * part));
    EXPECT_EQ(decodeImage(cut, 1, &error), nullptr) << part;
    EXPECT_TRUE(error.is(kImageErrorDomain, kImageErrorCorrupt)) << part << ": " << error.describe();
  }
  // Only the end marker missing: every row is there, and the picture is kept.
  const std::vector<uint8_t> noEnd(jpeg.begin(), jpeg.end() - 2);
  Error error;
  auto kept = decodeImage(noEnd, 1, &error);
  ASSERT_TRUE(kept) << error.describe();
  EXPECT_EQ(kept->pixelAt(63, 63), decodeImage(jpeg)->pixelAt(63, 63));
}

TEST_F(ImageTest, BadFilesGiveErrorValues) {
  auto png = *encodePNG(*sample());
  auto jpeg = *encodeJPEG(*Image::solid(Color::red(), {8, 8}));

  // A PNG header claiming 100000 × 100000 pixels, with a valid checksum.
  std::vector<uint8_t> huge(png.begin(), png.begin() + 33);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) huge[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
  };
  put32(16, 100000);
  put32(20, 100000);
  put32(29, static_cast<uint32_t>(crc32(0, huge.data() + 12, 17)));
  huge.insert(huge.end(), png.begin() + 33, png.end());

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int64_t code;
  } cases[] = {
      {"empty", {}, kImageErrorUnknownFormat},
      {"text", {'h', 'e', 'l', 'l', 'o'}, kImageErrorUnknownFormat},
      {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2), kImageErrorCorrupt},
      {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 8), kImageErrorCorrupt},
      {"png huge", huge, kImageErrorTooLarge},
      {"jpeg marker then garbage", {0xFF, 0xD8, 0xFF, 0x00, 0x13, 0x37}, kImageErrorCorrupt},
      {"jpeg cut in its header", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 40), kImageErrorCorrupt},
  };
  for (const auto& c : cases) {
    Error error;
    EXPECT_EQ(decodeImage(c.bytes, 1, &error), nullptr) << c.name;
    EXPECT_TRUE(error.is(kImageErrorDomain, c.code)) << c.name << ": " << error.describe();
  }
  Error error;
  EXPECT_EQ(readImageFile(tempDir() / "missing.png", 1, &error), nullptr);
  EXPECT_TRUE(error.is(kImageErrorDomain, kImageErrorFile));
}

TEST_F(ImageTest, AssetLookupPicksTheScreenScaleThenNearest) {
  auto root = tempDir() / "images";
  auto png = [](int side) { return *encodePNG(Image(side, side)); };
  writeBytes("images/all.png", png(10));
  writeBytes("images/all@2x.png", png(20));
  writeBytes("images/all@3x.png", png(30));
  writeBytes("images/only3@3x.png", png(30));
  writeBytes("images/only1.png", png(10));
  writeBytes("images/chat/bubble@2x.png", png(20));
  writeBytes("images/broken@2x.png", {1, 2, 3});
  writeBytes("secret.png", png(10));

  ImageAssets assets(root, 2);
  struct Case {
    const char* name;
    double screen;
    double scale;  // 0: not found
  } cases[] = {
      {"all", 2, 2},    {"all", 3, 3},       {"all", 1, 1},         {"all.png", 2, 2},
      {"only3", 2, 3},  {"only1", 3, 1},     {"chat/bubble", 2, 2}, {"missing", 2, 0},
      {"broken", 2, 0}, {"../secret", 2, 0}, {"/etc/passwd", 2, 0}, {"", 2, 0},
  };
  for (const auto& c : cases) {
    auto image = assets.named(c.name, c.screen);
    if (c.scale == 0) {
      EXPECT_EQ(image, nullptr) << c.name;
      continue;
    }
    ASSERT_TRUE(image) << c.name << " at " << c.screen;
    EXPECT_EQ(image->scale(), c.scale) << c.name << " at " << c.screen;
    EXPECT_EQ(image->size(), (Size{10, 10})) << c.name;
  }
  EXPECT_EQ(assets.named("all"), assets.named("all"));  // kept once loaded

  // A miss is remembered too (shipped images do not appear while the app
  // runs), until the cache is cleared or the folder or scale changes.
  writeBytes("images/missing@2x.png", png(20));
  EXPECT_EQ(assets.named("missing", 2), nullptr);
  assets.clearCache();
  EXPECT_NE(assets.named("missing", 2), nullptr);
  EXPECT_EQ(assets.named("late"), nullptr);
  writeBytes("images/late@2x.png", png(20));
  assets.setScreenScale(2);
  EXPECT_NE(assets.named("late"), nullptr);
}

TEST_F(ImageTest, AssetsGiveBackPicturesNothingHoldsBeyondTheRecentOnes) {
  auto root = tempDir() / "images";
  auto png = [](int side) { return *encodePNG(Image(side, side)); };
  writeBytes("images/banner@2x.png", png(800));  // 2.4 MB of pixels: over the budget alone
  writeBytes("images/icon@2x.png", png(20));
  writeBytes("images/other@2x.png", png(20));
  ImageAssets assets(root, 2);

  std::weak_ptr<Image> banner = assets.named("banner");
  EXPECT_FALSE(banner.expired());  // the newest stays, even over the budget
  auto icon = assets.named("icon");
  EXPECT_TRUE(banner.expired());  // a closed screen's banner went back
  EXPECT_LE(assets.keptBytes(), ImageAssets::kKeptBytes);

  // What a view holds is the same picture on every lookup, kept or not.
  auto shown = assets.named("banner");
  ASSERT_TRUE(shown);
  EXPECT_EQ(assets.named("icon"), icon);
  EXPECT_EQ(assets.named("banner"), shown);

  // Small pictures nothing holds stay for the next screen within the budget.
  std::weak_ptr<Image> other = assets.named("other");
  shown.reset();
  icon.reset();
  (void)assets.named("icon");
  EXPECT_FALSE(other.expired());
  EXPECT_LE(assets.keptBytes(), ImageAssets::kKeptBytes);
}

TEST_F(ImageTest, DrawingIntoABitmapAndReadingPixelsBack) {
  ImageContext context({20, 10}, 2);
  context.fill(Color::blue(), Rect(0, 0, 20, 10));
  context.drawImage(*Image::solid(Color::red(), {5, 5}), Rect(10, 0, 10, 10));
  Color green = Color::green();
  auto mask = sample()->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
  context.drawImage(*mask, Rect(0, 0, 2, 1), 1, &green);  // one pixel per pixel
  auto out = context.image();
  ASSERT_EQ(out->pixelWidth(), 40);
  EXPECT_EQ(out->pixelAt(30, 10), (Pixel{255, 0, 0, 255}));  // stretched red
  EXPECT_EQ(out->pixelAt(5, 15), (Pixel{0, 0, 255, 255}));   // background
  EXPECT_EQ(out->pixelAt(0, 0), (Pixel{0, 255, 0, 255}));    // template: shape in the tint
  EXPECT_EQ(out->pixelAt(1, 1), (Pixel{0, 0, 255, 255}));    // its transparent pixel shows through
}

// A finished context hands over the picture it drew (the same pixels a copy
// shows) and draws nothing after; a new picture is clear to its last pixel,
// even where a painted one of its size was freed just before, whether its
// pixels come from the heap or are a mapping of their own (a photograph's).
TEST_F(ImageTest, AFinishedContextHandsOverItsPictureAndNewPicturesAreClearToTheEnd) {
  ImageContext context({300, 300}, 1);
  context.fill(Color::red(), Rect(0, 0, 300, 300));
  const auto copy = context.image();
  const auto finished = context.finishedImage();
  ASSERT_EQ(finished->pixelWidth(), 300);
  EXPECT_EQ(finished->pixelAt(299, 299), copy->pixelAt(299, 299));
  EXPECT_EQ(finished->pixelAt(299, 299), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(context.cairo(), nullptr);
  context.fill(Color::blue(), Rect(0, 0, 300, 300));
  EXPECT_EQ(context.finishedImage()->pixelAt(0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(context.image()->pixelAt(0, 0), (Pixel{255, 0, 0, 255}));

  // 90,000 words from the heap; 4.4 M words (17.6 MB), a mapping of their own.
  for (const int side : {300, 2100}) {
    (void)Image::solid(Color::red(), {double(side), double(side)});
    Image fresh(side, side, 1);
    const uint32_t* words = fresh.data();
    EXPECT_TRUE(std::all_of(words, words + size_t(side) * side, [](uint32_t w) { return w == 0; })) << side;
    fresh.setPixel(side - 1, side - 1, {0, 0, 255, 255});
    EXPECT_EQ(fresh.pixelAt(side - 1, side - 1), (Pixel{0, 0, 255, 255})) << side;
  }
}

TEST_F(ImageTest, CapInsetsKeepCornersWhileTheMiddleStretches) {
  // 3 × 3: red corners, a blue middle cross.
  Image source(3, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      bool corner = x != 1 && y != 1;
      source.setPixel(x, y, corner ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255});
    }
  }
  for (auto mode : {ImageResizingMode::Stretch, ImageResizingMode::Tile}) {
    auto stretchable = source.resizableWithCapInsets({1, 1, 1, 1}, mode);
    ImageContext context({30, 20});
    context.drawImage(*stretchable, Rect(0, 0, 30, 20));
    auto out = context.image();
    EXPECT_EQ(out->pixelAt(0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(out->pixelAt(29, 19), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(out->pixelAt(1, 0), (Pixel{0, 0, 255, 255}));  // the corner stayed one point wide
    EXPECT_EQ(out->pixelAt(15, 10), (Pixel{0, 0, 255, 255}));
  }
}

// A stretched bubble placed off the pixel grid: where two of its nine parts
// meet, the pixel is covered whole, not drawn twice at half coverage with
// the background showing through as a light seam.
TEST_F(ImageTest, NinePartsMeetWithoutASeamOffThePixelGrid) {
  auto bubble = Image::solid(Color::red(), {9, 9})->resizableWithCapInsets({4, 4, 4, 4});
  for (double x : {0.0, 0.3, 0.25, 0.7}) {
    ImageContext context({30, 20}, 2, false);
    context.drawImage(*bubble, Rect(x, 0.35, 20.45, 12.3));
    auto out = context.image();
    for (int px = 2; px < 40; ++px) EXPECT_EQ(out->pixelAt(px, 12).a, 255) << "x " << x << " pixel " << px;
    for (int py = 2; py < 24; ++py) EXPECT_EQ(out->pixelAt(20, py).a, 255) << "x " << x << " pixel " << py;
  }
}

TEST_F(ImageTest, OrientationAndResizing) {
  Image source(2, 1);
  source.setPixel(0, 0, {255, 0, 0, 255});
  source.setPixel(1, 0, {0, 0, 255, 255});
  // Right: drawn turned a quarter clockwise, so the left pixel ends on top.
  auto right = source.withOrientation(ImageOrientation::Right);
  EXPECT_EQ(right->size(), (Size{1, 2}));
  auto upright = right->resized(right->size());
  EXPECT_EQ(upright->pixelAt(0, 0), (Pixel{255, 0, 0, 255}));
  EXPECT_EQ(upright->pixelAt(0, 1), (Pixel{0, 0, 255, 255}));

  auto big = Image::solid(Color::red(), {10, 10})->resized({4, 2}, 3);
  EXPECT_EQ(big->pixelWidth(), 12);
  EXPECT_EQ(big->pixelHeight(), 6);
  EXPECT_EQ(big->pixelAt(11, 5), (Pixel{255, 0, 0, 255}));
}

TEST_F(ImageTest, PicturesDecodedForDrawingHoldNoMorePixelsThanDrawn) {
  // A 640 x 480 photograph, as a JPEG (scaled while it decodes) and as a PNG.
  auto source = redLeftBlueRight(640, 480);
  const auto jpeg = *encodeJPEG(*source, 0.95);
  const auto png = *encodePNG(*source, nullptr, PNGEffort::Fast);
  struct Case {
    const char* name;
    Size target;
    bool fill;
    int width, height;
  };
  const Case cases[] = {
      {"cover 200 x 100", {200, 100}, true, 200, 150},
      {"fit in 200 x 100", {200, 100}, false, 134, 100},
      {"larger than the picture", {1280, 960}, true, 640, 480},
      {"within a pixel of it", {639, 479}, true, 640, 480},
      {"no area", {0, 100}, true, 640, 480},
  };
  for (const auto& bytes : {jpeg, png}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) +
                   (sniffImageFormat(bytes) == ImageFormat::JPEG ? " (JPEG)" : " (PNG)"));
      Error error;
      auto image = decodeImageForDrawing(bytes, {c.target, c.fill}, &error);
      ASSERT_TRUE(image) << error.describe();
      EXPECT_EQ(image->pixelWidth(), c.width);
      EXPECT_EQ(image->pixelHeight(), c.height);
      // Laid out as the whole picture: its size in points, to within one of the pixels it keeps.
      EXPECT_NEAR(image->size().width * image->scale(), 640 * image->scale(), 1);
      EXPECT_NEAR(image->size().height * image->scale(), 480 * image->scale(), 1);
      expectNear(image->pixelAt(c.width / 4, c.height / 2), {255, 0, 0, 255}, 8);
      expectNear(image->pixelAt(c.width * 3 / 4, c.height / 2), {0, 0, 255, 255}, 8);
    }
  }
  EXPECT_FALSE(decodeImageForDrawing(std::vector<uint8_t>{1, 2, 3}, {{10, 10}, true}));
}

}  // namespace
}  // namespace platform::ui
