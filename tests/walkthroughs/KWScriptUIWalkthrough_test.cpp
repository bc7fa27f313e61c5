// The script screens as a person meets them: the portal's news with their
// pictures, the live home from its tile, a channel in the picture-in-picture
// window, the choose-game popover from the game's name, and after the app
// has been minimised and restored the devserver's newer bundle.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/ScriptBundleFiles.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "live/pip/KWTVPIPRootController.h"
#include "platform/foundation/AppPaths.h"
#include "platform/ui/Label.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/image/KWRCTImageView.h"
#include "scriptui/screens/KWReactComponentViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"

namespace tolvan {
namespace {

class KWScriptUIWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    // The CDN that serves the bundle manifests, and the key they are signed with.
    auto bundles = devserver::ScriptBundleFiles::of(server());
    ASSERT_TRUE(bundles);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["hosts"]["live"]["cdn"] = {
        {"scheme", "https"}, {"host", "127.0.0.1"}, {"port", server().port("https")}};
    doc["keys"]["scriptBundlePEM"] = bundles->publicKeyPEM();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    std::ifstream shipped(KWReactManager::bundleDirectory() + "/main.jsbundle", std::ios::binary);
    const std::string source((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(source.empty());
    bundles->publish("1.0.1", devserver::ScriptBundleFiles::withVersion(source, "1.0.1"));
  }
  std::string textOf(const std::string& id) {
    auto* label = dynamic_cast<platform::ui::Label*>(driver_->findByAccessibilityId(id));
    return label ? label->text() : std::string();
  }
  // The back arrow of the screen in front: the navigation bar's.
  bool back() {
    return testing::tapWalkthroughBackArrow(*driver_,
                                            hub_->manager<KWUIManager>()->frontMostNavigationController());
  }
  bool waitFor(const std::string& id) {
    return runUntil([&] {
      settle();
      auto* view = driver_->findByAccessibilityId(id);
      return view && !view->isHidden();
    });
  }
  // The whole view in sight: a row cut by the page's edge may show only its
  // picture's lower part and none of its title.
  bool wholeInSight(const std::string& id) {
    auto* view = driver_->findByAccessibilityId(id);
    if (!view) return false;
    const auto shown = driver_->visibleRect(*view).size;
    const auto whole = view->bounds().size;
    return shown.width >= whole.width - 0.5 && shown.height >= whole.height - 0.5;
  }
  // Scrolls the page as a person does until the whole view shows: up first,
  // then down.
  bool scrollTo(const std::string& id) {
    for (int i = 0; i < 16; ++i) {
      settle();
      if (wholeInSight(id)) return true;
      const auto bounds = window()->bounds();
      const double x = bounds.size.width / 2;
      const double low = bounds.size.height * 0.7;
      const double high = bounds.size.height * 0.3;
      if (i < 6)
        driver_->drag({x, low}, {x, high});
      else
        driver_->drag({x, high}, {x, low});
      runUntilIdle();
    }
    return wholeInSight(id);
  }
  bool picturesShown(int count) {
    return runUntil([&] {
      settle();
      return testing::walkthroughScriptPicturesShown(*window()) >= count;
    });
  }
};

TEST_F(KWScriptUIWalkthroughTest, NewsLiveHomeAChannelTheChooserAndANewerBundle) {
  launchSignedIn();
  // The portal's news, each with its picture.
  ASSERT_TRUE(waitFor("portal.home.live"));
  ASSERT_TRUE(runUntil([&] { return scrollTo("portal.news.701"); }));
  EXPECT_TRUE(driver_->findByText("Season of Lanterns begins"));
  EXPECT_TRUE(picturesShown(3));
  picture("walkthrough_scriptui_portal_news");

  // The live home from its tile: the region's channels.
  ASSERT_TRUE(scrollTo("portal.home.live"));
  ASSERT_TRUE(driver_->tapAccessibilityId("portal.home.live"));
  ASSERT_TRUE(waitFor("live.channel.1001"));
  EXPECT_TRUE(driver_->findByText("Kesk Arena"));
  EXPECT_TRUE(picturesShown(2));
  // Its bar is the app's: the title there, and no arrow of the script's own.
  auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
  ASSERT_TRUE(nav);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  EXPECT_FALSE(testing::walkthroughBackArrows(*driver_, nav).empty());
  EXPECT_EQ(nav->topViewController()->title(), "Live");
  EXPECT_FALSE(driver_->findByAccessibilityId("live.back"));
  picture("walkthrough_scriptui_live_home");

  // The categories, one category's channels, and back.
  ASSERT_TRUE(driver_->tapAccessibilityId("live.categories"));
  ASSERT_TRUE(waitFor("live.category.2"));
  picture("walkthrough_scriptui_live_categories");
  ASSERT_TRUE(driver_->tapAccessibilityId("live.category.2"));
  ASSERT_TRUE(waitFor("live.channel.1003"));
  EXPECT_FALSE(driver_->findByAccessibilityId("live.channel.1001"));
  picture("walkthrough_scriptui_live_category");
  ASSERT_TRUE(back());
  ASSERT_TRUE(waitFor("live.category.1"));
  ASSERT_TRUE(back());
  ASSERT_TRUE(waitFor("live.channel.1001"));
  // The home runs the shipped bundle.
  ASSERT_TRUE(scrollTo("live.bundleVersion"));
  EXPECT_EQ(textOf("live.bundleVersion"), "Bundle 1.0.0");
  // A channel opens in the picture-in-picture window: the one tapped, not
  // the list's first, its own page asked of the live site.
  ASSERT_TRUE(scrollTo("live.channel.1003"));
  ASSERT_TRUE(driver_->tapAccessibilityId("live.channel.1003"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return portal() && kwPortalPIPRootOf(portal()) != nullptr;
  }));
  auto asked = [&](uint64_t channel) {
    for (const auto& request : server().requestLog().matching("POST", "/api/channel_info_get")) {
      const auto body = nlohmann::json::parse(request.body, nullptr, false);
      if (body.is_object() && body.value("channel_id", uint64_t{0}) == channel) return true;
    }
    return false;
  };
  EXPECT_TRUE(runUntil([&] { return asked(1003); }));
  EXPECT_FALSE(asked(1001));
  picture("walkthrough_scriptui_channel");

