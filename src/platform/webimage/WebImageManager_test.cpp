/*
 * Runs the manager, its cache and the image view loading against a local test server with a
 * session of their own. Loads are asynchronous, so a test starts one, turns the main loop until
 * its completion has been counted and then looks at the result. Request counts on the server show
 * whether a picture came from the network or from a cache, and held responses keep a load open
 * while a test cancels or replaces it.
 */
#include "platform/webimage/WebImageManager.h"

#include <gtest/gtest.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/net/URLSession.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "platform/webimage/WebImageOperation.h"
#include "platform/webimage/WebImageTestServer.h"

namespace platform::webimage {
namespace {

using testing::WebImageTestServer;

// What a completion reported. The count tells a load that has not ended from one that ended
// without an image, and shows a completion that ran twice.
struct Outcome {
  std::shared_ptr<ui::Image> image;
  std::optional<Error> error;
  ImageCacheType type = ImageCacheType::None;
  int calls = 0;
};

// Gives each test a fresh manager, cache and session, with two pictures already on the server.
class WebImageManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    manager_ = WebImageManager::create(std::make_shared<ImageCache>(), &session_);
    server_.serve("red.png", WebImageTestServer::png(ui::Color::red()));
    server_.serve("blue.png", WebImageTestServer::png(ui::Color::blue()));
  }
  void TearDown() override {
    // The manager keeps a plain pointer to session_, so it is let go while the session still
    // exists.
    manager_.reset();
    PlatformTest::TearDown();
  }

  std::shared_ptr<Outcome> load(const std::string& path, WebImageOptions options = WebImageNoOptions) {
    // Shared with the completion, so a load that ends after the test has dropped its result still
    // writes to live memory.
    auto out = std::make_shared<Outcome>();
    manager_->loadImage(WebImageTestServer::url(path), options,
                        [out](auto& image, auto& error, ImageCacheType type, auto&) {
                          out->image = image;
                          out->error = error;
                          out->type = type;
                          ++out->calls;
                        });
    return out;
  }
  std::shared_ptr<Outcome> loadAndWait(const std::string& path, WebImageOptions options = WebImageNoOptions) {
    auto out = load(path, options);
    // A load that never completes fails here instead of hanging the test.
    EXPECT_TRUE(runUntil([&] { return out->calls > 0; }));
    return out;
  }
  ImageCache& cache() { return *manager_->imageCache(); }
  std::string key(const std::string& path) { return manager_->cacheKeyForURL(WebImageTestServer::url(path)); }

  WebImageTestServer server_;
  net::URLSession session_;
  std::shared_ptr<WebImageManager> manager_;
};

TEST_F(WebImageManagerTest, DownloadThenMemoryThenDisk) {
  // The same URL is loaded three times: from the network, from memory, and from disk once memory
  // is cleared. The type reported with each picture tells where it came from.
  auto first = loadAndWait("red.png");
  ASSERT_TRUE(first->image);
  EXPECT_EQ(first->type, ImageCacheType::None);
  EXPECT_EQ(first->image->pixelAt(0, 0), (ui::Pixel{255, 0, 0, 255}));
  // Disk writes run in the background, so they must end before the file is looked for.
  cache().waitForDiskWrites();
  EXPECT_TRUE(cache().diskImageExists(key("red.png")));

  auto second = loadAndWait("red.png");
  EXPECT_EQ(second->type, ImageCacheType::Memory);
  // The very same object, not an equal copy: memory hands back what the first load stored.
  EXPECT_EQ(second->image, first->image);

  cache().clearMemory();
  // The first two results still hold the picture, yet clearing memory forgets the weak references
  // too, so this load has to go to disk.
  auto third = loadAndWait("red.png");
  ASSERT_TRUE(third->image);
  EXPECT_EQ(third->type, ImageCacheType::Disk);
  EXPECT_EQ(third->image->pixelAt(1, 1), (ui::Pixel{255, 0, 0, 255}));
  // One request for three loads: neither cache hit reached the server.
  EXPECT_EQ(server_.requests("red.png"), 1);
  EXPECT_EQ(first->calls + second->calls + third->calls, 3);
}

TEST_F(WebImageManagerTest, MemoryOnlyLoadWritesNothingToDisk) {
  auto out = loadAndWait("blue.png", WebImageCacheMemoryOnly);
  ASSERT_TRUE(out->image);
  // Without this wait the file could be missing simply because a write had not ended yet.
  cache().waitForDiskWrites();
  EXPECT_FALSE(cache().diskImageExists(key("blue.png")));
  EXPECT_TRUE(cache().imageFromMemoryCache(key("blue.png")));
}

