// Animated GIFs: frames composed as a GIF's own rules say (palettes,
// transparency, what each frame leaves behind, interlaced rows), their
// delays and loop count, the memory cap and damaged files; a decoded GIF's
// first frame carrying the animation; and the view that plays it on the
// clock while it is in a window.
#include "platform/ui/AnimatedImage.h"

#include <gtest/gtest.h>

#include "devserver/gif/GifWriter.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Window.h"

namespace platform::ui {
namespace {

using namespace std::chrono_literals;
using devserver::GifFrame;

// Palette: 0 black, 1 red, 2 green, 3 blue.
const std::vector<uint32_t> kGifPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

GifFrame solidGifFrame(int left, int top, int w, int h, uint8_t index, int delay = 10, int disposal = 1) {
  GifFrame f;
  f.left = left;
  f.top = top;
  f.width = w;
  f.height = h;
  f.indices.assign(size_t(w) * size_t(h), index);
  f.delayCentiseconds = delay;
  f.disposal = disposal;
  return f;
}

std::shared_ptr<const AnimatedImage> decodedGIF(const std::vector<uint8_t>& bytes, Error* error = nullptr,
                                                size_t cap = AnimatedImage::kDefaultMemoryCap) {
  return AnimatedImage::decodeGIF(bytes, error, cap);
}

const Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

TEST(AnimatedImageTest, FramesAreComposedAsEachLeavesTheCanvas) {
  // A red 4x4 canvas; green over the top left kept; blue over the bottom
  // right that goes back to before; a frame whose transparent index lets
  // the canvas through; then a clear-to-background of the top left.
  std::vector<GifFrame> frames;
  frames.push_back(solidGifFrame(0, 0, 4, 4, 1, 10, 1));
  frames.push_back(solidGifFrame(0, 0, 2, 2, 2, 10, 1));
  frames.push_back(solidGifFrame(2, 2, 2, 2, 3, 10, 3));
  GifFrame see = solidGifFrame(0, 0, 4, 1, 0, 10, 2);
  see.transparentIndex = 0;
  see.indices[3] = 3;
  frames.push_back(see);
  frames.push_back(solidGifFrame(3, 3, 1, 1, 2, 10, 1));
  auto gif = decodedGIF(devserver::writeGif(4, 4, kGifPalette, frames, 0));
  ASSERT_TRUE(gif);
  ASSERT_EQ(gif->frameCount(), 5u);
  EXPECT_EQ(gif->frameAt(0)->pixelAt(3, 3), kRed);
  EXPECT_EQ(gif->frameAt(1)->pixelAt(0, 0), kGreen);
  EXPECT_EQ(gif->frameAt(1)->pixelAt(3, 3), kRed);
  EXPECT_EQ(gif->frameAt(2)->pixelAt(3, 3), kBlue);
  EXPECT_EQ(gif->frameAt(2)->pixelAt(0, 0), kGreen);
  // Frame 2 went back to before itself: red again under frame 3's row.
  EXPECT_EQ(gif->frameAt(3)->pixelAt(3, 3), kRed);
  EXPECT_EQ(gif->frameAt(3)->pixelAt(0, 0), kGreen);  // through the transparent index
  EXPECT_EQ(gif->frameAt(3)->pixelAt(3, 0), kBlue);
  // Frame 3 cleared its row to transparent.
  EXPECT_EQ(gif->frameAt(4)->pixelAt(0, 0), kClear);
  EXPECT_EQ(gif->frameAt(4)->pixelAt(0, 1), kGreen);
  EXPECT_EQ(gif->frameAt(4)->pixelAt(3, 3), kGreen);
  EXPECT_EQ(gif->frameAt(5), nullptr);

  // Asked out of order, and again with a cap that keeps no composed frame:
  // the same pictures.
  const size_t framesAlone = gif->maximumMemoryCost() - 5 * 4 * 4 * 4;
  auto tight = decodedGIF(devserver::writeGif(4, 4, kGifPalette, frames, 0), nullptr, framesAlone + 63);
  ASSERT_TRUE(tight);
  for (size_t i : {4u, 1u, 3u, 3u, 0u, 2u})
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(tight->frameAt(i)->pixelAt(x, y), gif->frameAt(i)->pixelAt(x, y))
            << i << " " << x << "," << y;
}

TEST(AnimatedImageTest, DelaysLoopsPalettesAndInterlacedRowsReadAsWritten) {
  GifFrame interlaced = solidGifFrame(0, 0, 3, 10, 0, 0);
  for (int y = 0; y < 10; ++y) std::fill_n(interlaced.indices.begin() + 3 * y, 3, uint8_t(y % 3 + 1));
  interlaced.interlaced = true;
  GifFrame local = solidGifFrame(0, 0, 3, 10, 1, 1);
  local.localPalette = {0x000000, 0x123456};
  const std::vector<GifFrame> frames = {interlaced, local, solidGifFrame(0, 0, 3, 10, 2, 25)};
  struct Case {
    std::optional<int> loop;
    int expected;
  };
  for (const auto& c : {Case{0, 0}, Case{3, 3}, Case{std::nullopt, 1}}) {
    auto gif = decodedGIF(devserver::writeGif(3, 10, kGifPalette, frames, c.loop));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->loopCount(), c.expected);
    // 0 and 1 hundredths play as a tenth of a second, as browsers do.
    EXPECT_DOUBLE_EQ(gif->frameDelay(0), 0.1);
    EXPECT_DOUBLE_EQ(gif->frameDelay(1), 0.1);
    EXPECT_DOUBLE_EQ(gif->frameDelay(2), 0.25);
    for (int y = 0; y < 10; ++y)
      EXPECT_EQ(gif->frameAt(0)->pixelAt(1, y), (std::vector<Pixel>{kRed, kGreen, kBlue}[y % 3])) << y;
    EXPECT_EQ(gif->frameAt(1)->pixelAt(0, 0), (Pixel{0x12, 0x34, 0x56, 255}));
  }
}

TEST(AnimatedImageTest, DamagedOrOversizedFilesAreRefusedOrShownStill) {
  const std::vector<GifFrame> frames = {solidGifFrame(0, 0, 8, 8, 1), solidGifFrame(0, 0, 8, 8, 2)};
  const auto bytes = devserver::writeGif(8, 8, kGifPalette, frames, 0);
  Error error;
  EXPECT_FALSE(decodedGIF(std::vector<uint8_t>{'G', 'I', 'F', '8', '9'}, &error));
  EXPECT_TRUE(error.is(kImageErrorDomain, kImageErrorUnknownFormat));
  // Cut in the second frame: the first plays alone; cut in the first: nothing.
  auto cut = decodedGIF(std::vector<uint8_t>(bytes.begin(), bytes.end() - 6));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->frameCount(), 1u);
  EXPECT_FALSE(decodedGIF(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40), &error));
  EXPECT_TRUE(error.is(kImageErrorDomain, kImageErrorCorrupt));
  // A small file that claims a canvas of gigabytes reads nothing more.
  auto huge = bytes;
  huge[6] = huge[7] = huge[8] = huge[9] = 0xFF;
  EXPECT_FALSE(decodedGIF(huge, &error));
  EXPECT_TRUE(error.is(kImageErrorDomain, kImageErrorTooLarge));
  // Past the cap: refused as an animation; the decoder shows the first frame still.
  EXPECT_FALSE(decodedGIF(bytes, &error, 1000));
  EXPECT_TRUE(error.is(kImageErrorDomain, kImageErrorTooLarge));
  std::vector<GifFrame> many(50, solidGifFrame(0, 0, 600, 600, 3));
  many.front() = solidGifFrame(0, 0, 600, 600, 1);
  auto still = decodeImage(devserver::writeGif(600, 600, kGifPalette, many, 0));
  ASSERT_TRUE(still);
  EXPECT_FALSE(still->animatedImage());
  EXPECT_EQ(still->pixelAt(10, 10), kRed);
}

