/*
 * Runs the image view loaders, the image producer, the cache probes and the view controller
 * dismissal signal against a test server, a manual reachability monitor and a clock the tests
 * advance. The loading fixture installs a fresh manager and monitor as the shared ones, which is
 * how the view functions come to use them. A test typically starts loads, lets them settle, moves
 * time or network status, and then compares server request counts with what the view shows.
 * Request counts are what prove that a retry did or did not happen.
 */
#include "util/ui/KWImageViewLoading.h"

#include <gtest/gtest.h>

#include "platform/net/Reachability.h"
#include "platform/net/URLSession.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageViewWebImage.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageTestServer.h"
#include "rx/ProducerTesting.h"
#include "rx/SignalTesting.h"
#include "util/KWLog.h"
#include "util/ui/ImageLoading.h"
#include "util/ui/KWViewControllerDismissal.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::net::ManualReachability;
using platform::net::NetworkStatus;
using platform::ui::Color;
using platform::ui::Image;
using platform::ui::ImageView;
using platform::ui::Pixel;
using platform::webimage::WebImageManager;
using platform::webimage::testing::WebImageTestServer;

constexpr Pixel kLoadRed{255, 0, 0, 255};
constexpr Pixel kLoadBlue{0, 0, 255, 255};

class KWImageViewLoadingTest : public platform::testing::PlatformTest {
 protected:
  // The shared manager and monitor must be in place before a test body starts a load. A new image
  // cache per test keeps an image loaded by one test from hiding a request that another one
  // counts.
  void SetUp() override {
    PlatformTest::SetUp();
    manager_ = WebImageManager::create(std::make_shared<platform::webimage::ImageCache>(), &session_);
    WebImageManager::setShared(manager_);
    reachability_ = std::make_shared<ManualReachability>(NetworkStatus::ReachableViaWiFi);
    platform::net::Reachability::setShared(reachability_);
    server_.serve("red.png", WebImageTestServer::png(Color::red()));
    server_.serve("blue.png", WebImageTestServer::png(Color::blue()));
    // An empty body with status 500 makes the load end in an error; tests serve the same name
    // again later to let a retry succeed.
    server_.serve("broken.png", {}, 500);
  }
  // The manager was created with a pointer to session_, a member of this fixture, so the shared
  // reference is dropped before the fixture is destroyed.
  void TearDown() override {
    WebImageManager::setShared(nullptr);
    platform::net::Reachability::setShared(nullptr);
    manager_.reset();
    PlatformTest::TearDown();
  }
  // Samples the top left pixel only, which is enough to tell the test images apart. Without an
  // image the result is nullopt, which never equals a Pixel, so a wait on a colour simply goes on.
  static std::optional<Pixel> shown(const ImageView& view) {
    if (!view.image()) return std::nullopt;
    return view.image()->pixelAt(0, 0);
  }
  // Lets every load that can finish now finish (decoding runs on another thread).
  void settleLoads() {
    // A failed ASSERT leaves only this helper, not the calling test. The idle run afterwards
    // handles what the finished loads have queued on the main loop.
    ASSERT_TRUE(runUntil([&] { return !manager_->isRunning(); }));
    runUntilIdle();
  }

  WebImageTestServer server_;
  platform::net::URLSession session_;
  std::shared_ptr<WebImageManager> manager_;
  std::shared_ptr<ManualReachability> reachability_;
  std::shared_ptr<ImageView> view_ = std::make_shared<ImageView>();
  std::shared_ptr<Image> placeholder_ = Image::solid(Color::gray());
};