TEST_F(WebImageManagerTest, FailedURLFailsAtOnceUnlessRetried) {
  // Nothing is served under this path yet, so the server answers 404.
  auto missing = loadAndWait("late.png");
  ASSERT_TRUE(missing->error);
  EXPECT_TRUE(missing->error->is(kWebImageErrorDomain, kWebImageErrorBadStatus));
  EXPECT_EQ(missing->error->userInfo().value("statusCode", 0), 404);
  EXPECT_TRUE(manager_->isFailedURL(WebImageTestServer::url("late.png")));

  // The picture exists from here on, so the next failure can come from the remembered URL alone.
  server_.serve("late.png", WebImageTestServer::png(ui::Color::green()));
  auto again = loadAndWait("late.png");
  ASSERT_TRUE(again->error);
  EXPECT_TRUE(again->error->is(kWebImageErrorDomain, kWebImageErrorFailedBefore));
  // Still one request: the second load was refused before it reached the network.
  EXPECT_EQ(server_.requests("late.png"), 1);

  auto retried = loadAndWait("late.png", WebImageRetryFailed);
  EXPECT_TRUE(retried->image);
  EXPECT_FALSE(retried->error);
  // The success took the URL off the failed list.
  EXPECT_FALSE(manager_->isFailedURL(WebImageTestServer::url("late.png")));
}

TEST_F(WebImageManagerTest, BadBodiesAreErrors) {
  // Each case has a path of its own, because a path that failed once would fail the next time with
  // kWebImageErrorFailedBefore.
  struct Case {
    const char* path;
    Bytes body;
    const char* domain;
    int64_t code;
  };
  Bytes truncated = WebImageTestServer::png(ui::Color::red());
  // Half a PNG still starts with the PNG signature, so it is recognised as a format and fails as
  // corrupt, unlike the HTML text, which matches no format.
  truncated.resize(truncated.size() / 2);
  const std::vector<Case> cases = {
      {"text.png", toBytes("<html>not an image</html>"), ui::kImageErrorDomain, ui::kImageErrorUnknownFormat},
      {"cut.png", truncated, ui::kImageErrorDomain, ui::kImageErrorCorrupt},
      {"empty.png", {}, kWebImageErrorDomain, kWebImageErrorEmptyBody},
  };
  for (const Case& c : cases) {
    server_.serve(c.path, c.body);
    auto out = loadAndWait(c.path);
    ASSERT_TRUE(out->error) << c.path;
    EXPECT_TRUE(out->error->is(c.domain, c.code)) << c.path << ": " << out->error->describe();
    EXPECT_FALSE(out->image);
    // A body that fails to decode never reaches succeed(), which is where files are handed to the
    // cache.
    EXPECT_FALSE(cache().diskImageExists(key(c.path)));
  }
}

TEST_F(WebImageManagerTest, CancelledLoadCompletesOnceWithCancellationAndCachesNothing) {
  // The response is held back so that the load is surely still running when it is cancelled.
  server_.hold("red.png");
  auto out = std::make_shared<Outcome>();
  auto op = manager_->loadImage(WebImageTestServer::url("red.png"), WebImageNoOptions,
                                [out](auto&, auto& error, auto, auto&) {
                                  out->error = error;
                                  ++out->calls;
                                });
  // Waits until the request has reached the server, so the cancel hits a download and not the
  // cache lookup before it.
  ASSERT_TRUE(runUntil([&] { return server_.requests("red.png") == 1; }));
  op->cancel();
  EXPECT_EQ(out->calls, 0) << "the completion comes later, not from inside cancel()";
  // Cancelling a second time must not bring a second completion.
  op->cancel();
  // Even with the response let go, the count below has to stay at one.
  server_.release("red.png");
  runUntilIdle();
  EXPECT_EQ(out->calls, 1);
  ASSERT_TRUE(out->error);
  EXPECT_TRUE(out->error->isCancelled());
  EXPECT_EQ(server_.stops(), 1);
  EXPECT_FALSE(cache().imageFromMemoryCache(key("red.png")));
  // A cancellation says nothing about the URL, so the next load may try it again.
  EXPECT_FALSE(manager_->isFailedURL(WebImageTestServer::url("red.png")));
  EXPECT_FALSE(manager_->isRunning());
}

