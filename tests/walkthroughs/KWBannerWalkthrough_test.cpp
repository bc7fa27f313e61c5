// Banners as a person meets them: the app signs in to the devserver's demo
// world at the portal; the first showing fetches the region's banner files
// and pictures, and when the app comes back from the background the demo
// pop-up appears over the portal, its tabs left clear. Closing it leaves the
// portal; a hostile region's banners never open anything. Pictures go to the
// UI gallery.
#include <algorithm>
#include <chrono>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWApplicationMain.h"
#include "app/KWPlatformApplicationHost.h"
#include "config/KWLandingViewManager.h"
#include "deeplink/screens/KWFullBannerViewController.h"
#include "deeplink/screens/KWPopupBannerViewController.h"
#include "devserver/BannerFiles.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoAccount.h"
#include "devserver/GameCatalog.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "ui/GalleryTestSupport.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

using devserver::kDemoUID;

class KWBannerWalkthroughTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    platform::ui::Animation::setFinishImmediately(true);
    messenger().addAccount("demo", "demo-password", kDemoUID);
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["login"] = {{"account", "demo"}, {"password", "demo-password"}};
    // The content CDN as `make run` names it in its ports file, and the
    // banner files with their pictures on this server, as it publishes them.
    auto shipped = platform::Configuration::loadDefault(std::nullopt);
    ASSERT_TRUE(shipped);
    doc.merge_patch(shipped->devserverOverlay({{"cdn", devserver::ContentFiles::portsEntry(server())}}));
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    files = devserver::ContentFiles::of(server());
    devserver::BannerFiles::publish(*files, server().httpsBaseURL(), clock().secondsSince1970());
  }
  // A first start, signed in with the configured account: the game select
  // screen, where a person enters Puzzle Night; then the region picker when
  // `region` is another than the default.
  void launch(const std::string& region = "") {
    hub_ = KWClientStream::create();
    host_ = std::make_shared<KWPlatformApplicationHost>();
    delegate_ = std::make_shared<KWAppDelegate>(host_, [this]() -> KWClientStream& { return *hub_; });
    host_->attach(delegate_);
    KWApplicationLaunch(*delegate_, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return testing::walkthroughAppAskedForChats(messenger()) && window(); }));
    ASSERT_TRUE(roads_.chooseGame(0));
    if (!region.empty() && region != hub_->region()) ASSERT_TRUE(roads_.chooseRegion(region));
    ASSERT_TRUE(roads_.backToPortalHome());
  }
  std::shared_ptr<platform::ui::Window> window() {
    auto* w = host_ ? host_->window() : nullptr;
    return w ? platform::sharedSelf(w) : nullptr;
  }
  void TearDown() override {
    platform::ui::Application::shared().setDelegate({});
    platform::ui::Application::shared().reset();
    delegate_.reset();
    host_.reset();
    hub_.reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWHubDevserverTest::TearDown();
  }
  // Away and back, as a person leaves the app and returns to it.
  void backAndForth() {
    auto& app = platform::ui::Application::shared();
    app.enterBackground();
    runUntilIdle();
    app.becomeActive();
    runUntilIdle();
  }
  // Leaves the app and comes back, as a person does, until `shown` holds
  // (the banner's files and picture are stored a moment after they arrive).
  bool returnUntil(const std::function<bool()>& shown) {
    for (int returns = 0; returns < 40; ++returns) {
      backAndForth();
      if (runUntil(shown, std::chrono::seconds(1))) return true;
    }
    picture("banner_return_not_shown");
    return false;
  }
  std::string base() { return server().httpsBaseURL(); }
  // The path the devserver serves a banner's picture under.
  static std::string bannerPicturePath(const std::string& name) {
    return std::string(devserver::BannerFiles::kImagePrefix) + name + ".png";
  }
  // Whether the devserver has answered a request for `path`.
  bool fetched(const std::string& path) { return server().requestLog().count("GET", path) > 0; }
  KWFullBannerViewController* splashScreen() {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? dynamic_cast<KWFullBannerViewController*>(nav->topViewController()) : nullptr;
  }
  KWPopupBannerViewController* popup() {
    return dynamic_cast<KWPopupBannerViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  void settle() {
    runUntilIdle();
    if (auto w = window()) w->layoutIfNeeded();
    runUntilIdle();
  }
  void picture(const std::string& name) {
    auto* w = host_->window();
    ASSERT_TRUE(w);
    w->layoutIfNeeded();
    tolvan::testing::writeWalkthroughPicture(*w, name);
  }

  devserver::UserDirectory directory_;
  std::shared_ptr<devserver::ContentFiles> files;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWPlatformApplicationHost> host_;
  std::shared_ptr<KWAppDelegate> delegate_;
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWBannerWalkthroughTest, TheDemoPopupAppearsOverThePortalOnReturnAndCloses) {
  launch();
  ASSERT_TRUE(runUntil([&] { return hub_->manager<KWUIManager>()->isAtPortalHome(); }));
  const std::string picturePath = devserver::BannerFiles::imageURL("demo_popup", server().httpsBaseURL());
  // The first return fetches the files and the picture; a later one shows the card.
  // The splash file and the pop-up's picture come apart, in either order.
  backAndForth();
  ASSERT_TRUE(runUntil([&] {
    return fetched("/zub/ad_banner/splash_banner_sg.json") &&
           fetched("/zub/ad_banner/popup_banner_sg.json") && fetched(bannerPicturePath("demo_popup"));
  }));
  ASSERT_TRUE(returnUntil([&] { return popup() != nullptr; }));
  // The region's splash file has no banners: the pop-up is all that shows.
  EXPECT_EQ(splashScreen(), nullptr);
  EXPECT_EQ(popup()->bannerItem().bannerURL, picturePath);
  EXPECT_TRUE(popup()->banner().image());
  picture("walkthrough_banner_popup");

  // The portal's tabs stay clear of the card: a person moves to the Me tab.
  ASSERT_TRUE(roads_.portalTabBarShown());
  ASSERT_TRUE(roads_.driver().tapAccessibilityId(KWReactGameDetailViewController::kMeTabID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    auto* page = roads_.driver().findByAccessibilityId("portal.page.me");
    return page && page->frame().size.width > 0;
  }));
  ASSERT_TRUE(popup());
  // The close button, found by its name, takes it away; the cool-down keeps
  // it away on the next return.
  auto* close = roads_.driver().findByAccessibilityLabel(localizedPhraseForKey("ky_drawer_close"));
  ASSERT_TRUE(close);
  ASSERT_TRUE(roads_.driver().tap(*close));
  ASSERT_TRUE(runUntil([&] { return popup() == nullptr; }));
  EXPECT_TRUE(hub_->manager<KWUIManager>()->isAtPortalHome());
  backAndForth();
  settle();
  EXPECT_EQ(popup(), nullptr);
}