TEST_F(KWImageViewLoadingTest, ReusedViewShowsOnlyTheLaterURLEvenWhenTheEarlierEndsLast) {
  server_.hold("red.png");
  server_.hold("blue.png");
  std::vector<std::string> ended;
  auto record = [&](auto& image, auto&, auto, const std::optional<platform::URL>& url) {
    // Records the order of endings: "+" marks a load that brought an image, "-" one that did not.
    ended.push_back(url->path() + (image ? "+" : "-"));
  };
  kw_setImageWithURLPlaceholderImageCompleted(view_, WebImageTestServer::url("red.png"), placeholder_,
                                              record);
  // Waiting for the request makes sure the first load is really under way before the second call
  // replaces it.
  ASSERT_TRUE(runUntil([&] { return server_.requests("red.png") == 1; }));
  kw_setImageWithURLPlaceholderImageCompleted(view_, WebImageTestServer::url("blue.png"), placeholder_,
                                              record);
  ASSERT_TRUE(runUntil([&] { return server_.requests("blue.png") == 1; }));
  EXPECT_EQ(view_->image(), placeholder_);

  server_.release("blue.png");
  ASSERT_TRUE(runUntil([&] { return shown(*view_) == kLoadBlue; }));
  server_.release("red.png");
  settleLoads();
  EXPECT_EQ(shown(*view_), kLoadBlue);
  // Red comes first although its answer was released last: being replaced ended its load at once,
  // without an image, while blue was still held.
  EXPECT_EQ(ended, (std::vector<std::string>{"/red.png-", "/blue.png+"}));
}

// Traced from the first failure at 0 s: nothing at 59 s, request 2 at 60 s, request 3 at 120 s,
// and request 4 at 180 s, which succeeds and ends the chain.
TEST_F(KWImageViewLoadingTest, DelayRetryRunsEverySixtySecondsUntilALoadSucceeds) {
  KWLogCapture log;
  kw_setImageWithURLPlaceholderImageRetryMechanism(view_, WebImageTestServer::url("broken.png"), placeholder_,
                                                   KWImageRetryAfterDelay);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 1);
  EXPECT_TRUE(log.contains("KWImageCaching error: TolvanWebImageErrorDomain 3"));
  EXPECT_TRUE(log.contains("<ImageView: 0x"));

  // 59 s and then 1 s bracket the delay, so a retry that came early would show up as a second
  // request here.
  advance(59s);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 1);
  advance(1s);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 2) << "retried 60 s after the failure";
  advance(60s);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 3) << "and again after the retry failed";

  // The URL starts to work between two retries, so the next attempt takes the success path and
  // schedules nothing more.
  server_.serve("broken.png", WebImageTestServer::png(Color::red()));
  advance(60s);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 4);
  EXPECT_EQ(shown(*view_), kLoadRed);
  advance(600s);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 4) << "no retry after a success";
}

TEST_F(KWImageViewLoadingTest, ReachabilityRetryWaitsForTheNetworkToComeBack) {
  kw_setImageWithURLPlaceholderImageRetryMechanism(view_, WebImageTestServer::url("broken.png"), placeholder_,
                                                   KWImageRetryWhenReachable);
  settleLoads();
  // Ten times the retry delay passes, which would expose a timer started by mistake for this
  // mechanism.
  advance(600s);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 1) << "no retry by time";

  // Losing the network sends false, which didReachNetwork filters out, so the count stays at 1.
  reachability_->setStatus(NetworkStatus::NotReachable);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 1);
  server_.serve("broken.png", WebImageTestServer::png(Color::blue()));
  reachability_->setStatus(NetworkStatus::ReachableViaWWAN);
  ASSERT_TRUE(runUntil([&] { return shown(*view_) == kLoadBlue; }));
  EXPECT_EQ(server_.requests("broken.png"), 2);

  // Another false and true pair: the subscription ended with its first value, and the successful
  // retry made no new one.
  reachability_->setStatus(NetworkStatus::NotReachable);
  reachability_->setStatus(NetworkStatus::ReachableViaWiFi);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 2) << "one retry per failure";
}

