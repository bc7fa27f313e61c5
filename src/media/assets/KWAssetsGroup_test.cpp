/*
 * Exercises album groups, both asset managers, the permission manager and the image holders
 * against the shared photo library, with real PNG files in its folder. A test writes files with
 * chosen ages, asks a manager for groups, and pumps the main loop until the observer or signal has
 * answered. File times decide the order of assets, so names such as p000 double as expected
 * positions. The library and the camera are process-wide, which is why each test's teardown puts
 * their permission states back.
 */
#include "media/assets/KWAssetsGroup.h"

#include <gtest/gtest.h>

#include <chrono>

#include "devserver/DemoPhotoLibrary.h"
#include "hub/testing/KWTestHub.h"
#include "media/assets/KWAssetPermissionManager.h"
#include "media/assets/KWAssetProcessingQueue.h"
#include "media/assets/KWAssetsManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWAsset.h"
#include "media/model/KWAssetUtils.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/media/CaptureDevice.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Screen.h"
#include "rx/ProducerBridge.h"
#include "rx/SignalTesting.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::photos::PhotoLibrary;

// Holds the hub, the manager and the recorded deliveries that the tests share. Observers write
// into the fixture rather than into locals of one test, so a late delivery still has somewhere to
// go.
class KWAssetsGroupTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    fs::create_directories(PhotoLibrary::shared().folder());
    (void)PhotoLibrary::shared().refresh();
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<KWAssetsManagerV2>(*hub_);
  }
  void TearDown() override {
    // The manager was made from the hub and goes first. The shared permission states and prompt
    // answers outlive a test, so they are reset by hand, and the loop is drained before the base
    // class tears down.
    manager_.reset();
    hub_.reset();
    PhotoLibrary::shared().setAuthorizationStatus(platform::photos::PhotoAuthorizationStatus::NotDetermined);
    PhotoLibrary::shared().setPromptAnswer(platform::photos::PhotoAuthorizationStatus::Authorized);
    platform::media::CaptureDevice::shared().setAuthorizationStatus(
        platform::media::CaptureAuthorizationStatus::NotDetermined);
    platform::media::CaptureDevice::shared().setPromptAnswer(true);
    runUntilIdle();
    PlatformTest::TearDown();
  }
  // `count` pictures named <prefix>000.png..., the first the newest, `offset` seconds older than now.
  void pictures(int count, const std::string& album = "", const std::string& prefix = "p", int offset = 10) {
    const auto dir =
        album.empty() ? PhotoLibrary::shared().folder() : PhotoLibrary::shared().folder() / album;
    fs::create_directories(dir);
    // The pictures are 3 wide and 2 high; later tests check these numbers to prove that an image
    // or a size came from the file.
    const auto png = platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::red(), {3, 2}));
    // The age is taken from the test's clock and converted to file time, so it is relative to the
    // same "now" that the ageing step in the album test uses.
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%03d.png", prefix.c_str(), i);
      const auto path = dir / name;
      (void)platform::writeFileAtomically(path, *png);
      // With the default offset p000 is 10 seconds old, p001 11 and p199 209. An offset of 0 makes
      // a picture newer than all of these.
      fs::last_write_time(path, now - std::chrono::seconds(i + offset));
    }
  }
  std::string idOf(const std::string& file) {
    // A file the library does not know gives "?", so the test fails in a comparison instead of
    // reading an empty optional. An identifier needed after a deletion must therefore be fetched
    // before it.
    return PhotoLibrary::shared().identifierForFile(file).value_or("?");
  }
  KWAssetsManagerV2::Groups groups(int type = 1) {
    // 1 asks for pictures, 2 for videos, and any other number for both kinds.
    auto signal = type == 1   ? manager_->loadAllImageAssetGroups()
                  : type == 2 ? manager_->loadAllVideoAssetGroups()
                              : manager_->loadAllAssetGroups();
    auto r = rx::testing::wait(signal);
    EXPECT_EQ(r.values.size(), 1u);
    // The expectation above does not stop the helper, so a missing value becomes an empty list
    // here rather than a read past the end.
    return r.values.empty() ? KWAssetsManagerV2::Groups{} : r.values[0];
  }
  struct Delivery {
    std::optional<KWAssetsGroup::Assets> assets;
    bool more = false;
    // No list and an empty list both count as 0. Tests that care about the difference look at
    // `assets` itself.
    size_t count() const { return assets ? assets->size() : 0; }
  };
  std::vector<Delivery> deliveries_;
  void observe(KWAssetsGroup& g) {
    g.registerAssetsObserver([this](const std::optional<KWAssetsGroup::Assets>& a, bool more) {
      deliveries_.push_back({a, more});
    });
  }
  void load(KWAssetsGroup& g, int64_t offset) {
    // Waits for one delivery more than before, so the same helper works at any point of a test. A
    // timeout ends only this helper; the calling test runs on.
    const size_t before = deliveries_.size();
    g.loadAssets(offset);
    ASSERT_TRUE(runUntil([&] { return deliveries_.size() > before; }));
  }
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWAssetsManagerV2> manager_;
};