TEST_F(KWBannerWalkthroughTest, ASplashBannerCountsDownAndLeavesThePortal) {
  const double now = clock().secondsSince1970();
  auto splash = devserver::BannerFiles::item("demo_splash", "https://www.tolvan.test/promo", now,
                                             server().httpsBaseURL());
  splash["duration"] = 2;
  files->setFile("/zub/ad_banner/splash_banner_sg.json",
                 {{"enabled", true}, {"banners", nlohmann::json::array({splash})}});
  files->setFile("/zub/ad_banner/popup_banner_sg.json", {{"popup", nlohmann::json::array()}});
  launch();
  ASSERT_TRUE(runUntil([&] { return hub_->manager<KWUIManager>()->isAtPortalHome(); }));
  backAndForth();
  ASSERT_TRUE(runUntil([&] { return fetched(bannerPicturePath("demo_splash")); }));
  ASSERT_TRUE(returnUntil([&] { return splashScreen() != nullptr; }));
  EXPECT_EQ(splashScreen()->skipButton().currentTitle(), "Skip 2");
  picture("walkthrough_banner_splash");
  clock().advance(std::chrono::seconds(1));
  runUntilIdle();
  ASSERT_TRUE(splashScreen());
  EXPECT_EQ(splashScreen()->skipButton().currentTitle(), "Skip 1");
  clock().advance(std::chrono::seconds(1));
  ASSERT_TRUE(runUntil([&] { return splashScreen() == nullptr; }));
  EXPECT_TRUE(hub_->manager<KWUIManager>()->isAtPortalHome());
}