// Three views fail on the same URL, each with a different reason not to retry: a mechanism without
// retry, a newer URL on the view, and a view that no longer exists.
TEST_F(KWImageViewLoadingTest, NoRetryForOtherMechanismsOrWhenTheViewMovedOnOrWentAway) {
  auto other = std::make_shared<ImageView>();
  auto gone = std::make_shared<ImageView>();
  kw_setImageWithURLPlaceholderImageRetryMechanism(view_, WebImageTestServer::url("broken.png"), placeholder_,
                                                   2);
  kw_setImageWithURLPlaceholderImageRetryMechanism(other, WebImageTestServer::url("broken.png"), placeholder_,
                                                   KWImageRetryAfterDelay);
  kw_setImageWithURLPlaceholderImageRetryMechanism(gone, WebImageTestServer::url("broken.png"), placeholder_,
                                                   KWImageRetryWhenReachable);
  settleLoads();
  // One request per view, the baseline that must not grow below.
  EXPECT_EQ(server_.requests("broken.png"), 3);
  // `other` now shows another image; `gone` is released.
  kw_setImageWithURLPlaceholderImage(other, WebImageTestServer::url("red.png"), placeholder_);
  gone.reset();
  settleLoads();

  // Fires both triggers: 60 s runs the delayed retry of `other`, and the return of the network
  // runs the one waiting for `gone`. Both closures run and return early at their view check.
  advance(60s);
  reachability_->setStatus(NetworkStatus::NotReachable);
  reachability_->setStatus(NetworkStatus::ReachableViaWiFi);
  settleLoads();
  EXPECT_EQ(server_.requests("broken.png"), 3);
  EXPECT_EQ(shown(*other), kLoadRed);
}

TEST_F(KWImageViewLoadingTest, FallbackImageOnlyWhenTheLoadFails) {
  auto fallback = Image::solid(Color::green());
  // Counts calls of the fallback getter, so the test sees whether it was consulted as well as what
  // was shown.
  int asked = 0;
  auto getFailedImage = [&] {
    ++asked;
    return fallback;
  };
  kw_setImageWithURLGetFailedImage(view_, WebImageTestServer::url("broken.png"), getFailedImage);
  EXPECT_EQ(view_->image(), nullptr) << "no placeholder";
  ASSERT_TRUE(runUntil([&] { return view_->image() == fallback; }));

  auto good = std::make_shared<ImageView>();
  kw_setImageWithURLGetFailedImage(good, WebImageTestServer::url("red.png"), getFailedImage);
  ASSERT_TRUE(runUntil([&] { return shown(*good) == kLoadRed; }));
  settleLoads();
  // Still 1, from broken.png alone; the successful red.png load did not ask.
  EXPECT_EQ(asked, 1);

  // A load replaced by a newer one is not a failure to cover up.
  server_.hold("blue.png");
  // Blue is held at the server, so it is still loading when the next call replaces it and its
  // completion sees a cancelled error.
  kw_setImageWithURLGetFailedImage(good, WebImageTestServer::url("blue.png"), getFailedImage);
  kw_setImageWithURLPlaceholderImage(good, WebImageTestServer::url("red.png"), nullptr);
  ASSERT_TRUE(runUntil([&] { return shown(*good) == kLoadRed; }));
  settleLoads();
  EXPECT_EQ(asked, 1);
}

TEST_F(KWImageViewLoadingTest, ImageProducerSendsOneImageOrTheWrappedError) {
  auto ok = rx::testing::waitEvents(imageProducerForURL(manager_, WebImageTestServer::url("red.png")));
  // ASSERT rather than EXPECT, because the lines below index into the events.
  ASSERT_EQ(ok.size(), 2u);
  ASSERT_TRUE(ok[0].value);
  EXPECT_EQ((*ok[0].value)->pixelAt(0, 0), kLoadRed);
  EXPECT_EQ(ok[1].kind, rx::Event<std::shared_ptr<Image>>::Kind::completed);

  auto failed = rx::testing::waitEvents(imageProducerForURL(manager_, WebImageTestServer::url("broken.png")));
  // The error is the only event: no value comes before it and no completion after it.
  ASSERT_EQ(failed.size(), 1u);
  ASSERT_TRUE(failed[0].error);
  EXPECT_TRUE(failed[0].error->is(platform::webimage::kWebImageErrorDomain,
                                  platform::webimage::kWebImageErrorBadStatus));
  // Retried although it failed before.
  rx::testing::waitEvents(imageProducerForURL(manager_, WebImageTestServer::url("broken.png")));
  // One request from the failed run above and one from this run, so the earlier failure did not
  // block the URL.
  EXPECT_EQ(server_.requests("broken.png"), 2);
}