  // The window's back shrinks it; back on the portal, the game's name opens
  // the choose-game popover.
  ASSERT_TRUE(waitFor("KWTVStreamOverlayView.back"));
  ASSERT_TRUE(driver_->tapAccessibilityId("KWTVStreamOverlayView.back"));
  settle();
  if (dynamic_cast<KWReactComponentViewController*>(
          hub_->manager<KWUIManager>()->frontMostNavigationController()->topViewController()))
    ASSERT_TRUE(back());
  ASSERT_TRUE(waitFor("portal.gameName"));
  auto root = window()->rootViewController();
  ASSERT_TRUE(root);
  ASSERT_TRUE(driver_->tapAccessibilityId("portal.gameName"));
  EXPECT_TRUE(runUntil([&] {
    settle();
    return root->presentedViewController() != nullptr;
  }));
  picture("walkthrough_scriptui_choose_game");
  // A tap outside the popover's panel closes it.
  {
    const auto b = window()->bounds();
    driver_->tap({b.size.width / 2, b.size.height - 20});
  }
  ASSERT_TRUE(runUntil([&] {
    settle();
    return root->presentedViewController() == nullptr;
  }));

  // The devserver's newer bundle was fetched at the first activation; after
  // the window has been minimised and restored it runs.
  auto bundles = devserver::ScriptBundleFiles::of(server());
  ASSERT_TRUE(runUntil([&] { return bundles->bundleRequests("1.0.1") > 0; }));
  // The download is stored in the app's cache folder on the device before
  // the restore reads it.
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    return std::filesystem::exists(platform::appPaths().caches() / "tolvan" /
                                   "com.tolvan.quorvalen.react.jsbundle.v6");
  }));
  platform::ui::Application::shared().enterBackground();
  settle();
  platform::ui::Application::shared().becomeActive();
  waitForPortalDrawn();
  ASSERT_TRUE(runUntil([&] { return scrollTo("portal.home.live"); }));
  ASSERT_TRUE(driver_->tapAccessibilityId("portal.home.live"));
  ASSERT_TRUE(runUntil([&] { return scrollTo("live.bundleVersion"); }));
  EXPECT_EQ(textOf("live.bundleVersion"), "Bundle 1.0.1");
  picture("walkthrough_scriptui_newer_bundle");
}

}  // namespace
}  // namespace tolvan