TEST_F(KWBannerWalkthroughTest, HostileStaleAndMalformedFilesOfOtherRegions) {
  // The splash's picture fails at first, so the region's pop-up is met first.
  const std::string splashPicture = bannerPicturePath("hostile_splash");
  server().faults().set("GET", splashPicture, devserver::Fault::withStatus(503));
  launch("MY");
  ASSERT_TRUE(runUntil([&] { return hub_->manager<KWUIManager>()->isAtPortalHome(); }));
  backAndForth();
  ASSERT_TRUE(
      runUntil([&] { return fetched(splashPicture) && fetched(bannerPicturePath("hostile_popup")); }));
  // The pop-up, its link another app's. Closed once, it stays away: its
  // cool-down has not run out, however the home settles afterwards.
  ASSERT_TRUE(returnUntil([&] { return popup() != nullptr; }));
  EXPECT_EQ(popup()->bannerItem().bannerURL, devserver::BannerFiles::imageURL("hostile_popup", base()));
  settle();
  ASSERT_TRUE(roads_.driver().tap(popup()->btnClose()));
  ASSERT_TRUE(runUntil([&] { return popup() == nullptr; }));
  for (int step = 0; step < 8; ++step) {
    advance(std::chrono::milliseconds(250));
    settle();
    ASSERT_EQ(popup(), nullptr) << "the closed pop-up came back after " << (step + 1) * 250 << " ms";
  }
  EXPECT_TRUE(hub_->manager<KWUIManager>()->isAtPortalHome());
  backAndForth();
  settle();
  EXPECT_EQ(popup(), nullptr);

  // The splash's picture comes on a later try: the splash shows on a return,
  // without the pop-up.
  server().faults().clear("GET", splashPicture);
  ASSERT_TRUE(returnUntil([&] { return splashScreen() != nullptr; }));
  EXPECT_EQ(popup(), nullptr);
  // Its deep link and page use refused schemes: a tap opens nothing.
  auto* splash = splashScreen();
  EXPECT_EQ(splash->bannerItem().bannerURL, devserver::BannerFiles::imageURL("hostile_splash", base()));
  ASSERT_TRUE(roads_.driver().tap(splash->banner()));
  runUntilIdle();
  EXPECT_EQ(splashScreen(), splash);
  // The plain-http picture is never asked for, so that banner is never due.
  EXPECT_EQ(server().requestLog().count("GET", bannerPicturePath("plain")), 0u);
  ASSERT_TRUE(roads_.driver().tap(splash->skipButton()));
  ASSERT_TRUE(runUntil([&] { return splashScreen() == nullptr; }));
  settle();
  EXPECT_EQ(popup(), nullptr);
  // Nor does a return from the background bring either banner back.
  backAndForth();
  settle();
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(splashScreen(), nullptr);

  // Taiwan: the stale splash file still maps, so its picture is fetched;
  // the malformed pop-up file is refused, so its banner's picture never is.
  const size_t popupFetches = server().requestLog().count("GET", "/zub/ad_banner/popup_banner_tw.json");
  ASSERT_TRUE(roads_.chooseRegion("TW"));
  ASSERT_TRUE(roads_.backToPortalHome());
  backAndForth();
  ASSERT_TRUE(runUntil([&] {
    return fetched(bannerPicturePath("tw_old")) &&
           server().requestLog().count("GET", "/zub/ad_banner/popup_banner_tw.json") > popupFetches;
  }));
  for (int i = 0; i < 3; ++i) {
    backAndForth();
    settle();
    EXPECT_EQ(popup(), nullptr);
  }
  EXPECT_FALSE(fetched(bannerPicturePath("tw_popup")));
  EXPECT_FALSE(fetched(bannerPicturePath("tw_new")));
}

}  // namespace
}  // namespace tolvan
