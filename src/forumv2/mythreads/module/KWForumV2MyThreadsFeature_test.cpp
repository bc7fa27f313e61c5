// The feature module's routes: each makes its screen for a signed-in user
// with ids that are whole numbers of their width, and none otherwise.
#include "forumv2/mythreads/module/KWForumV2MyThreadsFeature.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "hub/KWPorts.h"
#include "shell/KWRoutes.h"

namespace tolvan::testing {
namespace {

class KWForumV2MyThreadsRoutesTest : public ForumV2ScreensTest {};

TEST_F(KWForumV2MyThreadsRoutesTest, EachRouteMakesItsScreenForAUserWithWholeIds) {
  KWPorts ports;
  KWRoutes routes;
  KWForumV2MyThreadsFeature().install({hub_, ports, routes, {}});
  EXPECT_TRUE(ports.has<KWForumV2MyThreadsNavigation>());
  const nlohmann::json ids = {{"forumID", kForum}, {"gameID", 7}};
  struct Case {
    const char* route;
    nlohmann::json params;
    const char* screen;  // class name; null: none
  };
  const Case cases[] = {
      {KWForumV2MyThreadsFeature::kMyThreadsRoute, ids, "ForumV2MyThreadsViewController"},
      {KWForumV2MyThreadsFeature::kFollowedRoute, ids, "ForumV2FollowingViewController"},
      {KWForumV2MyThreadsFeature::kFavoritesRoute, ids, "ForumV2ThreadListViewController"},
      {KWForumV2MyThreadsFeature::kFavoritesRoute, {{"forumID", kForum}}, "ForumV2ThreadListViewController"},
      {KWForumV2MyThreadsFeature::kMyThreadsRoute, {{"gameID", 7}}, nullptr},
      {KWForumV2MyThreadsFeature::kMyThreadsRoute, {{"forumID", -1}, {"gameID", 7}}, nullptr},
      {KWForumV2MyThreadsFeature::kFollowedRoute, {{"forumID", 1.5}, {"gameID", 7}}, nullptr},
      {KWForumV2MyThreadsFeature::kFavoritesRoute, {{"forumID", "12"}, {"gameID", 7}}, nullptr},
      {KWForumV2MyThreadsFeature::kFavoritesRoute, {{"forumID", kForum}, {"gameID", 5000000000}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + c.params.dump());
    auto screen = routes.makeScreen(c.route, c.params);
    if (!c.screen) {
      EXPECT_FALSE(screen);
      continue;
    }
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className(), c.screen);
  }
  // A guest gets none of them.
  signIn(0);
  for (const char* route :
       {KWForumV2MyThreadsFeature::kMyThreadsRoute, KWForumV2MyThreadsFeature::kFollowedRoute,
        KWForumV2MyThreadsFeature::kFavoritesRoute})
    EXPECT_FALSE(routes.makeScreen(route, ids)) << route;
}

}  // namespace
}  // namespace tolvan::testing