TEST(AnimatedImageTest, ADecodedGIFIsItsFirstFrameCarryingTheAnimation) {
  const auto two =
      devserver::writeGif(6, 4, kGifPalette, {solidGifFrame(0, 0, 6, 4, 1), solidGifFrame(0, 0, 6, 4, 2)}, 0);
  EXPECT_EQ(sniffImageFormat(two), ImageFormat::GIF);
  auto image = decodeImage(two, 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), (Size{3, 2}));
  EXPECT_EQ(image->pixelAt(0, 0), kRed);
  ASSERT_TRUE(image->animatedImage());
  EXPECT_EQ(image->animatedImage()->frameCount(), 2u);
  // Wanted smaller for drawing, it keeps its frames.
  auto drawn = decodeImageForDrawing(two, {{2, 2}, true});
  ASSERT_TRUE(drawn && drawn->animatedImage());
  // One frame: a still picture.
  auto one =
      decodeImage(devserver::writeGif(6, 4, kGifPalette, {solidGifFrame(0, 0, 6, 4, 3)}, std::nullopt));
  ASSERT_TRUE(one);
  EXPECT_FALSE(one->animatedImage());
  EXPECT_EQ(one->pixelAt(5, 3), kBlue);
}

class AnimatedImageViewTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window_ = std::make_shared<Window>(Rect{0, 0, 100, 100});
    window_->makeKeyAndVisible();
  }
  void TearDown() override {
    window_.reset();
    PlatformTest::TearDown();
  }
  Pixel shown(const AnimatedImageView& view) { return view.image()->pixelAt(0, 0); }

  std::shared_ptr<Window> window_;
};

