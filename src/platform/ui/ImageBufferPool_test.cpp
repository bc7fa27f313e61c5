#include "platform/ui/ImageBufferPool.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/ui/Image.h"

namespace platform::ui {
namespace {

// A buffer comes back only once every image sharing its pixels is gone, and
// the next picture of its size is made in it as a fresh, transparent image.
TEST(ImageBufferPoolTest, ABufferIsReusedOnlyAfterEveryImageSharingItIsGone) {
  ImageBufferPool pool(2);
  auto first = pool.makeImage(8, 4, 2);
  ASSERT_EQ(first->pixelWidth(), 8);
  ASSERT_EQ(first->pixelHeight(), 4);
  EXPECT_EQ(first->scale(), 2);
  EXPECT_EQ(first->pixelAt(3, 2), (Pixel{0, 0, 0, 0}));
  first->setPixel(3, 2, {255, 0, 0, 255});
  const uint32_t* firstPixels = first->data();

  auto sharing = first->withScale(1);  // shares the pixels
  first.reset();
  EXPECT_EQ(pool.keptCount(), 0u);
  auto whileShared = pool.makeImage(8, 4);
  EXPECT_NE(whileShared->data(), firstPixels);
  EXPECT_EQ(sharing->pixelAt(3, 2), (Pixel{255, 0, 0, 255}));

  sharing.reset();
  EXPECT_EQ(pool.keptCount(), 1u);
  auto reused = pool.makeImage(8, 4);
  EXPECT_EQ(reused->data(), firstPixels);
  EXPECT_EQ(reused->pixelAt(3, 2), (Pixel{0, 0, 0, 0}));
}

TEST(ImageBufferPoolTest, KeepsAtMostItsCountAndDropsBuffersOfAnotherSize) {
  ImageBufferPool pool(2);
  { auto a = pool.makeImage(4, 4), b = pool.makeImage(4, 4), c = pool.makeImage(4, 4); }
  EXPECT_EQ(pool.keptCount(), 2u);
  // The stream's pictures changed size: the kept ones are not wanted again.
  auto larger = pool.makeImage(6, 4);
  EXPECT_EQ(larger->pixelWidth(), 6);
  EXPECT_EQ(pool.keptCount(), 0u);
  // Sides past the limits are clamped as a plain image's are.
  auto huge = pool.makeImage(Image::kMaxSide + 5, 0);
  EXPECT_EQ(huge->pixelWidth(), Image::kMaxSide);
  EXPECT_EQ(huge->pixelHeight(), 0);
}

// Frames are made on a worker and dropped on the main loop; an image may
// outlive its pool (a player gone while its last frame is still shown).
TEST(ImageBufferPoolTest, ImagesMadeOnOneThreadAndDroppedOnAnotherOrAfterThePool) {
  auto pool = std::make_unique<ImageBufferPool>(2);
  std::shared_ptr<Image> shown;
  std::thread worker([&] {
    for (int i = 0; i < 50; ++i) {
      auto frame = pool->makeImage(16, 16);
      frame->setPixel(0, 0, {0, 0, 255, 255});
      shown = std::move(frame);  // the previous frame goes back here
    }
  });
  worker.join();
  EXPECT_EQ(pool->keptCount(), 1u);
  pool.reset();
  EXPECT_EQ(shown->pixelAt(0, 0), (Pixel{0, 0, 255, 255}));
  shown.reset();  // freed, with no pool to go back to
}

}  // namespace
}  // namespace platform::ui