TEST_F(KWAssetsGroupTest, PagesOfNinetyNewestFirstUntilTheAlbumIsLoaded) {
  pictures(200);
  auto g = groups().front();
  ASSERT_EQ(g->numAsset(), 200);
  observe(*g);
  // Each offset is the number already loaded, as a picker would ask: 0 loads 90, 90 brings it to
  // 180, and 180 stops at the album's 200 instead of 270.
  for (int64_t offset : {0, 90, 180}) load(*g, offset);
  ASSERT_EQ(deliveries_.size(), 3u);
  EXPECT_EQ(deliveries_[0].count(), 90u);
  EXPECT_TRUE(deliveries_[0].more);
  EXPECT_EQ(deliveries_[1].count(), 180u);
  EXPECT_TRUE(deliveries_[1].more);
  EXPECT_EQ(deliveries_[2].count(), 200u);
  EXPECT_FALSE(deliveries_[2].more);
  // A copy, because the loads below append to `deliveries_` and may move its elements.
  const auto all = *deliveries_[2].assets;
  EXPECT_EQ(all.front()->identifier(), idOf("p000.png"));
  EXPECT_EQ(all.back()->identifier(), idOf("p199.png"));
  // At the end and before the start: nothing, and no more.
  for (int64_t outside : {200, -1}) {
    // 200 equals the asset count and -1 is negative; the same range check turns both away before
    // any wrapper is made.
    load(*g, outside);
    EXPECT_FALSE(deliveries_.back().assets);
    EXPECT_FALSE(deliveries_.back().more);
  }
  // From 0 again: what is loaded, the very same wrappers, with more.
  load(*g, 0);
  EXPECT_EQ(deliveries_.back().count(), 200u);
  EXPECT_TRUE(deliveries_.back().more);
  // Compares pointers, not identifiers: going back to the start must not wrap the assets again.
  EXPECT_EQ((*deliveries_.back().assets)[0], all[0]);
}

TEST_F(KWAssetsGroupTest, AnOffsetOffTheLoadedOnesNeitherRepeatsNorSkipsAssets) {
  pictures(100);
  auto g = groups().front();
  observe(*g);
  load(*g, 50);  // nothing loaded yet: starts at 0
  ASSERT_EQ(deliveries_.back().count(), 90u);
  load(*g, 20);  // behind the loaded ones: adds only what follows them
  // The start of 20 plus a page reaches 110, cut to the album's 100, and only positions 90 to 99
  // are appended. Twenty assets would appear twice if the page were added from 20.
  const auto list = *deliveries_.back().assets;
  ASSERT_EQ(list.size(), 100u);
  for (size_t i = 0; i < list.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%03zu.png", i);
    // The name is built from the position, so a repeated, skipped or swapped asset shows up at its
    // first wrong index.
    EXPECT_EQ(list[i]->identifier(), idOf(name)) << i;
  }
}

