// The Me tab's forum tabs read from the games' portal configurations as
// registered while the app runs: game 7's newer forum without a forum of
// its own takes the deployment's (701), game 8's tabs name their own forums
// (not the shipped file's 101), a game without a configuration has none.
#include "forumv2/mythreads/module/KWMeForumBarProvider.h"

#include <gtest/gtest.h>

#include "games/testing/KWRegisteredGamePortalConfigs.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

class KWMeForumBarProviderTest : public platform::testing::PlatformTest {};

TEST_F(KWMeForumBarProviderTest, EachPortalGameGetsTheForumTabsOfItsConfiguration) {
  auto hub = KWTestHub::create();
  hub->manuallySetRegion("SG");
  auto configs = std::make_shared<testing::KWRegisteredGamePortalConfigs>();
  configs->registerGameConfig({{"tabs", nlohmann::json::array({{{"type", "ForumV2"}}})}}, 7);
  configs->registerGameConfig(
      {{"tabs",
        nlohmann::json::array(
            {{{"type", "Forum"}, {"forum", {{"forumID", 102}}}},
             {{"type", "Tabs"},
              {"subtabs", nlohmann::json::array({{{"type", "ForumV2"}, {"forum", {{"forumID", 808}}}}})}}})}},
      8);
  KWTestHub::install<KWGamePortalConfigs>(*hub, configs);
  KWMeForumBarProvider bar(hub);
  const auto seven = bar.forumTabsForGameID(7);
  ASSERT_TRUE(seven);
  EXPECT_FALSE(seven->forum);
  ASSERT_TRUE(seven->forumV2);
  EXPECT_EQ(seven->forumV2->forumID, 701u);
  EXPECT_EQ(seven->forumV2->gameID, 7u);
  const auto eight = bar.forumTabsForGameID(8);
  ASSERT_TRUE(eight);
  ASSERT_TRUE(eight->forumV2);
  EXPECT_EQ(eight->forumV2->forumID, 808u);
  ASSERT_TRUE(eight->forum);
  EXPECT_EQ(eight->forum->forumID, 102u);
  EXPECT_EQ(eight->forum->gameID, 8u);
  EXPECT_FALSE(bar.forumTabsForGameID(99));
}

}  // namespace
}  // namespace tolvan
