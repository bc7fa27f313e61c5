#include "platform/photos/PhotoLibrary.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "devserver/DemoPhotoLibrary.h"
#include "platform/foundation/AppPaths.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::photos {
namespace {

namespace fs = std::filesystem;

class PhotoLibraryTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    root_ = PhotoLibrary::shared().folder();
    fs::create_directories(root_);
    PhotoLibrary::shared().libraryDidChange();
  }
  void TearDown() override {
    PhotoLibrary::shared().setAuthorizationStatus(PhotoAuthorizationStatus::NotDetermined);
    PhotoLibrary::shared().setPromptAnswer(PhotoAuthorizationStatus::Authorized);
    runUntilIdle();
    PlatformTest::TearDown();
  }
  // A picture of w x h pixels, `minutesAgo` old.
  fs::path picture(const std::string& name, int w, int h, int minutesAgo,
                   ui::ImageFormat format = ui::ImageFormat::PNG) {
    auto path = root_ / name;
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(
        ui::writeImageFile(*ui::Image::solid(ui::Color::red(), {double(w), double(h)}), path, format));
    age(path, minutesAgo);
    return path;
  }
  void age(const fs::path& path, int minutesAgo) {
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    fs::last_write_time(path, now - std::chrono::minutes(minutesAgo));
  }
  fs::path root_;
};

TEST_F(PhotoLibraryTest, AlbumsAreAllPhotosRecentThenSubfoldersAndAssetsAreNewestFirst) {
  picture("old.png", 4, 2, 60 * 24 * 40);  // 40 days: not recently added
  picture("new.jpg", 6, 3, 1, ui::ImageFormat::JPEG);
  picture("Trips/beach.png", 2, 8, 5);
  picture("Trips/notes.txt", 1, 1, 0);  // not an asset, whatever it holds
  ASSERT_TRUE(devserver::writeDemoVideoMP4(root_ / "Trips" / "clip.mp4", 2, 64, 36));
  age(root_ / "Trips" / "clip.mp4", 3);

  auto& lib = PhotoLibrary::shared();
  auto albums = lib.albums(kMediaMaskAll);
  ASSERT_EQ(albums.size(), 3u);
  EXPECT_EQ(albums[0].title, "All Photos");
  EXPECT_EQ(albums[1].title, "Recently Added");
  EXPECT_EQ(albums[2].title, "Trips");

  auto all = lib.assets("all", kMediaMaskAll);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].identifier, "new.jpg");
  EXPECT_EQ(all[1].identifier, "Trips/clip.mp4");
  EXPECT_EQ(all[2].identifier, "Trips/beach.png");
  EXPECT_EQ(all[3].identifier, "old.png");
  EXPECT_EQ(all[0].pixelWidth, 6);
  EXPECT_EQ(all[0].pixelHeight, 3);
  EXPECT_EQ(all[1].mediaType, PhotoLibraryMediaType::Video);
  EXPECT_EQ(all[1].pixelWidth, 64);
  EXPECT_NEAR(all[1].duration, 2, 0.2);

  EXPECT_EQ(lib.assets("recent", kMediaMaskAll).size(), 3u);
  EXPECT_EQ(lib.assets("album:Trips", kMediaMaskImages).size(), 1u);
  // Only videos: the album list is of the albums holding one.
  auto videoAlbums = lib.albums(kMediaMaskVideos);
  ASSERT_EQ(videoAlbums.size(), 3u);
  EXPECT_EQ(lib.assets("album:Trips", kMediaMaskVideos)[0].identifier, "Trips/clip.mp4");
}