TEST_F(KWAssetsGroupTest, AlbumsAreTheLibraryThenRecentThenTopLevelAlbumsKeptPerType) {
  pictures(3);
  pictures(2, "Trips");
  pictures(1, "Folder/Inner");  // an album inside a folder of albums
  fs::create_directories(PhotoLibrary::shared().folder() / "Empty");
  auto list = groups(1);
  // Three groups: the library, the recent ones and Trips. The inner album and the empty one are
  // not listed, yet the inner picture still counts in the library's 3 + 2 + 1 = 6.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->assetCollectionSubtype(), platform::photos::kSubtypeUserLibrary);
  EXPECT_EQ(list[0]->numAsset(), 6);
  EXPECT_EQ(list[1]->assetCollectionSubtype(), platform::photos::kSubtypeRecentlyAdded);
  EXPECT_EQ(list[2]->title(), "Trips");
  EXPECT_EQ(list[2]->numAsset(), 2);
  // Kept per type: the same groups again; another type builds its own list.
  EXPECT_EQ(groups(1)[0], list[0]);
  EXPECT_TRUE(groups(2).empty());  // no videos: no album
  auto again = groups(1);
  // Asking for videos in between replaced the kept picture list, so these are new objects for the
  // same album: different pointers, equal by identifier.
  EXPECT_NE(again[0], list[0]);
  EXPECT_TRUE(again[0]->isEqual(*list[0]));
  EXPECT_EQ(groups(1)[0], again[0]);
  // Dropped by cleanCache.
  manager_->cleanCache();
  EXPECT_NE(groups(1)[0], again[0]);

  // Without the recently added album, the library still leads.
  const auto old = std::chrono::file_clock::from_sys(clock().now()) - std::chrono::hours(24 * 40);
  for (const auto& entry : fs::recursive_directory_iterator(PhotoLibrary::shared().folder()))
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), old);
  // The groups kept from before were built while the files were young, so they must go before the
  // new ages can show. At 40 days old, no picture counts as recently added.
  manager_->cleanCache();
  auto later = groups(1);
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0]->assetCollectionSubtype(), platform::photos::kSubtypeUserLibrary);
  EXPECT_EQ(later[1]->title(), "Trips");
}

TEST_F(KWAssetsGroupTest, AGroupOfVideosOverPicturesIsEmptyAndItsPosterComesAtOnce) {
  pictures(4);
  auto& library = PhotoLibrary::shared();
  auto queue = manager_->processingQueue();
  // This group can live on the stack because an empty album answers the poster request before a
  // weak reference to the group is taken.
  KWAssetsGroup videos(library.albums(1)[0], 2, queue);
  EXPECT_EQ(videos.numAsset(), 0);
  bool called = false;
  videos.loadPosterImage([&](const auto& image, const std::string& id) {
    called = true;
    EXPECT_FALSE(image);
    EXPECT_EQ(id, "all");
  });
  EXPECT_TRUE(called);  // at once, without reading the library
  // A type outside 1 to 3 filters nothing; the poster is the newest asset, fitted in 256.
  auto any = std::make_shared<KWAssetsGroup>(library.albums(1)[0], 7, queue);
  EXPECT_EQ(any->numAsset(), 4);
  KWAssetsGroup::ImagePtr poster;
  any->loadPosterImage([&](const auto& image, const std::string&) { poster = image; });
  ASSERT_TRUE(runUntil([&] { return poster != nullptr; }));
  // The 3 pixel wide picture is not blown up to the 256 side.
  EXPECT_EQ(poster->pixelWidth(), 3);
}

