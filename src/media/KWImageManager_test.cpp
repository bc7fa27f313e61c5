// The image manager against the devserver's picture host: keys, coalesced
// downloads, what is (not) kept of answers that are no picture, the copies
// of pictures being sent and their re-filing, saved pictures across
// sessions, rounded pictures and the other transforms.
#include "media/KWImageManager.h"

#include <gtest/gtest.h>

#include "devserver/PictureHost.h"
#include "hub/testing/KWTestHub.h"
#include "media/KWImageSizes.h"
#include "platform/foundation/Crypto.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "webapi/KWURLConnection.h"
#include "webapi/RZURLConnectionTestFixture.h"

namespace tolvan {
namespace {

using ImagePtr = KWImageManager::ImagePtr;
using platform::ui::Size;

// Each test gets a fresh hub and a manager of its own, talking to the local picture server through
// the fixture's URL session. Building a second manager on the same hub plays a restart: its memory
// cache is new while the hub's files stay.
class KWImageManagerTest : public testing::RZURLConnectionTest {
 protected:
  void SetUp() override {
    RZURLConnectionTest::SetUp();
    hub_ = KWTestHub::create();
    manager_ = makeManager();
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp: the manager uses both the hub and the base
    // fixture's session, so it goes first.
    manager_.reset();
    hub_.reset();
    RZURLConnectionTest::TearDown();
  }
  std::shared_ptr<KWImageManager> makeManager() {
    return KWManager::make<KWImageManager>(*hub_, KWURLConnection::create(session_.get()));
  }
  std::string picture(const std::string& name) { return server().httpBaseURL() + "/pictures/" + name; }
  size_t requestsFor(const std::string& name) {
    return server().requestLog().count("GET", "/pictures/" + name);
  }
  // Values of a signal, driving the main loop until it ends.
  ImagePtr valueOf(const rx::Signal<ImagePtr>& signal, std::optional<platform::Error>* error = nullptr) {
    // Returns the last value sent. A nil result can mean a nil value, an error or no value at all,
    // so a test that cares passes `error`. A signal that does not end fails the runUntil
    // expectation.
    ImagePtr out;
    bool done = false;
    auto sub = signal.subscribe([&](const ImagePtr& i) { out = i; },
                                [&](const platform::Error& e) {
                                  if (error) *error = e;
                                  done = true;
                                },
                                [&] { done = true; });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return out;
  }
  ImagePtr callbackOf(const std::function<void(KWImageManager::ImageCallback)>& start) {
    ImagePtr out;
    bool done = false;
    start([&](ImagePtr i) {
      out = std::move(i);
      done = true;
    });
    EXPECT_TRUE(runUntil([&] { return done; }));
    return out;
  }
  // A load of a name no test stores, used as a barrier: it goes through the file manager, behind
  // the writes queued before it, so disk checks after it see their result.
  void flushDisk() { hub_->managerFile()->loadFromCache("images/none"); }
  static ImagePtr solid(int w, int h) {
    return platform::ui::Image::solid(platform::Color::rgba(0.2, 0.5, 0.8), Size{double(w), double(h)});
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWImageManager> manager_;
};

TEST(KWImageManagerKeys, PlainAndTypedKeys) {
  const std::string url = "https://pics.test/a.jpg";
  struct Case {
    std::string in;
    std::string key;
  } cases[] = {
      {url, platform::md5Hex(url)},
      {"bare-word_1.png", "bare-word_1.png"},
      {platform::md5Hex(url), platform::md5Hex(url)},  // a key is its own key
      {"abc-r10", "abc-r10"},
      // Names that could leave "images" are hashed.
      {"../etc/passwd", platform::md5Hex("../etc/passwd")},
      {"a/b", platform::md5Hex("a/b")},
      {"..", platform::md5Hex("..")},
      {"", platform::md5Hex("")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KWImageManager::urlHashed(c.in), c.key) << c.in;
    // Hashing a key again must change nothing: roundedImageType hands finished names to image(),
    // which takes URLs and names alike.
    EXPECT_EQ(KWImageManager::urlHashed(KWImageManager::urlHashed(c.in)), c.key) << c.in;
  }
  EXPECT_EQ(KWImageManager::urlHashedWithType("file:///x", KWImageCacheTypeThumbnail),
            platform::md5Hex("file:///x_1_v2"));
  EXPECT_EQ(KWImageManager::pathForName("k"), "images/k");
  // The scheme decides as well as the name: a temp_ name behind https is no temporary URL.
  EXPECT_FALSE(KWImageManager::isTempCacheURL("https://web.test/temp_1.jpg"));
  EXPECT_TRUE(KWImageManager::isTempCacheURL("file:///temp_1.5"));
}

TEST(KWImageManagerSizes, SendCacheBounds) {
  // Expected results after fitting, not the bounds themselves. 4000 by 3000 scales by 0.16 to 640
  // by 480; 3000 by 100 keeps its size for transfer, while its thumbnail scales to 490 wide and
  // the height of 16.3 becomes 16. 50 by 50 is enlarged for the thumbnail but not for transfer.
  struct Case {
    Size in, thumb, transfer;
  } cases[] = {
      {{4000, 3000}, {300, 225}, {640, 480}}, {{100, 2000}, {28, 560}, {100, 2000}},
      {{50, 50}, {300, 300}, {50, 50}},       {{3000, 100}, {490, 16}, {3000, 100}},
      {{1000, 600}, {300, 180}, {640, 384}},  {{2000, 3000}, {200, 300}, {640, 960}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KWImageSizes::aspectFitSize(c.in, KWImageSizes::thumbSizeForOriginalSize(c.in, true)), c.thumb)
        << c.in.width << "x" << c.in.height;
    EXPECT_EQ(KWImageSizes::aspectFitSize(c.in, KWImageSizes::optimalTransferSizeForSize(c.in)), c.transfer)
        << c.in.width << "x" << c.in.height;
  }
  // A shape with no area keeps its size and never divides by zero.
  EXPECT_EQ(KWImageSizes::thumbSizeForOriginalSize({0, 10}, true), (Size{0, 10}));
  EXPECT_EQ(KWImageSizes::fileClientThumbSizeForOriginalSize({0, 0}, 1), Size{});
}

TEST_F(KWImageManagerTest, CoalescedDownloadAnswersEveryCallerInOrder) {
  KWLogCapture log;
  const std::string url = picture("photo.jpg");
  std::vector<int> order;
  std::vector<ImagePtr> images;
  // All three calls are made before the main loop is driven, so the first starts the request and
  // the others join it. The count below is of URLs, not of callers, hence 1.
  for (int i = 0; i < 3; ++i)
    manager_->requestForImageCompletion(url, [&, i](ImagePtr image) {
      order.push_back(i);
      images.push_back(image);
    });
  EXPECT_EQ(manager_->pendingRequestCount(), 1u);
  ASSERT_TRUE(runUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(images[0]);
  EXPECT_EQ(images[1], images[0]);
  EXPECT_EQ(requestsFor("photo.jpg"), 1u);
  EXPECT_EQ(manager_->pendingRequestCount(), 0u);
  // The log text is part of the test; rewording the message in the manager breaks it.
  EXPECT_TRUE(log.contains("Added completion to existing request"));

  // In memory now: the callback runs before the call returns, no request.
  ImagePtr again;
  manager_->imageCompletion(url, [&](ImagePtr image) { again = image; });
  EXPECT_EQ(again, images[0]);
  EXPECT_EQ(requestsFor("photo.jpg"), 1u);

  // The shared signal: one download for callers of one key.
  const std::string large = picture("large.jpg");
  // Both signals exist before either is subscribed to, so this checks sharing between separate
  // signals of one URL, apart from the callback list tested above.
  auto a = manager_->imageWithURL(large), b = manager_->imageWithURL(large);
  ImagePtr first, second;
  auto s1 = a.subscribe([&](const ImagePtr& i) { first = i; });
  auto s2 = b.subscribe([&](const ImagePtr& i) { second = i; });
  ASSERT_TRUE(runUntil([&] { return first && second; }));
  EXPECT_EQ(first, second);
  EXPECT_EQ(requestsFor("large.jpg"), 1u);
  EXPECT_GE(first->pixelWidth(), 1920);
}

TEST_F(KWImageManagerTest, AnswersThatAreNoPictureKeepNothing) {
  for (const char* name : {"page.html", "missing.html", "oversized.jpg"}) {
    const std::string url = picture(name);
    EXPECT_FALSE(callbackOf([&](auto done) { manager_->requestForImageCompletion(url, done); })) << name;
    EXPECT_FALSE(valueOf(manager_->requestForImage(url))) << name;
    // Without the flush a write still in the queue could be missed, and the checks for absence
    // would pass too early.
    flushDisk();
    EXPECT_FALSE(manager_->imageData(url)) << name;
    EXPECT_FALSE(manager_->image(url)) << name;
  }
  // A transport error: the signal fails, the callbacks get nil.
  std::optional<platform::Error> error;
  // Port 1 on the local machine is expected to have no listener, so the connection itself fails
  // and no HTTP answer comes.
  const std::string nowhere = "http://127.0.0.1:1/none.jpg";
  EXPECT_FALSE(valueOf(manager_->requestForImage(nowhere), &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(callbackOf([&](auto done) { manager_->requestForImageCompletion(nowhere, done); }));
  // Data that is no picture is not filed by addImageData either.
  EXPECT_FALSE(manager_->addImageData(platform::toBytes("<html>"), "https://x.test/p"));
  flushDisk();
  EXPECT_FALSE(manager_->imageData("https://x.test/p"));
}

TEST_F(KWImageManagerTest, DownloadsOutliveTheSessionOnDisk) {
  const std::string url = picture("photo.jpg");
  ASSERT_TRUE(callbackOf([&](auto done) { manager_->imageCompletion(url, done); }));
  // The write must be finished before the manager is replaced, as the new one has nothing but the
  // disk to find the picture in.
  flushDisk();
  manager_ = makeManager();  // a new session: empty memory
  EXPECT_TRUE(manager_->image(url));
  EXPECT_EQ(requestsFor("photo.jpg"), 1u);
  // A held answer waits on the manual clock; the callers wait with it.
  server().faults().set("GET", "/pictures/large.jpg", devserver::Fault::delayed(std::chrono::seconds(5)));
  ImagePtr late;
  bool answered = false;
  manager_->requestForImageCompletion(picture("large.jpg"), [&](ImagePtr i) {
    late = i;
    answered = true;
  });
  // Waits until the server really holds the answer; moving the clock before that could use up the
  // advance before the delay had begun.
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  EXPECT_FALSE(answered);
  advance(std::chrono::seconds(5));
  ASSERT_TRUE(runUntil([&] { return answered; }));
  EXPECT_TRUE(late);
}

TEST_F(KWImageManagerTest, PicturesBeingSentAreCachedAndRefiled) {
  KWImageCacheResult result;
  bool done = false;
  auto sub = manager_->rac_cacheImage(solid(4000, 3000)).subscribe([&](const KWImageCacheResult& r) {
    result = r;
    done = true;
  });
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_TRUE(KWImageManager::isTempCacheURL(result.cachedURL));
  EXPECT_EQ(result.resizedOriginal->size(), (Size{640, 480}));
  EXPECT_EQ(result.thumb->size(), (Size{300, 225}));
  // Equal pointers show that the thumbnail comes from memory; a copy read from disk would be a new
  // object.
  EXPECT_EQ(manager_->cachedImageOfType(KWImageCacheTypeThumbnail, result.cachedURL), result.thumb);
  // The transfer copy is on disk only: read back and kept in memory.
  auto original = manager_->cachedImageOfType(KWImageCacheTypeResizedOriginal, result.cachedURL);
  ASSERT_TRUE(original);
  EXPECT_EQ(original->size(), (Size{640, 480}));

  // Two pictures of the same moment get URLs of their own.
  KWImageCacheResult other;
  done = false;
  manager_->cacheImageCompletion(solid(10, 10),
                                 [&](const std::string& url, ImagePtr thumb, ImagePtr resized) {
                                   other.cachedURL = url;
                                   done = true;
                                 });
  ASSERT_TRUE(runUntil([&] { return done; }));
  EXPECT_NE(other.cachedURL, result.cachedURL);

  const std::string real = "https://files.test/fileserver/download/abc";
  manager_->swapTempCacheURL(result.cachedURL, real);
  // The pointer is unchanged, so the swap refiles the memory entry. The new manager below shows
  // the same for the transfer copy on disk.
  EXPECT_EQ(manager_->cachedImageOfType(KWImageCacheTypeThumbnail, real), result.thumb);
  flushDisk();
  manager_ = makeManager();
  auto refiled = manager_->cachedImageOfType(KWImageCacheTypeResizedOriginal, real);
  ASSERT_TRUE(refiled);
  EXPECT_EQ(refiled->size(), (Size{640, 480}));
}

TEST_F(KWImageManagerTest, SavedPicturesLastAcrossSessions) {
  auto picture = solid(40, 30);
  const std::string key = "file:///temp_9.000000_x";
  manager_->saveImage(picture, key);
  // Found in memory under the typed key of a copy never made.
  EXPECT_EQ(manager_->cachedImageOfType(KWImageCacheTypeResizedOriginal, key), picture);
  flushDisk();
  // The saved store lies under the user's root folder, with the same images folder name and hashed
  // key as the cache.
  const auto path =
      hub_->managerFile()->rootUserPath() / KWImageManager::pathForName(KWImageManager::urlHashed(key));
  EXPECT_TRUE(KWFileManager::isExcludedFromBackup(path));

  manager_ = makeManager();
  auto reread = manager_->savedImageForKey(key);
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->size(), (Size{40, 30}));
  // The file goes; the memory entry stays until removed with it.
  manager_->saveImage(picture, key);
  manager_->removeImageWithKey(key);
  flushDisk();
  // savedImageForKey answers from memory here, so finding a picture does not prove that its file
  // exists. The pointer matches because saveImage above put `picture` into this manager's memory.
  EXPECT_EQ(manager_->savedImageForKey(key), picture);
  manager_->removeSavedImageWithKey(key);
  flushDisk();
  EXPECT_FALSE(manager_->savedImageForKey(key));
}

TEST_F(KWImageManagerTest, RoundedPicturesAreMadeOnceAndCached) {
  auto wide = solid(200, 100);
  EXPECT_EQ(KWImageManager::roundedImageNameForImage("k", 0), "k-r10");
  EXPECT_EQ(KWImageManager::roundedImageNameForImage("k", 1), "k-rcircle");
  EXPECT_EQ(KWImageManager::roundedImageNameForImage("k", 2), "k");
  // A side of 95 shows the truncation: a tenth is 9.5 and half is 47.5, cut to 9 and 47.
  EXPECT_EQ(KWImageManager::roundedCornerRadiusForType(0, *solid(95, 95)), 9);
  EXPECT_EQ(KWImageManager::roundedCornerRadiusForType(1, *solid(95, 95)), 47);
  EXPECT_EQ(KWImageManager::roundedCornerRadiusForType(2, *solid(95, 95)), 0);

  auto circle = valueOf(manager_->createRoundedImage(wide, "wide-rcircle", 1));
  ASSERT_TRUE(circle);
  // The 200 by 100 picture is cut to its middle 100 columns before the circle of radius 50 is
  // clipped.
  EXPECT_EQ(circle->size(), (Size{100, 100}));
  EXPECT_EQ(circle->pixelAt(0, 0).a, 0);      // outside the circle
  EXPECT_EQ(circle->pixelAt(50, 50).a, 255);  // inside
  // Needs no flush: the picture was filed in memory before the signal sent its value.
  EXPECT_TRUE(manager_->image("wide-rcircle"));

  const std::string url = picture("photo.jpg");
  auto rounded = valueOf(manager_->roundedImage(url));
  ASSERT_TRUE(rounded);
  EXPECT_EQ(rounded->size().width, rounded->size().height);
  auto again = valueOf(manager_->roundedImage(url));
  // One request for two calls shows that there was no second download, though not which copy
  // answered: the rounded one or the plain one.
  EXPECT_EQ(requestsFor("photo.jpg"), 1u);
  EXPECT_TRUE(again);
  // A URL that yields no picture fails the signal and calls back with nil.
  std::optional<platform::Error> error;
  EXPECT_FALSE(valueOf(manager_->roundedImage(picture("page.html")), &error));
  EXPECT_TRUE(error);
  EXPECT_FALSE(
      callbackOf([&](auto done) { manager_->roundedImageCompletion(picture("missing.html"), done); }));
}

TEST_F(KWImageManagerTest, CropResizeRotateAndTheAlbum) {
  auto cropped = callbackOf([&](auto done) {
    // The rectangle reaches past both far edges: x runs from 50 to 100 and y from 40 to 80, so 50
    // by 40 is left.
    manager_->cropImage(solid(100, 80), {{50, 40}, {200, 200}}, done);
  });
  ASSERT_TRUE(cropped);
  EXPECT_EQ(cropped->size(), (Size{50, 40}));
  auto resized = callbackOf([&](auto done) {
    manager_->resizeImageToSizeCompletion(solid(100, 80), {30, 30}, done);
  });
  EXPECT_EQ(resized->size(), (Size{30, 30}));
  auto fitted = valueOf(manager_->resizeImageToSizeContentMode(solid(100, 80), {50, 50}, 1));
  EXPECT_EQ(fitted->size(), (Size{50, 40}));
  // The stored pixels are 10 wide and 20 high; applying the quarter turn swaps the sides, so the
  // width becomes 20.
  auto upright =
      valueOf(manager_->rotateImage(solid(10, 20)->withOrientation(platform::ui::ImageOrientation::Left)));
  EXPECT_EQ(upright->pixelWidth(), 20);

  std::optional<platform::Error> error;
  bool called = false;
  manager_->saveToCameraRoll(nullptr, [&](auto, std::optional<platform::Error> e) {
    error = e;
    called = true;
  });
  EXPECT_TRUE(called);  // at once
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), 2457);
  auto& album = platform::photos::PhotoAlbum::savedPhotos();
  // savedPhotos() hands out one shared album, so the setting outlasts this test unless it is put
  // back.
  album.setAccessGranted(false);
  called = false;
  manager_->saveToCameraRoll(solid(4, 4), [&](auto, std::optional<platform::Error> e) {
    error = e;
    called = true;
  });
  // Granted again before the ASSERT, which returns from the test on failure and would leave the
  // album refusing for the tests after it.
  album.setAccessGranted(true);
  // No loop is driven first: a refusal must call back before saveToCameraRoll returns.
  ASSERT_TRUE(called && error);
  EXPECT_TRUE(KWImageManager::isNoPermissionError(*error));
  std::optional<std::string> asset;
  called = false;
  manager_->saveToCameraRoll(solid(4, 4),
                             [&](std::optional<std::string> url, std::optional<platform::Error> e) {
                               asset = url;
                               error = e;
                               called = true;
                             });
  ASSERT_TRUE(runUntil([&] { return called; }));
  // error still held the refusal before this save, so an empty value shows that the callback
  // overwrote it.
  EXPECT_FALSE(error);
  EXPECT_TRUE(asset);
}

}  // namespace
}  // namespace tolvan