TEST_F(AnimatedImageViewTest, PlaysEachFrameForItsDelayInAWindowAsOftenAsThePictureSays) {
  auto bytes = devserver::writeGif(
      2, 2, kGifPalette,
      {solidGifFrame(0, 0, 2, 2, 1, 10), solidGifFrame(0, 0, 2, 2, 2, 30), solidGifFrame(0, 0, 2, 2, 3, 10)},
      2);
  auto view = std::make_shared<AnimatedImageView>();
  view->setImage(decodeImage(bytes));
  ASSERT_TRUE(view->animatedImage());
  EXPECT_FALSE(view->isPlaying());  // not in a window yet
  advance(1s);
  EXPECT_EQ(shown(*view), kRed);
  window_->addSubview(view);
  EXPECT_TRUE(view->isPlaying());
  advance(99ms);
  EXPECT_EQ(shown(*view), kRed);
  advance(1ms);
  EXPECT_EQ(shown(*view), kGreen);
  advance(299ms);
  EXPECT_EQ(shown(*view), kGreen);
  // Out of the window it holds its frame, and goes on when it is back.
  view->removeFromSuperview();
  advance(5s);
  EXPECT_EQ(shown(*view), kGreen);
  window_->addSubview(view);
  advance(300ms);
  EXPECT_EQ(shown(*view), kBlue);
  advance(100ms);
  EXPECT_EQ(view->currentFrameIndex(), 0u);  // the second pass
  advance(100ms + 300ms + 100ms);
  // Played twice: the last frame stays.
  EXPECT_EQ(shown(*view), kBlue);
  EXPECT_FALSE(view->isPlaying());
  advance(2s);
  EXPECT_EQ(shown(*view), kBlue);

  // A still picture ends the animation and shows as it is.
  auto still = Image::solid(Color::whiteColor(), {2, 2});
  view->setImage(decodeImage(bytes));
  EXPECT_TRUE(view->isPlaying());
  view->setImage(still);
  EXPECT_FALSE(view->animatedImage());
  EXPECT_FALSE(view->isPlaying());
  EXPECT_EQ(view->image(), still);
}

}  // namespace
}  // namespace platform::ui