TEST_F(KWAssetsGroupTest, ChangesMoveTheLoadedPrefixAndAlbumChangesAreAnnouncedOnce) {
  pictures(120);
  auto g = groups().front();
  observe(*g);
  load(*g, 0);
  ASSERT_EQ(deliveries_.back().count(), 90u);
  std::vector<rx::Unit> notices;
  auto sub = manager_->assetsLibraryDidChange().subscribeNext([&](rx::Unit u) { notices.push_back(u); });

  // A new picture at the top: 91 loaded, the new one first, more to come.
  pictures(1, "", "new", 0);
  // Taken before the change is announced, so the delivery it causes cannot be missed.
  size_t before = deliveries_.size();
  PhotoLibrary::shared().libraryDidChange();
  ASSERT_TRUE(runUntil([&] { return deliveries_.size() > before; }));
  ASSERT_EQ(deliveries_.back().count(), 91u);
  EXPECT_EQ((*deliveries_.back().assets)[0]->identifier(), idOf("new000.png"));
  EXPECT_TRUE(deliveries_.back().more);
  // A picture added to albums that are already listed reaches the group's observer only; the lists
  // themselves have not changed.
  EXPECT_TRUE(notices.empty());

  // Removed inside the loaded ones and beyond them: the prefix shrinks by
  // those inside only and follows the album's new order; nothing reaches past it.
  for (const char* gone : {"p000.png", "p001.png", "p110.png"})
    fs::remove(PhotoLibrary::shared().folder() / gone);
  before = deliveries_.size();
  PhotoLibrary::shared().libraryDidChange();
  ASSERT_TRUE(runUntil([&] { return deliveries_.size() > before; }));
  const auto list = *deliveries_.back().assets;
  // The album had 121 pictures with new000 first, so the three removed ones stood at 1, 2 and 111.
  // Two of them lie inside the 91 loaded, which leaves 89, and the album keeps 118.
  ASSERT_EQ(list.size(), 89u);
  EXPECT_EQ(list[1]->identifier(), idOf("p002.png"));
  // From 89 a full page would reach 179, so the load stops at 118 and reports the end.
  load(*g, static_cast<int64_t>(list.size()));
  EXPECT_EQ(deliveries_.back().count(), 118u);
  EXPECT_FALSE(deliveries_.back().more);

  // A new album changes the album lists: one notice, the kept lists go.
  const auto kept = groups(1);
  pictures(1, "Trips");
  PhotoLibrary::shared().libraryDidChange();
  ASSERT_TRUE(runUntil([&] { return !notices.empty(); }));
  // Gives a second notice the chance to arrive; counting right after the first would prove nothing
  // about "once".
  runUntilIdle();
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_NE(groups(1)[0], kept[0]);
}

TEST_F(KWAssetsGroupTest, AssetsAreFoundByTheirIdentifierOnly) {
  pictures(2, "Trips");
  // Fetched while the file exists, since the same identifier is used again after the deletion.
  const auto id = idOf("Trips/p001.png");
  auto found = rx::testing::wait(*KWAssetsManagerV2::loadAssetWithID(id));
  ASSERT_EQ(found.values.size(), 1u);
  EXPECT_EQ(found.values[0]->dimensions().width, 3);
  EXPECT_FALSE(KWAssetsManagerV2::loadAssetWithID(""));
  // A deleted photo, or a path where an identifier belongs: "Asset not found".
  fs::remove(PhotoLibrary::shared().folder() / "Trips" / "p001.png");
  // Trips/p000.png is still on disk, so its failure shows that a path is not accepted in place of
  // an identifier, and not merely that the photo is gone.
  for (const std::string& gone : {id, std::string("Trips/p000.png"), std::string("../secret.png")}) {
    auto r = rx::testing::wait(*KWAssetsManagerV2::loadAssetWithID(gone));
    ASSERT_TRUE(r.error) << gone;
    EXPECT_EQ(r.error->code(), 1);
    EXPECT_EQ(r.error->localizedDescription(), "Asset not found");
  }
}

