#include "media/assets/KWAssetsGroup.h"

#include <gtest/gtest.h>

#include <chrono>

#include "hub/testing/KWTestHub.h"
#include "media/assets/KWAssetPermissionManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/model/KWAsset.h"
#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::photos::PhotoLibrary;

class KWAssetsGroupTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    PhotoLibrary::shared().libraryDidChange();
    runUntilIdle();
  }
  void TearDown() override {
    PhotoLibrary::shared().setAuthorizationStatus(platform::photos::PhotoAuthorizationStatus::NotDetermined);
    PhotoLibrary::shared().setPromptAnswer(platform::photos::PhotoAuthorizationStatus::Authorized);
    runUntilIdle();
    PlatformTest::TearDown();
  }
  // `count` pictures named p000.png..., the first the newest.
  void pictures(int count, const std::string& album = "") {
    const auto dir =
        album.empty() ? PhotoLibrary::shared().folder() : PhotoLibrary::shared().folder() / album;
    fs::create_directories(dir);
    const auto png = platform::ui::encodePNG(*platform::ui::Image::solid(platform::ui::Color::red(), {3, 2}));
    const auto now = std::chrono::file_clock::from_sys(clock().now());
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "p%03d.png", i);
      const auto path = dir / name;
      (void)platform::writeFileAtomically(path, *png);
      fs::last_write_time(path, now - std::chrono::seconds(i));
    }
  }
  std::shared_ptr<KWAssetsGroup> group(uint32_t mask = 1) {
    auto& lib = PhotoLibrary::shared();
    auto albums = lib.albums(mask);
    EXPECT_FALSE(albums.empty());
    const auto count = static_cast<int64_t>(lib.assets(albums[0].identifier, mask).size());
    return std::make_shared<KWAssetsGroup>(albums[0], mask, count);
  }
  struct Delivery {
    std::optional<size_t> count;
    bool more = false;
  };
  std::vector<Delivery> deliveries_;
  void observe(KWAssetsGroup& g) {
    g.registerAssetsObserver([this](const std::optional<KWAssetsGroup::Assets>& a, bool more) {
      deliveries_.push_back({a ? std::optional<size_t>(a->size()) : std::nullopt, more});
    });
  }
  void load(KWAssetsGroup& g, size_t offset) {
    const size_t before = deliveries_.size();
    g.loadAssets(offset);
    ASSERT_TRUE(runUntil([&] { return deliveries_.size() > before; }));
  }
};

TEST_F(KWAssetsGroupTest, PagesOfNinetyNewestFirstUntilTheAlbumIsLoaded) {
  pictures(200);
  auto g = group();
  ASSERT_EQ(g->numAsset(), 200);
  observe(*g);
  load(*g, 0);
  load(*g, 90);
  load(*g, 180);
  ASSERT_EQ(deliveries_.size(), 3u);
  EXPECT_EQ(deliveries_[0].count, 90u);
  EXPECT_TRUE(deliveries_[0].more);
  EXPECT_EQ(deliveries_[1].count, 180u);
  EXPECT_EQ(deliveries_[2].count, 200u);
  EXPECT_FALSE(deliveries_[2].more);
  EXPECT_EQ(g->loadedAssets().front()->identifier(), "p000.png");
  EXPECT_EQ(g->loadedAssets().back()->identifier(), "p199.png");
  // Beyond the end: nothing, and no more; offset 0 again: what is loaded.
  load(*g, 200);
  EXPECT_FALSE(deliveries_.back().count);
  EXPECT_FALSE(deliveries_.back().more);
  load(*g, 0);
  EXPECT_EQ(deliveries_.back().count, 200u);
}

TEST_F(KWAssetsGroupTest, AnOffsetAheadOfTheLoadedOnesContinuesWhereTheyEnd) {
  pictures(100);
  auto g = group();
  observe(*g);
  load(*g, 50);  // nothing loaded yet: starts at 0
  EXPECT_EQ(deliveries_.back().count, 90u);
  EXPECT_EQ(g->loadedAssets()[0]->identifier(), "p000.png");
}