// A reset of the main loop (between tests) drops what the shared manager's
// loads wait on: it cancels them, so none stays counted as running for good.
TEST_F(WebImageManagerTest, AResetOfTheMainLoopCancelsTheSharedManagersLoads) {
  // With no cache the load goes straight to the download, and the shared manager uses this test's
  // session.
  WebImageManager::setShared(WebImageManager::create(nullptr, &session_));
  server_.hold("red.png");
  WebImageManager::shared()->loadImage(WebImageTestServer::url("red.png"), WebImageNoOptions, {});
  ASSERT_TRUE(runUntil([&] { return server_.requests("red.png") == 1; }));
  EXPECT_TRUE(WebImageManager::shared()->isRunning());
  loop().reset();
  EXPECT_FALSE(WebImageManager::shared()->isRunning());
  EXPECT_EQ(server_.stops(), 1);
  // The shared slot must not keep a manager that points at this test's session; emptied, it is
  // filled anew on the next use.
  WebImageManager::setShared(nullptr);
}

TEST_F(WebImageManagerTest, CorruptDiskFileIsAMiss) {
  loadAndWait("red.png");
  cache().waitForDiskWrites();
  // The file is overwritten behind the cache's back, then memory is cleared so that the next load
  // has to read it.
  ASSERT_TRUE(writeFileAtomically(cache().cachePathForKey(key("red.png")), std::string_view("garbage")));
  cache().clearMemory();
  auto out = loadAndWait("red.png");
  ASSERT_TRUE(out->image);
  EXPECT_EQ(out->type, ImageCacheType::None);
  // The unreadable file did not end the load in an error: the picture was downloaded a second
  // time.
  EXPECT_EQ(server_.requests("red.png"), 2);
}

TEST_F(WebImageManagerTest, APictureAskedForAtTwoDrawSizesIsRightAtBothAndDownloadedOnce) {
  server_.serve("photo.png", *ui::encodePNG(*ui::Image::solid(ui::Color::green(), {64, 48})));
  auto loadAt = [&](WebImageDrawSize size) {
    auto out = std::make_shared<Outcome>();
    manager_->loadImage(
        WebImageTestServer::url("photo.png"), WebImageNoOptions,
        [out](auto& image, auto&, ImageCacheType type, auto&) {
          out->image = image;
          out->type = type;
          ++out->calls;
        },
        {}, size);
    EXPECT_TRUE(runUntil([&] { return out->calls > 0; }));
    return out;
  };
  // The source is 64 x 48. Filling 16 x 6 takes the larger of 16/64 and 6/48, a quarter, which
  // gives 16 x 12. Fitting 32 x 24 halves both sides.
  const WebImageDrawSize small{16, 6, true}, wide{32, 24, false};
  auto first = loadAt(small);
  ASSERT_TRUE(first->image);
  // Covering 16 x 6 keeps the picture's shape; its size in points stays the whole picture's.
  EXPECT_EQ(first->image->pixelWidth(), 16);
  EXPECT_EQ(first->image->pixelHeight(), 12);
  EXPECT_EQ(first->image->size(), (ui::Size{64, 48}));
  EXPECT_EQ(first->image->pixelAt(8, 6), (ui::Pixel{0, 255, 0, 255}));
  cache().waitForDiskWrites();

  auto second = loadAt(wide);
  ASSERT_TRUE(second->image);
  // The picture in memory belongs to the small size and would be too coarse here, so the larger
  // one is decoded from the file on disk.
  EXPECT_EQ(second->type, ImageCacheType::Disk);
  EXPECT_EQ(second->image->pixelWidth(), 32);
  EXPECT_EQ(second->image->pixelHeight(), 24);
  auto again = loadAt(small);
  EXPECT_EQ(again->type, ImageCacheType::Memory);
  // Loading the wide size left the small picture in place under its own key.
  EXPECT_EQ(again->image, first->image);
  // The disk keeps the file as it came: a load without a draw size gets the whole picture.
  cache().clearMemory();
  auto whole = loadAt({});
  ASSERT_TRUE(whole->image);
  EXPECT_EQ(whole->image->pixelWidth(), 64);
  // Four loads at three sizes took one download, as the file on disk serves them all.
  EXPECT_EQ(server_.requests("photo.png"), 1);

  // A picture saved for the address replaces the ones kept at draw sizes.
  cache().clearMemory();
  auto kept = loadAt(small);
  EXPECT_EQ(kept->type, ImageCacheType::Disk);
  // Makes sure that the draw-size picture is there, so that its absence after the save means
  // something.
  ASSERT_TRUE(cache().imageFromMemoryCache(ImageCache::memoryKey(key("photo.png"), small)));
  manager_->saveImageToCache(ui::Image::solid(ui::Color::blue(), {64, 48}),
                             WebImageTestServer::url("photo.png"));
  EXPECT_FALSE(cache().imageFromMemoryCache(ImageCache::memoryKey(key("photo.png"), small)));
  // The whole picture in memory serves a draw size as it is.
  auto saved = loadAt(wide);
  EXPECT_EQ(saved->type, ImageCacheType::Memory);
  EXPECT_EQ(saved->image, cache().imageFromMemoryCache(key("photo.png")));
  // Removing the plain key takes the saved picture out of memory.
  cache().removeImage(key("photo.png"));
  EXPECT_FALSE(cache().imageFromMemoryCache(key("photo.png")));
}