TEST_F(KWAssetsGroupTest, ThePermissionsFollowThePlatformStates) {
  using C = platform::media::CaptureAuthorizationStatus;
  using P = platform::photos::PhotoAuthorizationStatus;
  // One line of the table: the state to set for each device, what the check must say before
  // asking, and what the request must answer. The first row shows the difference between the two
  // checks: undetermined passes for the camera and fails for photos.
  struct Row {
    C camera;
    bool hasCamera, cameraGranted;
    P photo;
    bool hasPhoto, photoGranted;
  };
  // Not determined asks (the test's answer grants); restricted is refused like denied.
  for (const auto& row : std::vector<Row>{{C::NotDetermined, true, true, P::NotDetermined, false, true},
                                          {C::Restricted, false, false, P::Restricted, false, false},
                                          {C::Denied, false, false, P::Denied, false, false},
                                          {C::Authorized, true, true, P::Authorized, true, true},
                                          {C::Authorized, true, true, P::Limited, false, false}}) {
    platform::media::CaptureDevice::shared().setAuthorizationStatus(row.camera);
    PhotoLibrary::shared().setAuthorizationStatus(row.photo);
    // The checks come before the requests, because a prompt's answer can change the state they
    // read.
    EXPECT_EQ(KWAssetPermissionManager::hasAccessPermissionForCamera(), row.hasCamera);
    EXPECT_EQ(KWAssetPermissionManager::hasAccessPermissionForPhoto(), row.hasPhoto);
    std::optional<bool> camera, photo;
    KWAssetPermissionManager::requestCameraPermissionOnCompletion(
        [&](bool granted, const std::optional<platform::Error>& e) {
          EXPECT_FALSE(e);
          camera = granted;
        });
    KWAssetPermissionManager::requestPhotoPermissionOnCompletion([&](bool granted) {
      EXPECT_TRUE(platform::isMainThread());
      photo = granted;
    });
    // Both callbacks write to locals of this loop by reference, so the row must not end before
    // both have answered.
    ASSERT_TRUE(runUntil([&] { return camera && photo; }));
    EXPECT_EQ(*camera, row.cameraGranted) << static_cast<int>(row.camera);
    EXPECT_EQ(*photo, row.photoGranted) << static_cast<int>(row.photo);
  }
  // The signal forms: a camera not yet asked passes at once without asking;
  // a refusal is the user-cancelled error.
  platform::media::CaptureDevice::shared().setAuthorizationStatus(C::NotDetermined);
  // The prompt would refuse, so the value below can only come from the check. The state staying
  // undetermined confirms that nobody was asked.
  platform::media::CaptureDevice::shared().setPromptAnswer(false);
  auto camera = rx::testing::wait(KWAssetPermissionManager::requestCameraPermissionIfNeeded());
  EXPECT_EQ(camera.values.size(), 1u);
  EXPECT_EQ(platform::media::CaptureDevice::shared().authorizationStatus(), C::NotDetermined);
  PhotoLibrary::shared().setAuthorizationStatus(P::NotDetermined);
  PhotoLibrary::shared().setPromptAnswer(P::Denied);
  // Undetermined photo access fails the check, so this signal does ask; the refusal set above
  // arrives as an error, with no value before it.
  auto photos = rx::testing::wait(KWAssetPermissionManager::requestPhotosPermissionIfNeeded());
  EXPECT_TRUE(photos.values.empty());
  ASSERT_TRUE(photos.error);
  EXPECT_EQ(photos.error->code(), KWErrorUtility::userCancelledError().code());
}

