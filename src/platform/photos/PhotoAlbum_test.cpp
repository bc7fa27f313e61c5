/*
 * Saves real pictures through the shared album and reads the results back from disk. The fixture's
 * save() turns the asynchronous completion into a return value by running the loop until the
 * answer arrives.
 */
#include "platform/photos/PhotoAlbum.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::photos {
namespace {

// An answer that came, carrying no error.
const std::optional<std::optional<Error>> kSaved{std::in_place};

class PhotoAlbumTest : public testing::PlatformTest {
 protected:
  void TearDown() override {
    // The album is one static object for the whole process, so a refusal left in place would carry
    // over into later tests.
    PhotoAlbum::savedPhotos().setAccessGranted(true);
    PlatformTest::TearDown();
  }
  std::optional<std::optional<Error>> save(std::shared_ptr<const ui::Image> image) {
    // The outer optional tells whether an answer came, the inner one whether it carried an error;
    // a timeout therefore never equals kSaved.
    std::optional<std::optional<Error>> answer;
    PhotoAlbum::savedPhotos().saveImage(std::move(image), [&](const std::optional<Error>& e) { answer = e; });
    EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
    return answer;
  }
};

TEST_F(PhotoAlbumTest, EachSaveIsAPictureOfItsOwnUnderTheDataRoot) {
  // A size of 3 by 2 at scale 2 makes 6 by 4 pixels, which the decoded file must show.
  auto image = ui::Image::solid(ui::Color::red(), {3, 2}, 2);
  ASSERT_EQ(save(image), kSaved);
  ASSERT_EQ(save(image), kSaved);
  auto pictures = PhotoAlbum::savedPhotos().pictures();
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].parent_path(), appPaths().root / "Photos");
  auto bytes = readFile(pictures[1], 1 << 20);
  ASSERT_TRUE(bytes);
  auto decoded = ui::decodeImage(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixelWidth(), 6);
  EXPECT_EQ(decoded->pixelHeight(), 4);
}

TEST_F(PhotoAlbumTest, RefusedAccessOrNoPictureAnswersAnErrorAndWritesNothing) {
  PhotoAlbum::savedPhotos().setAccessGranted(false);
  auto denied = save(ui::Image::solid(ui::Color::red()));
  // Both levels are checked before the error is dereferenced.
  ASSERT_TRUE(denied && *denied);
  EXPECT_TRUE((*denied)->is(kPhotosErrorDomain, kPhotosErrorAccessUserDenied));
  PhotoAlbum::savedPhotos().setAccessGranted(true);
  auto none = save(nullptr);
  ASSERT_TRUE(none && *none);
  EXPECT_TRUE((*none)->is(kPhotosErrorDomain, kPhotosErrorWriteFailed));
  EXPECT_TRUE(PhotoAlbum::savedPhotos().pictures().empty());
}

}  // namespace
}  // namespace platform::photos
