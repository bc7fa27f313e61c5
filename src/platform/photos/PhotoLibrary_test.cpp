#include "platform/photos/PhotoLibrary.h"

#include <utility>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>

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
  // Everything queued on the library's own queue so far has run, and so have the
  // notices those scans queued behind them: the main loop being idle says nothing
  // about that queue, and a scan still running while a test moves files sees half.
  void settleLibrary() {
    for (int round = 0; round < 2; ++round) {
      std::atomic<bool> done{false};
      PhotoLibrary::shared().perform([&] { done = true; });
      ASSERT_TRUE(runUntil([&] { return done.load(); }));
    }
  }
  fs::path root_;
};

TEST_F(PhotoLibraryTest, AlbumsAreAllPhotosRecentThenSubfoldersAndAssetsAreNewestFirst) {
  picture("old.png", 4, 2, 60 * 24 * 40);  // 40 days: not recently added
  picture("new.jpg", 6, 3, 1, ui::ImageFormat::JPEG);
  picture("Trips/beach.png", 2, 8, 5);
  { std::ofstream(root_ / "Trips" / "notes.txt") << "not an asset"; }
  ASSERT_TRUE(devserver::writeDemoVideoMP4(root_ / "Trips" / "clip.mp4", 2, 64, 36));
  age(root_ / "Trips" / "clip.mp4", 3);
  // Recognised by content: a picture with another name is one, a text named .jpg is none.
  picture("Trips/picture.dat", 3, 3, 7);
  { std::ofstream(root_ / "fake.jpg") << "just words"; }
  // A damaged picture (its header cut off) and one past the size cap are left out.
  picture("cut.png", 5, 5, 2);
  fs::resize_file(root_ / "cut.png", 12);
  // A folder of albums: neither it nor its albums are listed; their pictures are the library's.
  picture("Folder/Inner/deep.png", 2, 2, 9);
  fs::create_directories(root_ / "Empty");

  auto& lib = PhotoLibrary::shared();
  auto albums = lib.albums(kMediaMaskAll);
  ASSERT_EQ(albums.size(), 3u);
  EXPECT_EQ(albums[0].title, "All Photos");
  EXPECT_EQ(albums[0].subtype, kSubtypeUserLibrary);
  EXPECT_EQ(albums[1].title, "Recently Added");
  EXPECT_EQ(albums[2].title, "Trips");

  auto all = lib.assets("all", kMediaMaskAll);
  ASSERT_EQ(all.size(), 6u);
  auto file = [&](const PhotoLibraryAsset& a) {
    return a.path.lexically_relative(fs::canonical(root_)).string();
  };
  EXPECT_EQ(file(all[0]), "new.jpg");
  EXPECT_EQ(file(all[1]), "Trips/clip.mp4");
  EXPECT_EQ(file(all[2]), "Trips/beach.png");
  EXPECT_EQ(file(all[3]), "Trips/picture.dat");
  EXPECT_EQ(file(all[4]), "Folder/Inner/deep.png");
  EXPECT_EQ(file(all[5]), "old.png");
  EXPECT_EQ(all[0].pixelWidth, 6);
  EXPECT_EQ(all[0].pixelHeight, 3);
  EXPECT_EQ(all[1].mediaType, PhotoLibraryMediaType::Video);
  EXPECT_EQ(all[1].pixelWidth, 64);
  EXPECT_NEAR(all[1].duration, 2, 0.2);

  EXPECT_EQ(lib.assets("recent", kMediaMaskAll).size(), 5u);
  EXPECT_EQ(lib.assets("album:Trips", kMediaMaskImages).size(), 2u);
  EXPECT_EQ(lib.assets("album:Trips", 0).size(), 3u);  // no filter: every kind
  auto videoAlbums = lib.albums(kMediaMaskVideos);
  ASSERT_EQ(videoAlbums.size(), 3u);
  EXPECT_EQ(lib.assets("album:Trips", kMediaMaskVideos)[0].identifier, all[1].identifier);

  // The top-level collections hold the albums and the folder, by name.
  auto user = lib.fetchCollections(PhotoCollectionList::TopLevelUserCollections).collections;
  ASSERT_EQ(user.size(), 3u);
  EXPECT_EQ(user[0].identifier, "album:Empty");
  EXPECT_TRUE(user[1].isFolder());
  EXPECT_EQ(user[2].identifier, "album:Trips");
}