TEST(ImageCacheTest, DrawSizeKeysAreTheirOwnAndNeverAnotherAddress) {
  const std::string key = "https://img.test/a.png";
  // A draw size without area, here empty or zero wide, means the whole picture and leaves the key
  // as it is.
  EXPECT_EQ(ImageCache::memoryKey(key, {}), key);
  EXPECT_EQ(ImageCache::memoryKey(key, {0, 10, true}), key);
  const std::string fill = ImageCache::memoryKey(key, {10, 20, true});
  // Fill and fit at the same size may give different pixels, so they must not share a key; neither
  // may swapped sides.
  EXPECT_NE(fill, ImageCache::memoryKey(key, {10, 20, false}));
  EXPECT_NE(fill, ImageCache::memoryKey(key, {20, 10, true}));
  // Fractions of a pixel round up: the same picture serves both.
  EXPECT_EQ(fill, ImageCache::memoryKey(key, {9.5, 19.2, true}));
  // A fragment in an address does not reach another address's draw-size key.
  EXPECT_NE(ImageCache::memoryKey(key, {10, 20, true}).find(' '), std::string::npos);
}

TEST(ImageCacheTest, MemoryCacheDropsLeastRecentlyUsedOverItsLimit) {
  // A 2 x 2 image costs 16 bytes: three fit, a fourth pushes out the oldest unused.
  ImageCache cache("/nonexistent", 48);
  // Nothing else holds these pictures, so one that is pushed out is really gone and a lookup
  // cannot bring it back.
  auto image = [] { return ui::Image::solid(ui::Color::red(), {2, 2}); };
  cache.storeImageInMemory(image(), "a");
  cache.storeImageInMemory(image(), "b");
  cache.storeImageInMemory(image(), "c");
  ASSERT_TRUE(cache.imageFromMemoryCache("a"));  // "a" is now the most recent
  // The fourth makes 64 bytes. "b" is now the longest unused, and dropping it brings the total
  // back to 48.
  cache.storeImageInMemory(image(), "d");
  EXPECT_TRUE(cache.imageFromMemoryCache("a"));
  EXPECT_FALSE(cache.imageFromMemoryCache("b"));
  EXPECT_TRUE(cache.imageFromMemoryCache("d"));
  EXPECT_EQ(cache.memoryCost(), 48u);
}

class ImageViewWebImageTest : public WebImageManagerTest {};

TEST_F(ImageViewWebImageTest, ReusedViewKeepsTheNewerURLAndShowsThePlaceholderMeanwhile) {
  auto view = std::make_shared<ui::ImageView>();
  auto placeholder = ui::Image::solid(ui::Color::gray());
  // With both responses held, the test decides which load ends and when.
  server_.hold("red.png");
  server_.hold("blue.png");
  std::vector<std::string> completions;
  // Notes path and outcome in the order of arrival, so the final list checks both at once.
  auto record = [&](auto& image, auto& error, auto, const std::optional<URL>& url) {
    completions.push_back(url->path() + (image ? " image" : error->isCancelled() ? " cancelled" : " error"));
  };
  setImageWithURL(view, WebImageTestServer::url("red.png"), placeholder, WebImageNoOptions, record, manager_);
  EXPECT_EQ(view->image(), placeholder);
  ASSERT_TRUE(runUntil([&] { return server_.requests("red.png") == 1; }));
  // Starting the second load on the same view cancels the first.
  setImageWithURL(view, WebImageTestServer::url("blue.png"), placeholder, WebImageNoOptions, record,
                  manager_);
  EXPECT_EQ(imageURL(*view)->path(), "/blue.png");
  ASSERT_TRUE(runUntil([&] { return server_.requests("blue.png") == 1; }));

  server_.release("blue.png");
  // Two completions are due: the cancellation of the red load and the blue picture.
  ASSERT_TRUE(runUntil([&] { return completions.size() == 2; }));
  // Releasing red after blue tries the order in which a late answer could replace the newer
  // picture.
  server_.release("red.png");
  runUntilIdle();
  EXPECT_EQ(completions, (std::vector<std::string>{"/red.png cancelled", "/blue.png image"}));
  ASSERT_TRUE(view->image());
  EXPECT_EQ(view->image()->pixelAt(0, 0), (ui::Pixel{0, 0, 255, 255}));
}