TEST_F(KWImageViewLoadingTest, ImageProducerInterruptedBeforeTheLoadEndsCancelsIt) {
  server_.hold("red.png");
  std::optional<rx::testing::EventRecorder<std::shared_ptr<Image>>> run;
  run.emplace(imageProducerForURL(manager_, WebImageTestServer::url("red.png")));
  ASSERT_TRUE(runUntil([&] { return server_.requests("red.png") == 1; }));
  // Disposed while the server still holds the answer; releasing it afterwards shows that a late
  // answer adds no event and leaves nothing in the cache.
  run->run().dispose();
  server_.release("red.png");
  settleLoads();
  ASSERT_EQ((*run)->size(), 1u);
  EXPECT_EQ((**run)[0].kind, rx::Event<std::shared_ptr<Image>>::Kind::interrupted);
  EXPECT_EQ(server_.stops(), 1);
  EXPECT_FALSE(cachedImageForURL(*manager_, WebImageTestServer::url("red.png")));
}

TEST_F(KWImageViewLoadingTest, CacheProbes) {
  const auto red = WebImageTestServer::url("red.png");
  EXPECT_FALSE(cachedImageForURL(*manager_, std::nullopt));
  EXPECT_FALSE(cachedImageExistsForURL(*manager_, red));
  rx::testing::waitEvents(imageProducerForURL(manager_, red));
  EXPECT_TRUE(cachedImageForURL(*manager_, red));
  // The disk write must be finished before memory is cleared, or the existence probe below could
  // miss the image.
  manager_->imageCache()->waitForDiskWrites();
  manager_->imageCache()->clearMemory();
  EXPECT_FALSE(cachedImageForURL(*manager_, red)) << "the disk is not read";
  EXPECT_TRUE(cachedImageExistsForURL(*manager_, red));
  // A manager created without a cache must answer both probes with nothing found.
  auto uncached = WebImageManager::create(nullptr, &session_);
  EXPECT_FALSE(cachedImageExistsForURL(*uncached, red));
  EXPECT_FALSE(cachedImageForURL(*uncached, red));
}

class KWViewControllerDismissalTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::ui::Application::shared().reset();
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    window_->setRootViewController(root_);
  }
  void TearDown() override {
    window_.reset();
    PlatformTest::TearDown();
  }
  // Advances 20 steps of 100 ms, 2 s in all, and drains the loop after each step, so work queued
  // by one step can run before the next.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      advance(100ms);
      runUntilIdle();
    }
  }
  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::ViewController> root_ = std::make_shared<platform::ui::ViewController>();
};

// One signal object is subscribed to twice; the modal is presented again in each round, so the
// second round passes only if subscribing starts a new dismissal.
TEST_F(KWViewControllerDismissalTest, SendsOneValueAfterTheDismissalAndDismissesOnEverySubscription) {
  auto modal = std::make_shared<platform::ui::ViewController>();
  auto signal = sig_dismissViewControllerAnimated(modal, true);
  for (int round = 0; round < 2; ++round) {
    root_->presentViewController(modal, false);
    settle();
    ASSERT_EQ(root_->presentedViewController(), modal);
    // Subscribing starts the animated dismissal, which needs time to advance, hence no value until
    // settle() has run.
    rx::testing::Recorder<rx::Unit> rec(signal);
    EXPECT_TRUE(rec->values.empty()) << "nothing before the dismissal has completed";
    settle();
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(rec->values.size(), 1u);
    EXPECT_TRUE(rec->completed);
  }
}

}  // namespace
}  // namespace tolvan