TEST_F(KWAssetsGroupTest, TheManagerListsAlbumsOfTheKindAndFindsAssetsByIdentifier) {
  pictures(3);
  pictures(2, "Trips");
  auto hub = KWTestHub::create();
  auto manager = KWManager::make<KWAssetsManagerV2>(*hub);
  auto groups = rx::testing::wait(manager->loadAllImageAssetGroups());
  ASSERT_EQ(groups.values.size(), 1u);
  const auto& list = groups.values[0];
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->title(), "All Photos");
  EXPECT_EQ(list[0]->numAsset(), 5);
  EXPECT_EQ(list[1]->title(), "Recently Added");
  EXPECT_EQ(list[2]->title(), "Trips");
  EXPECT_EQ(list[2]->numAsset(), 2);
  // No videos in the library: no album of videos.
  auto videos = rx::testing::wait(manager->loadAllVideoAssetGroups());
  ASSERT_EQ(videos.values.size(), 1u);
  EXPECT_TRUE(videos.values[0].empty());

  auto found = rx::testing::wait(KWAssetsManagerV2::loadAssetWithID("Trips/p001.png"));
  ASSERT_EQ(found.values.size(), 1u);
  ASSERT_TRUE(found.values[0]);
  EXPECT_EQ(found.values[0]->dimensions().width, 3);
  auto outside = rx::testing::wait(KWAssetsManagerV2::loadAssetWithID("../p001.png"));
  ASSERT_EQ(outside.values.size(), 1u);
  EXPECT_FALSE(outside.values[0]);

  // A change of the library is heard and the kept list is read again.
  std::vector<rx::Unit> changes;
  auto sub = manager->assetsLibraryDidChange().subscribeNext([&](rx::Unit u) { changes.push_back(u); });
  pictures(1, "New");
  PhotoLibrary::shared().libraryDidChange();
  ASSERT_TRUE(runUntil([&] { return !changes.empty(); }));
  auto again = rx::testing::wait(manager->loadAllImageAssetGroups());
  EXPECT_EQ(again.values[0].size(), 4u);
}

TEST_F(KWAssetsGroupTest, AnAssetHolderGivesTheAssetsSizeAndPicturesAndThumbnailsCarryTheIdentifier) {
  pictures(1);
  auto g = group();
  observe(*g);
  load(*g, 0);
  auto asset = g->loadedAssets()[0];
  auto holder = KWImageOrAsset::withKWAsset(asset);
  EXPECT_EQ(holder.dimensions().width, 3);
  EXPECT_EQ(holder.dimensions().height, 2);
  EXPECT_EQ(holder.assetIdentifier(), "p000.png");
  EXPECT_EQ(KWImageOrAsset().dimensions().width, 0);
  auto full = holder.fullResolutionImage();
  ASSERT_TRUE(full);
  std::shared_ptr<platform::ui::Image> image;
  auto run = full->startWithResult([&](const rx::Result<std::shared_ptr<platform::ui::Image>>& r) {
    if (r.ok()) image = r.value();
  });
  ASSERT_TRUE(runUntil([&] { return image != nullptr; }));
  EXPECT_EQ(image->pixelWidth(), 3);
  std::optional<std::string> thumbID;
  asset->loadThumbnail([&](const auto& img, const std::string& id) {
    EXPECT_TRUE(img);
    thumbID = id;
  });
  ASSERT_TRUE(runUntil([&] { return thumbID.has_value(); }));
  EXPECT_EQ(*thumbID, "p000.png");
}

TEST_F(KWAssetsGroupTest, OnlyFullAccessCountsAsGranted) {
  using S = platform::photos::PhotoAuthorizationStatus;
  for (auto [status, granted] : std::vector<std::pair<S, bool>>{
           {S::Authorized, true}, {S::Denied, false}, {S::Restricted, false}, {S::Limited, false}}) {
    PhotoLibrary::shared().setAuthorizationStatus(status);
    std::optional<bool> answer;
    KWAssetPermissionManager::requestPhotoPermissionOnCompletion([&](bool g) { answer = g; });
    ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, granted) << static_cast<int>(status);
  }
}

TEST(KWCameraImageSelectOptsTest, ALimitBelowOneCountsAsOne) {
  KWCameraImageSelectOpts opts;
  EXPECT_EQ(opts.effectiveLimit(), 1);
  opts.limit = -5;
  EXPECT_EQ(opts.effectiveLimit(), 1);
  opts.limit = 9;
  EXPECT_EQ(opts.effectiveLimit(), 9);
  EXPECT_EQ(opts.mediaMask(), 1u);
  opts.resourceType = 1;
  EXPECT_EQ(opts.mediaMask(), 2u);
  opts.resourceType = 2;
  EXPECT_EQ(opts.mediaMask(), 3u);
}

}  // namespace
}  // namespace tolvan