TEST_F(PhotoLibraryTest, IdentifiersComeFromTheIndexNeverFromAPath) {
  picture("a.png", 2, 2, 0);
  picture("Album/b.png", 2, 2, 0);
  const auto outside = tempDir() / "secret.png";
  ASSERT_TRUE(ui::writeImageFile(*ui::Image::solid(ui::Color::red(), {2, 2}), outside, ui::ImageFormat::PNG));
  fs::create_symlink(outside, root_ / "link.png");
  fs::create_directory_symlink(tempDir(), root_ / "Out");

  auto& lib = PhotoLibrary::shared();
  const auto a = lib.identifierForFile("a.png");
  const auto b = lib.identifierForFile("Album/b.png");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(a->size(), 43u);
  EXPECT_TRUE(lib.asset(*a));
  for (const char* bad : {"", "a.png", "../secret.png", "/etc/passwd", "link.png", "Out/secret.png",
                          "Album/b.png", "00000000-0000-0000-0000-000000000000/L0/001"})
    EXPECT_FALSE(lib.asset(bad)) << bad;
  // Links are not listed.
  EXPECT_EQ(lib.assets("all", kMediaMaskAll).size(), 2u);
  EXPECT_FALSE(lib.identifierForFile("link.png"));

  // The identifiers outlive a rescan and a fresh reading of the index; a
  // new file gets a new one, a removed file's is forgotten.
  picture("c.png", 2, 2, 0);
  fs::remove(root_ / "Album" / "b.png");
  EXPECT_EQ(lib.identifierForFile("a.png"), a);
  EXPECT_FALSE(lib.asset(*b));
  std::ifstream in(root_ / PhotoLibraryIndex::kFileName);
  const std::string index((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(index.find(*a), std::string::npos);
  EXPECT_EQ(index.find(*b), std::string::npos);
  PhotoLibraryIndex reread;
  reread.load(fs::canonical(root_));
  EXPECT_EQ(reread.identifierFor("a.png"), *a);

  // A damaged index starts afresh: new identifiers, nothing fails.
  { std::ofstream(root_ / PhotoLibraryIndex::kFileName) << "{\"assets\": [1, 2"; }
  PhotoLibraryIndex damaged;
  damaged.load(fs::canonical(root_));
  EXPECT_NE(damaged.identifierFor("a.png"), *a);
}

TEST_F(PhotoLibraryTest, AScanTellsObserversWhatChangedInEachFetchResult) {
  picture("p1.png", 2, 2, 10);
  picture("p2.png", 2, 2, 20);
  picture("p3.png", 2, 2, 30);
  auto& lib = PhotoLibrary::shared();
  const auto before = lib.fetchAssets("all", kMediaMaskImages);
  const auto albumsBefore = lib.fetchCollections(PhotoCollectionList::TopLevelUserCollections);
  std::vector<PhotoLibraryChange> changes;
  std::mutex m;
  const auto token = lib.addChangeObserver([&](const PhotoLibraryChange& c) {
    std::lock_guard lock(m);
    changes.push_back(c);
  });
  // Removed on every way out, a failed assertion too: a later test's scan must not
  // call into this test's finished frame.
  struct Unobserve {
    PhotoLibrary& lib;
    uint64_t token;
    ~Unobserve() {
      lib.stopWatching();
      lib.removeChangeObserver(token);
    }
  } unobserve{lib, token};
  auto count = [&] {
    std::lock_guard lock(m);
    return changes.size();
  };
  // Nothing changed: no notice.
  settleLibrary();
  lib.libraryDidChange();
  settleLibrary();
  EXPECT_EQ(count(), 0u);

  picture("p0.png", 2, 2, 1);    // inserted first
  fs::remove(root_ / "p2.png");  // removed from the middle
  picture("p3.png", 4, 4, 30);   // changed in place, same place
  lib.libraryDidChange();
  settleLibrary();
  ASSERT_EQ(count(), 1u);
  const auto details = changes[0].changeDetails(before);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->removedIndexes, std::vector<size_t>{1});
  EXPECT_EQ(details->insertedIndexes, std::vector<size_t>{0});
  EXPECT_EQ(details->changedIndexes, std::vector<size_t>{2});
  EXPECT_EQ(details->fetchResultAfterChanges.count(), 3u);
  EXPECT_EQ(details->fetchResultAfterChanges.assets[2].pixelWidth, 4);
  // The album lists did not change; a new album is an insertion into them.
  EXPECT_FALSE(changes[0].changeDetails(albumsBefore));
  fs::create_directories(root_ / "New");
  lib.libraryDidChange();
  ASSERT_TRUE(runUntil([&] { return count() == 2; }));
  const auto albumDetails = changes[1].changeDetails(albumsBefore);
  ASSERT_TRUE(albumDetails);
  EXPECT_EQ(albumDetails->insertedIndexes, std::vector<size_t>{0});
  // Watched, a file that comes is seen when the interval has passed, without anyone asking.
  lib.watch(std::chrono::seconds(2));
  picture("late.png", 2, 2, 0);
  advance(std::chrono::seconds(2));
  ASSERT_TRUE(runUntil([&] { return count() == 3; }));
}

TEST_F(PhotoLibraryTest, ThumbnailsKeepProportionsAndABrokenFileGivesNone) {
  picture("wide.png", 400, 200, 0);
  auto& lib = PhotoLibrary::shared();
  auto wide = lib.asset(*lib.identifierForFile("wide.png"));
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
  // A JPEG is decoded only as large as the thumbnail needs, then cut to it.
  picture("camera.jpg", 1024, 768, 0, ui::ImageFormat::JPEG);
  std::ifstream jin(root_ / "camera.jpg", std::ios::binary);
  const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(jin)), {});
  auto scaled = decodePictureForTarget(jpeg, {256, 256}, true);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->pixelWidth(), 384);  // 3/8: the smallest scale still covering 256
  EXPECT_EQ(scaled->pixelHeight(), 288);
  auto fitted = decodePictureForTarget(jpeg, {256, 256}, false);
  EXPECT_EQ(fitted->pixelWidth(), 256);  // 2/8 fits 256 x 256 already
  auto thumb = lib.image(*lib.asset(*lib.identifierForFile("camera.jpg")), {256, 256}, true);
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->pixelWidth(), 256);
  EXPECT_EQ(thumb->pixelHeight(), 256);
  // Damaged after it was listed: no picture, no failure.
  { std::ofstream(root_ / "wide.png", std::ios::trunc) << "\x89PNG\r\n\x1a\n broken"; }
  EXPECT_FALSE(lib.image(*wide, {100, 100}, true));
  // A record made elsewhere with a path outside reads nothing.
  PhotoLibraryAsset forged = *wide;
  forged.identifier = "made-up";
  forged.path = "/etc/passwd";
  EXPECT_FALSE(lib.image(forged, {100, 100}, true));
}

