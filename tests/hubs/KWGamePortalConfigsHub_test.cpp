// The games' portal configurations as the app assembles them: the content
// CDN serves game 7 a configuration that differs from the file the app
// ships (an older forum tab with its own forum, the community tab's own
// forum inside a "Tabs" tab, a page open to guests), the portal script
// reports it, the script host keeps it and the script hands the Forum tab's
// view that tab's options; game 8 gets one registered with the host while
// the app runs. Every feature that reads a game's portal then reads those:
// the Me tab's forum bar, the forums' portal views, the comment
// notifications and the content without a login.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "devserver/CommentService.h"
#include "devserver/ContentFiles.h"
#include "devserver/GamePortals.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "forum/screens/KWRCTForumViewWrapper.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/KWRCTForumV2ViewWrapper.h"
#include "games/KWGameCCMSManager.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "platform/ui/InputDriver.h"
#include "ports/KWMeForumBarSource.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "scriptui/views/KWRCTHostedViews.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

constexpr const char* kRunTimeTitle = "Puzzle Night Tonight";

// Game 7's shipped configuration with what the CDN changed.
json runTimeConfigOfGameSeven(const std::string& theme) {
  json config = devserver::demoPortalConfig(7, theme);
  config["title"] = kRunTimeTitle;
  // Home, the older forum (its own forum, and a game of its own for the
  // forum's options), the community inside "Tabs", a guide open to guests, Me.
  json tabs = json::array();
  tabs.push_back({{"name", "Home"}, {"type", "Home"}, {"requireLogin", true}});
  tabs.push_back({{"name", "Forum"},
                  {"type", "Forum"},
                  {"requireLogin", true},
                  {"forum", {{"forumID", 4242}, {"gameID", 77}, {"listItemBgColor", "#224466"}}}});
  tabs.push_back({{"name", "More"},
                  {"type", "Tabs"},
                  {"requireLogin", true},
                  {"subtabs", json::array({{{"name", "Community"},
                                            {"type", "ForumV2"},
                                            {"requireLogin", true},
                                            {"forum", {{"forumID", 777}}}}})}});
  tabs.push_back({{"name", "Guide"}, {"type", "Guide"}, {"requireLogin", false}});
  tabs.push_back({{"name", "Me"}, {"type", "Me"}, {"requireLogin", true}});
  config["tabs"] = tabs;
  return config;
}

class KWGamePortalConfigsHubTest : public KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    useContentCDN();
    auto files = devserver::ContentFiles::of(server());
    ASSERT_TRUE(files);
    for (const char* theme : {"light", "dark"})
      files->setFile(std::string("/zub/game_portal/7.") + theme + ".json", runTimeConfigOfGameSeven(theme));
    auto comments = devserver::CommentService::of(server());
    ASSERT_TRUE(comments);
    comments->addDemo(devserver::kDemoUID);
    for (uint32_t game : {7u, 8u})
      comments->setUnreadRecord(devserver::kDemoUID,
                                {{"game_id", game}, {"count", 1}, {"last_modify_time", 1700000000}});
  }
  // The first view of that class in the tree that is not hidden.
  template <class View>
  static View* shownView(platform::ui::View& root) {
    if (root.isHidden()) return nullptr;
    if (auto* view = dynamic_cast<View*>(&root)) return view;
    for (const auto& sub : root.subviews())
      if (auto* view = shownView<View>(*sub)) return view;
    return nullptr;
  }
  template <class View>
  std::shared_ptr<View> portalView(const char* name) {
    return std::dynamic_pointer_cast<View>(hub_->ports().get<KWRCTHostedViews>()->makeView(name));
  }
};

TEST_F(KWGamePortalConfigsHubTest, EveryFeatureReadsTheConfigurationRegisteredWhileTheAppRuns) {
  launchSignedIn();
  // The portal script loaded the shipped copy first, then the CDN's, and
  // reported each: the host keeps the CDN's.
  auto react = hub_->manager<KWReactManager>();
  ASSERT_TRUE(runUntil([&] {
    auto config = react->gameConfigForGameID(7);
    return config && config->title == kRunTimeTitle;
  }));
  EXPECT_TRUE(runUntil([&] {
    settle();
    return shownPortalTitle() == kRunTimeTitle;
  })) << shownPortalTitle();
  auto configs = hub_->ports().get<KWGamePortalConfigs>();
  EXPECT_EQ(configs.get(), static_cast<KWGamePortalConfigs*>(react.get()));
  // Game 8: without a forum tab.
  react->registerGameConfig(
      {{"title", "Star Racers Tonight"}, {"tabs", json::array({{{"name", "Home"}, {"type", "Home"}}})}}, 8);

  // The Me tab's forum bar: both forums of the tab, each its own.
  auto tabs = hub_->ports().get<KWMeForumBarSource>()->forumTabsForGameID(7);
  ASSERT_TRUE(tabs);
  ASSERT_TRUE(tabs->forum);
  EXPECT_EQ(tabs->forum->forumID, 4242u);
  ASSERT_TRUE(tabs->forumV2);
  EXPECT_EQ(tabs->forumV2->forumID, 777u);
  EXPECT_FALSE(hub_->ports().get<KWMeForumBarSource>()->forumTabsForGameID(8)->forum);

  // The portal's forum views show those same forums.
  auto forum = portalView<KWRCTForumViewWrapper>("KWForum");
  ASSERT_TRUE(forum && forum->opts());
  EXPECT_EQ(forum->opts()->forumID, 4242u);
  EXPECT_EQ(forum->opts()->listItemBgColor, platform::Color::fromHex("#224466"));
  auto forumV2 = portalView<KWRCTForumV2ViewWrapper>("KWForumV2");
  ASSERT_TRUE(forumV2 && forumV2->opts());
  EXPECT_EQ(forumV2->opts()->forumID(), 777u);

  // The portal's own Forum tab: the script hands the view the tab's options.
  platform::ui::InputDriver driver(window());
  ASSERT_TRUE(tapPortalTab(driver, KWReactGameDetailViewController::kForumTabID));
  KWRCTForumViewWrapper* shown = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    shown = shownView<KWRCTForumViewWrapper>(*window());
    return shown && shown->opts() && shown->opts()->gameID == 77;
  }));
  EXPECT_EQ(shown->opts()->forumID, 4242u);
  EXPECT_EQ(shown->opts()->listItemBgColor, platform::Color::fromHex("#224466"));

  // Game 7's forum tab shows its comment notifications there; game 8 has none.
  auto comments = hub_->manager<KWCommentManager>();
  ASSERT_TRUE(comments);
  ASSERT_TRUE(runUntil([&] {
    return comments->unreadCountByRegionForGameID(7) && comments->unreadCountByRegionForGameID(8);
  }));
  EXPECT_FALSE(comments->shouldShowNotifsForGameID(7));
  EXPECT_TRUE(comments->shouldShowNotifsForGameID(8));

  // A guest may see game 7's guide: content without a login.
  EXPECT_TRUE(hub_->manager<KWGameCCMSManager>()->hasGameContentWithoutLoginForGame(7));
}

}  // namespace
}  // namespace tolvan::testing