TEST_F(ImageViewWebImageTest, ALaidOutAspectFillViewGetsThePictureAtItsDrawnSize) {
  server_.serve("photo.png", *ui::encodePNG(*ui::Image::solid(ui::Color::green(), {200, 100})));
  const double scale = ui::Screen::main().scale();
  auto fill = std::make_shared<ui::ImageView>();
  fill->setContentMode(ui::ContentMode::ScaleAspectFill);
  // The frame is set before loading, because the draw size is taken from the view's bounds when
  // the load starts.
  fill->setFrame({0, 0, 20, 20});
  // Drawn at its own size, a picture keeps all its pixels.
  auto center = std::make_shared<ui::ImageView>();
  center->setContentMode(ui::ContentMode::Center);
  center->setFrame({0, 0, 20, 20});
  int done = 0;
  auto count = [&](auto&, auto&, auto, auto&) { ++done; };
  setImageWithURL(fill, WebImageTestServer::url("photo.png"), nullptr, WebImageNoOptions, count, manager_);
  setImageWithURL(center, WebImageTestServer::url("photo.png"), nullptr, WebImageNoOptions, count, manager_);
  ASSERT_TRUE(runUntil([&] { return done == 2; }));
  ASSERT_TRUE(fill->image() && center->image());
  // Filling 20 x 20 with a 200 x 100 picture takes the larger of 0.1 and 0.2, so it is drawn 40 x
  // 20 points, times the screen's scale in pixels.
  EXPECT_EQ(fill->image()->pixelHeight(), static_cast<int>(20 * scale));
  EXPECT_EQ(fill->image()->pixelWidth(), static_cast<int>(40 * scale));
  // The size in points stays that of the source, though fewer pixels are kept.
  EXPECT_EQ(fill->image()->size(), (ui::Size{200, 100}));
  EXPECT_EQ(center->image()->pixelWidth(), 200);
}

TEST_F(ImageViewWebImageTest, NilURLShowsThePlaceholderAndFails) {
  auto view = std::make_shared<ui::ImageView>();
  auto placeholder = ui::Image::solid(ui::Color::gray());
  std::optional<Error> error;
  setImageWithURL(
      view, std::nullopt, placeholder, WebImageNoOptions, [&](auto&, auto& e, auto, auto&) { error = e; },
      manager_);
  EXPECT_EQ(view->image(), placeholder);
  EXPECT_FALSE(imageURL(*view));
  // The error comes through the main loop, not from inside the call, so the test has to wait for
  // it.
  ASSERT_TRUE(runUntil([&] { return error.has_value(); }));
  EXPECT_TRUE(error->is(kWebImageErrorDomain, kWebImageErrorNilURL));
}

TEST_F(ImageViewWebImageTest, AViewThatIsGoneStillCompletesItsLoad) {
  auto view = std::make_shared<ui::ImageView>();
  int calls = 0;
  // A picture adds 1 and a failure adds 100, so a final 1 means one completion, and one with a
  // picture.
  setImageWithURL(
      view, WebImageTestServer::url("red.png"), nullptr, WebImageNoOptions,
      [&](auto& image, auto&, auto, auto&) { calls += image ? 1 : 100; }, manager_);
  // The load holds the view weakly, so the view goes away here while the load carries on.
  view.reset();
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  EXPECT_EQ(calls, 1);
  // A new view, possibly at the same address, starts with no image URL.
  EXPECT_FALSE(imageURL(*std::make_shared<ui::ImageView>()));
}

}  // namespace
}  // namespace platform::webimage
