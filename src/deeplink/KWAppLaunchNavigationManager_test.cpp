/*
 * Drives the launch router with fake delegates and checks which of them are asked, in what order,
 * and what is queued. The fakes write to one shared log, so an exact comparison shows the order
 * across delegates and also proves that nobody else was asked. Several tests run more than one
 * activation on the same router: didEnterBackground() ends one, and because it makes the banner
 * fake log "banner enable", the log is cleared after it.
 */
#include "deeplink/KWAppLaunchNavigationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "rx/Subject.h"

namespace tolvan {
namespace {

using json = nlohmann::json;

// Takes URLs whose host is its name; records what it is offered.
class FakeDelegate : public KWAppLaunchNavigationDelegate {
 public:
  FakeDelegate(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  std::optional<bool> appLaunchHandleAppOpenURL(const std::string& url) override {
    log_.push_back(name_ + " url");
    return url.find("://" + name_) != std::string::npos;
  }
  std::optional<bool> appLaunchHandleAppContinueUserActivity(const KWUserActivity& a) override {
    log_.push_back(name_ + " activity");
    return a.activityType == name_;
  }
  bool appLaunchHandleShowingBanner() override {
    log_.push_back(name_ + " banner");
    return showsBanner;
  }
  std::optional<rx::Signal<rx::Unit>> appLaunchHandleRemoveBanners() override {
    log_.push_back(name_ + " remove");
    // Without a subject the router is told there is nothing to wait for and routes within the same
    // call; with one, the URL waits until the test sends on it.
    if (!removal) return std::nullopt;
    return removal->signal();
  }
  void appLaunchEnableBanners() override { log_.push_back(name_ + " enable"); }
  bool showsBanner = false;
  std::optional<rx::Subject<rx::Unit>> removal;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// The QR code and landing slots stay empty, so the tests also run the router past slots that never
// held a delegate.
class KWAppLaunchNavigationManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub = KWTestHub::create();
    hub->setUpSessionWithUserID(42);
    router = KWManager::make<KWAppLaunchNavigationManager>(*hub);
    router->setQueueNavigationEvent([this](const json& payload) { queued.push_back(payload); });
    // The router keeps only weak references; the fixture's shared pointers are what keep the fakes
    // alive.
    router->setAuthorizeDelegate(authorize);
    router->setDeepLinkDelegate(deeplink);
    router->setGameShareDelegate(share);
    router->setSearchDelegate(search);
    router->setBannerDelegate(banner);
  }
  bool openURL(const std::string& url) { return router->handleApplicationOpenURL(nullptr, url, "", nullptr); }