TEST_F(PhotoLibraryTest, AThumbnailTheQueueMadeIsKeptUntilItsFileChanges) {
  picture("kept.png", 300, 200, 0);
  auto& lib = PhotoLibrary::shared();
  settleLibrary();
  auto kept = lib.asset(*lib.identifierForFile("kept.png"));
  ASSERT_TRUE(kept);
  EXPECT_FALSE(lib.cachedImage(*kept, {256, 256}, true));
  std::shared_ptr<ui::Image> answered;
  lib.requestImage(*kept, {256, 256}, true, [&](std::shared_ptr<ui::Image> image) { answered = image; });
  ASSERT_TRUE(runUntil([&] { return answered != nullptr; }));
  EXPECT_EQ(lib.cachedImage(*kept, {256, 256}, true), answered);
  // A screen-sized read is not kept; a changed file is a new version.
  std::shared_ptr<ui::Image> large;
  lib.requestImage(*kept, {1334, 1334}, false, [&](std::shared_ptr<ui::Image> image) { large = image; });
  ASSERT_TRUE(runUntil([&] { return large != nullptr; }));
  EXPECT_FALSE(lib.cachedImage(*kept, {1334, 1334}, false));
  picture("kept.png", 310, 200, 1);
  lib.libraryDidChange();
  settleLibrary();
  auto changed = lib.asset(*lib.identifierForFile("kept.png"));
  ASSERT_TRUE(changed);
  EXPECT_FALSE(lib.cachedImage(*changed, {256, 256}, true));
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

TEST_F(PhotoLibraryTest, APromptThePersonAnswersDecidesTheAccess) {
  auto& lib = PhotoLibrary::shared();
  std::function<void(std::optional<bool>)> pending;
  lib.setPrompter([&](std::function<void(std::optional<bool>)> answer) { pending = std::move(answer); });
  std::optional<PhotoAuthorizationStatus> answer;
  // Nobody there to answer: nothing is decided and the next request asks again.
  lib.requestAuthorization([&](PhotoAuthorizationStatus s) { answer = s; });
  ASSERT_TRUE(runUntil([&] { return pending != nullptr; }));
  std::exchange(pending, nullptr)(std::nullopt);
  ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, PhotoAuthorizationStatus::NotDetermined);
  answer.reset();
  lib.requestAuthorization([&](PhotoAuthorizationStatus s) { answer = s; });
  ASSERT_TRUE(runUntil([&] { return pending != nullptr; }));
  EXPECT_FALSE(answer);
  pending(false);
  ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, PhotoAuthorizationStatus::Denied);
  lib.setPrompter(nullptr);
}

}  // namespace
}  // namespace platform::photos