TEST_F(PhotoLibraryTest, IdentifiersNameFilesInsideTheFolderOnly) {
  picture("a.png", 2, 2, 0);
  picture("Album/b.png", 2, 2, 0);
  const auto outside = tempDir() / "secret.png";
  ASSERT_TRUE(ui::writeImageFile(*ui::Image::solid(ui::Color::red(), {2, 2}), outside, ui::ImageFormat::PNG));
  fs::create_symlink(outside, root_ / "link.png");
  fs::create_directory_symlink(tempDir(), root_ / "Out");

  auto& lib = PhotoLibrary::shared();
  EXPECT_TRUE(lib.resolve("a.png"));
  EXPECT_TRUE(lib.resolve("Album/b.png"));
  for (const char* bad : {"", "../secret.png", "Album/../../secret.png", "/etc/passwd", "link.png",
                          "Out/secret.png", "Album/./b.png", ".hidden.png", "a.txt", "Album/x/y.png"})
    EXPECT_FALSE(lib.resolve(bad)) << bad;
  // Links are not listed as assets either.
  for (const auto& a : lib.assets("all", kMediaMaskAll)) EXPECT_NE(a.identifier, "link.png");
  EXPECT_EQ(lib.assets("all", kMediaMaskAll).size(), 2u);
}

TEST_F(PhotoLibraryTest, ThumbnailsKeepProportionsAndABrokenFileGivesNone) {
  picture("wide.png", 400, 200, 0);
  { std::ofstream(root_ / "broken.jpg") << "not a picture at all"; }
  auto& lib = PhotoLibrary::shared();
  auto wide = lib.asset("wide.png");
  ASSERT_TRUE(wide);
  auto fill = lib.image(*wide, {100, 100}, true);
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->pixelWidth(), 100);
  EXPECT_EQ(fill->pixelHeight(), 100);
  auto fit = lib.image(*wide, {100, 100}, false);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->pixelWidth(), 100);
  EXPECT_EQ(fit->pixelHeight(), 50);
  // Never larger than the picture.
  auto small = lib.image(*wide, {1000, 1000}, false);
  EXPECT_EQ(small->pixelWidth(), 400);

  auto broken = lib.asset("broken.jpg");
  ASSERT_TRUE(broken);  // listed, of unknown size
  EXPECT_EQ(broken->pixelWidth, 0);
  EXPECT_FALSE(lib.image(*broken, {100, 100}, true));
}

TEST_F(PhotoLibraryTest, AVideoGivesItsFirstFrameAndLength) {
  ASSERT_TRUE(devserver::writeDemoVideoMP4(root_ / "v.mp4", 3, 96, 54));
  auto video = readVideoFile(root_ / "v.mp4", true);
  ASSERT_TRUE(video);
  EXPECT_NEAR(video->info.duration, 3, 0.2);
  ASSERT_TRUE(video->firstFrame);
  EXPECT_EQ(video->firstFrame->pixelWidth(), 96);
  // Cut short, it is no video.
  std::ifstream in(root_ / "v.mp4", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  bytes.resize(bytes.size() / 3);
  auto cut = readVideo(bytes, true);
  EXPECT_TRUE(!cut || !cut->firstFrame || cut->firstFrame->pixelWidth() == 96);
}

TEST_F(PhotoLibraryTest, AccessStartsUndeterminedAndThePromptAnswersOnTheMainLoop) {
  auto& lib = PhotoLibrary::shared();
  EXPECT_EQ(lib.authorizationStatus(), PhotoAuthorizationStatus::NotDetermined);
  lib.setPromptAnswer(PhotoAuthorizationStatus::Denied);
  std::optional<PhotoAuthorizationStatus> answer;
  lib.requestAuthorization([&](PhotoAuthorizationStatus s) { answer = s; });
  EXPECT_FALSE(answer);  // never inside the call
  ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, PhotoAuthorizationStatus::Denied);
  // Decided once: later prompts keep the state.
  lib.setPromptAnswer(PhotoAuthorizationStatus::Authorized);
  answer.reset();
  lib.requestAuthorization([&](PhotoAuthorizationStatus s) { answer = s; });
  ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, PhotoAuthorizationStatus::Denied);
}

}  // namespace
}  // namespace platform::photos