  // Declared before the fakes and the router: the fakes bind a reference to log when they are
  // built, and the router's queue callback writes to queued. Members are destroyed in reverse
  // order, so both outlive their users.
  std::vector<std::string> log;
  std::vector<json> queued;
  std::shared_ptr<FakeDelegate> authorize = std::make_shared<FakeDelegate>("authorize", log);
  std::shared_ptr<FakeDelegate> deeplink = std::make_shared<FakeDelegate>("deeplink", log);
  std::shared_ptr<FakeDelegate> share = std::make_shared<FakeDelegate>("share", log);
  std::shared_ptr<FakeDelegate> search = std::make_shared<FakeDelegate>("search", log);
  std::shared_ptr<FakeDelegate> banner = std::make_shared<FakeDelegate>("banner", log);
  std::shared_ptr<KWClientStream> hub;
  std::shared_ptr<KWAppLaunchNavigationManager> router;
};

TEST_F(KWAppLaunchNavigationManagerTest, LaunchQueuesTheNotificationUnlessAURLOpenedTheApp) {
  const json payload = {{"data", "s/42"}};
  EXPECT_TRUE(router->handleApplicationDidFinishLaunchingWithOptions(
      nullptr, {{kKWLaunchOptionsRemoteNotificationKey, payload}}));
  EXPECT_EQ(queued, std::vector<json>{payload});
  EXPECT_EQ(log, std::vector<std::string>{});  // no banner

  router->didEnterBackground(nullptr);
  queued.clear();
  log.clear();
  // False although the app was opened by a URL: the launch handler only notes the URL, so the
  // activation is still free and the notification beside it is not queued.
  EXPECT_FALSE(router->handleApplicationDidFinishLaunchingWithOptions(
      nullptr, {{kKWLaunchOptionsURLKey, "zub://deeplink?type=hls"},
                {kKWLaunchOptionsRemoteNotificationKey, payload}}));
  EXPECT_TRUE(queued.empty());
  EXPECT_TRUE(log.empty());
  // Activation after a URL launch shows no banner either.
  router->didBecomeActive(nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(KWAppLaunchNavigationManagerTest, ASearchLaunchWithoutIdentifierGoesOnToTheBanner) {
  banner->showsBanner = true;
  // The activity has a type but no identifier, so it ends the search without a payload and the
  // launch is treated as a plain one.
  const json activities = {{"a", {{"activityType", "search"}, {"userInfo", json::object()}}}};
  EXPECT_TRUE(router->handleApplicationDidFinishLaunchingWithOptions(
      nullptr, {{kKWLaunchOptionsUserActivityDictionaryKey, activities}}));
  EXPECT_TRUE(queued.empty());
  EXPECT_EQ(log, std::vector<std::string>{"banner banner"});

  router->didEnterBackground(nullptr);
  const json found = {
      {"a", {{"activityType", "search"}, {"userInfo", {{kKWSearchableItemActivityIdentifier, "s/9"}}}}}};
  // The banner would still agree to show, but a payload is found first and the identifier "s/9" is
  // queued under "data".
  EXPECT_TRUE(router->handleApplicationDidFinishLaunchingWithOptions(
      nullptr, {{kKWLaunchOptionsUserActivityDictionaryKey, found}}));
  EXPECT_EQ(queued, (std::vector<json>{{{"data", "s/9"}}}));
}

TEST_F(KWAppLaunchNavigationManagerTest, AtMostOneLaunchNavigationPerActivation) {
  router->applicationDidReceiveRemoteNotification({{"data", "s/1"}});
  // The first notification used up the activation, so "s/2" never reaches the queue.
  router->applicationDidReceiveLocalNotification({{"userInfo", {{"data", "s/2"}}}});
  EXPECT_EQ(queued, (std::vector<json>{{{"data", "s/1"}}}));
  EXPECT_TRUE(openURL("zub://deeplink?type=hls"));
  // The log lacks even "banner remove": a dropped URL leaves the banners alone.
  EXPECT_TRUE(log.empty());  // dropped, still answered YES
  EXPECT_TRUE(router->handleApplicationContinueUserActivity(nullptr, {"deeplink", "", ""}, {}));
  EXPECT_TRUE(log.empty());

  // The background clears the activation; a plain return shows the banner once.
  router->didEnterBackground(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"banner enable"});
  log.clear();
  router->willEnterForeground(nullptr);
  router->didBecomeActive(nullptr);
  router->didBecomeActive(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"banner banner"});
  // showsBanner is false here, so it is the return itself, not the banner's answer, that raises
  // the flag and silences the second didBecomeActive().
  EXPECT_TRUE(router->didHandleAppLaunchUINavigating());
}

TEST_F(KWAppLaunchNavigationManagerTest, URLsGoThroughTheChainAfterTheBannersAreGone) {
  banner->removal.emplace();
  EXPECT_TRUE(openURL("zub://deeplink?type=hls"));
  // No delegate has seen the URL yet, though the call has already answered true.
  EXPECT_EQ(log, std::vector<std::string>{"banner remove"});
  banner->removal->sendNext(rx::unit);
  // The authorise delegate refuses, the deep-link delegate takes the URL, and so the share
  // delegate is not asked.
  EXPECT_EQ(log, (std::vector<std::string>{"banner remove", "authorize url", "deeplink url"}));
  EXPECT_TRUE(router->didHandleAppLaunchUINavigating());

  // The URL just taken raised the flag; without this step the next openURL() would return before
  // asking anyone.
  router->didEnterBackground(nullptr);
  banner->removal.reset();
  log.clear();
  // The authorise delegate sees an authorisation first; the deep-link delegate never does.
  EXPECT_TRUE(openURL("zub://authorize?x=1"));
  EXPECT_EQ(log, (std::vector<std::string>{"banner remove", "authorize url"}));

  router->didEnterBackground(nullptr);
  log.clear();
  deeplink.reset();  // a released slot is skipped
  EXPECT_TRUE(openURL("zub://nobody"));
  EXPECT_EQ(log, (std::vector<std::string>{"banner remove", "authorize url", "share url"}));
  // Nobody took the URL, so the activation is still free even though openURL() answered true.
  EXPECT_FALSE(router->didHandleAppLaunchUINavigating());
}

TEST_F(KWAppLaunchNavigationManagerTest, ActivitiesGoToTheDeepLinkDelegateThenSearch) {
  EXPECT_TRUE(router->handleApplicationContinueUserActivity(nullptr, {"search", "", "s/1"}, {}));
  // The deep-link delegate is asked first and refuses, since its name differs from the activity
  // type "search".
  EXPECT_EQ(log, (std::vector<std::string>{"deeplink activity", "search activity"}));
  router->didEnterBackground(nullptr);
  log.clear();
  // Unlike a URL, an activity that both delegates refuse is answered with false.
  EXPECT_FALSE(router->handleApplicationContinueUserActivity(nullptr, {"other", "", ""}, {}));
  EXPECT_FALSE(router->didHandleAppLaunchUINavigating());
}

}  // namespace
}  // namespace tolvan