TEST_F(KWAssetsGroupTest, HoldersAskTheImageFirstAndAssetsAnswerTheirOwnQuestions) {
  pictures(1);
  auto asset = rx::testing::wait(*KWAssetsManagerV2::loadAssetWithID(idOf("p000.png"))).values.at(0);
  EXPECT_FALSE(asset->isVideo());
  EXPECT_EQ(asset->videoDuration(), 0);
  auto av = rx::testing::wait(rx::toSignal(asset->avAsset()));
  ASSERT_TRUE(av.error);
  EXPECT_EQ(av.error->localizedDescription(), "Not a video");

  // An image holder answers with its very image at once, whatever else it holds.
  auto image = platform::ui::Image::solid(platform::ui::Color::blue(), {7, 5});
  auto held = KWImageOrAsset::withImage(image);
  std::shared_ptr<platform::ui::Image> got;
  // No loop runs between the start and the comparison, so the image must arrive within the call
  // itself. The same pointer shows it was neither copied nor scaled.
  auto run = held.fullResolutionImage()->start({.value = [&](const auto& i) { got = i; }});
  EXPECT_EQ(got, image);
  EXPECT_EQ(held.dimensions().width, 7);
  // Neither: the zero size and no signal.
  EXPECT_EQ(KWImageOrAsset().dimensions().width, 0);
  EXPECT_EQ(KWImageOrAsset().dimensions().height, 0);
  EXPECT_FALSE(KWImageOrAsset().fullResolutionImage());
  EXPECT_FALSE(KWImageOrAsset().highQualityThumb());
  // An asset holder: the asset's size and pictures.
  auto holder = KWImageOrAsset::withKWAsset(asset);
  EXPECT_EQ(holder.dimensions().height, 2);
  auto full = rx::testing::wait(rx::toSignal(*holder.fullResolutionImage()));
  ASSERT_EQ(full.values.size(), 1u);
  EXPECT_EQ(full.values[0]->pixelWidth(), 3);  // never larger than the picture

  // Thumbnails carry the asset's identifier; a picture gone from the library
  // fails the preview with the nil-result error.
  std::optional<std::string> thumbID;
  // The callback may come later and writes to `thumbID` by reference, so the wait below must see
  // it before the test goes on.
  asset->loadThumbnail([&](const auto& img, const std::string& id) {
    EXPECT_TRUE(img);
    thumbID = id;
  });
  ASSERT_TRUE(runUntil([&] { return thumbID.has_value(); }));
  EXPECT_EQ(*thumbID, asset->identifier());
  EXPECT_TRUE(KWAssetUtils::getAssetImage(&asset->libraryAsset(), {2, 2}));
  EXPECT_FALSE(KWAssetUtils::getAssetImage(nullptr, {2, 2}));
  fs::remove(PhotoLibrary::shared().folder() / "p000.png");
  // The wrapper outlives its file: it still knows its identifier, but loading the preview has to
  // fail with an error rather than deliver an empty image.
  auto preview = rx::testing::wait(rx::toSignal(asset->highQualityThumb()));
  ASSERT_TRUE(preview.error);
  EXPECT_EQ(preview.error->code(), 1);
}

TEST_F(KWAssetsGroupTest, PreviewsCoverTheirSizeAndScreenSizedPicturesTheScreen) {
  const auto dir = PhotoLibrary::shared().folder();
  ASSERT_TRUE(
      platform::ui::writeImageFile(*platform::ui::Image::solid(platform::ui::Color::red(), {2000, 1000}),
                                   dir / "big.png", platform::ui::ImageFormat::PNG));
  auto asset = rx::testing::wait(*KWAssetsManagerV2::loadAssetWithID(idOf("big.png"))).values.at(0);
  auto preview = rx::testing::wait(rx::toSignal(asset->highQualityThumb())).values.at(0);
  // The 2000 x 1000 picture is scaled by 1024 / 2000 = 0.512, which gives 1024 x 512 and keeps its
  // shape.
  EXPECT_EQ(preview->pixelWidth(), 1024);
  EXPECT_EQ(preview->pixelHeight(), 512);
  const auto& screen = platform::ui::Screen::main();
  // The longer side of the screen in pixels: its size in points times the scale.
  const double side = std::max(screen.bounds().width(), screen.bounds().height()) * screen.scale();
  EXPECT_EQ(KWAsset::screenSizedSide(), side);
  auto full = rx::testing::wait(rx::toSignal(asset->fullResolutionImage())).values.at(0);
  // The shorter side of the picture has to reach the screen's longer one. If that is over 1000,
  // the height stays at 1000, for a picture is not enlarged.
  EXPECT_EQ(full->pixelHeight(), std::min(1000.0, side));
}

TEST_F(KWAssetsGroupTest, TheOlderManagerListsSavedPhotosBeforeAlbumsAndFindsAssetsByAddress) {
  pictures(2);
  pictures(1, "Trips");
  auto older = KWManager::make<KWAssetsManager>(*hub_);
  auto groups = rx::testing::wait(older->loadAllImageAssetGroups()).values.at(0);
  // Saved photos and Trips only: this manager lists no recently added group, unlike the newer one.
  // The first holds all 2 + 1 = 3 pictures, those of the album included.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].type, KWAssetsGroupSavedPhotos);
  EXPECT_EQ(groups[0].numberOfAssets, 3u);
  EXPECT_EQ(groups[1].album.title, "Trips");
  EXPECT_TRUE(rx::testing::wait(older->loadAllVideoAssetGroups()).values.at(0).empty());
  // Kinds outside the order come last, the others keep their places.
  auto sorted = KWAssetsManager::sortAssetsGroups(
      {{7, {}, 1}, {KWAssetsGroupAlbum, {}, 1}, {KWAssetsGroupSavedPhotos, {}, 1}},
      {KWAssetsGroupSavedPhotos, KWAssetsGroupAlbum});
  // The input comes as 7, album, saved photos. The order names saved photos and then album, so
  // those two swap and the unnamed 7 moves to the end.
  EXPECT_EQ(sorted[0].type, KWAssetsGroupSavedPhotos);
  EXPECT_EQ(sorted[2].type, 7u);

  const auto id = idOf("Trips/p000.png");
  // A round trip: the address made from an identifier must lead back to the same asset.
  auto found = rx::testing::wait(older->loadAssetWithURL(KWAssetsManager::assetURLForIdentifier(id)));
  ASSERT_EQ(found.values.size(), 1u);
  EXPECT_EQ(found.values[0]->identifier(), id);
  for (const std::string& bad : {std::string("assets-library://asset/asset.JPG?id=Trips/p000.png&ext=JPG"),
                                 std::string("file:///etc/passwd")}) {
    // The first address has the right form but carries a path where the identifier belongs; the
    // second is of another scheme. Both end in the same error as a missing photo.
    auto r = rx::testing::wait(older->loadAssetWithURL(bad));
    ASSERT_TRUE(r.error) << bad;
    EXPECT_EQ(r.error->localizedDescription(), "Asset not found");
  }
}

// Plain values without a library or a loop, so no fixture is used. The untouched object is checked
// first, since the lines below keep changing the same one.
TEST(KWCameraImageSelectOptsTest, ALimitBelowOneCountsAsOne) {
  KWCameraImageSelectOpts opts;
  EXPECT_EQ(opts.effectiveLimit(), 1);
  opts.limit = -5;
  EXPECT_EQ(opts.effectiveLimit(), 1);
  opts.limit = 9;
  EXPECT_EQ(opts.effectiveLimit(), 9);
  // The resource type counts from 0 while the mask is a set of bits: the default gives 1 for
  // pictures, type 1 gives 2 for videos, and type 2 gives 1 + 2 = 3 for both.
  EXPECT_EQ(opts.mediaMask(), 1u);
  opts.resourceType = 1;
  EXPECT_EQ(opts.mediaMask(), 2u);
  opts.resourceType = 2;
  EXPECT_EQ(opts.mediaMask(), 3u);
}

}  // namespace
}  // namespace tolvan
