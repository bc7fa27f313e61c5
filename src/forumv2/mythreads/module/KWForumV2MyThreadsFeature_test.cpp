// The feature module's routes: each opens its screen for a signed-in user
// with ids that are whole numbers of their width, and none otherwise.
#include "forumv2/mythreads/module/KWForumV2MyThreadsFeature.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "forumv2/mythreads/KWForumV2MyThreadsNavigation.h"
#include "forumv2/mythreads/KWForumV2MyThreadsRoutes.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "hub/KWPorts.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "shell/KWRoutesTestSupport.h"

namespace tolvan::testing {
namespace {

class KWForumV2MyThreadsRoutesTest : public ForumV2ScreensTest {};

// Runs the module's install() against bare ports and routes, then opens every route from JSON,
// first as a signed-in user and then as a guest.
TEST_F(KWForumV2MyThreadsRoutesTest, EachRouteMakesItsScreenForAUserWithWholeIds) {
  KWPorts ports;
  KWRoutes routes;
  KWRCTHostedViews hostedViews;
  // The feature is a temporary that dies with this statement, so the ports and routes it leaves
  // behind must work without it.
  KWForumV2MyThreadsFeature().install({hub_, ports, routes, hostedViews, {}});
  EXPECT_TRUE(ports.has<KWForumV2MyThreadsNavigation>());
  const nlohmann::json ids = {{"forumID", kForum}, {"gameID", 7}};
  struct Case {
    std::string_view route;
    nlohmann::json params;
    const char* screen;  // class name; null: none
  };
  // The first three rows are the plain openings. The fourth shows that gameID may be left out. The
  // rest must fail on one bad id each: forumID missing, negative, fractional or a string ("12" is
  // not converted), and a gameID of 5000000000, above the 32-bit maximum of 4294967295.
  const Case cases[] = {
      {kKWForumV2MyThreadsRoute.path, ids, "ForumV2MyThreadsViewController"},
      {kKWForumV2FollowedRoute.path, ids, "ForumV2FollowingViewController"},
      {kKWForumV2FavoritesRoute.path, ids, "ForumV2ThreadListViewController"},
      {kKWForumV2FavoritesRoute.path, {{"forumID", kForum}}, "ForumV2ThreadListViewController"},
      {kKWForumV2MyThreadsRoute.path, {{"gameID", 7}}, nullptr},
      {kKWForumV2MyThreadsRoute.path, {{"forumID", -1}, {"gameID", 7}}, nullptr},
      {kKWForumV2FollowedRoute.path, {{"forumID", 1.5}, {"gameID", 7}}, nullptr},
      {kKWForumV2FavoritesRoute.path, {{"forumID", "12"}, {"gameID", 7}}, nullptr},
      {kKWForumV2FavoritesRoute.path, {{"forumID", kForum}, {"gameID", 5000000000}}, nullptr},
  };
  testing::KWRoutesTestHost host;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.route) + " " + c.params.dump());
    auto* screen = host.openFromJSON(routes, c.route, c.params);
    if (!c.screen) {
      EXPECT_FALSE(screen);
      continue;
    }
    // A fatal check, because the next line dereferences the screen; it ends the whole test, not
    // just this case.
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className(), c.screen);
  }
  // A guest gets none of them, and no login either.
  host.user = false;
  // The ids are the valid ones from above, so being a guest is the sole reason for the refusal.
  for (auto route :
       {kKWForumV2MyThreadsRoute.path, kKWForumV2FollowedRoute.path, kKWForumV2FavoritesRoute.path})
    EXPECT_FALSE(host.openFromJSON(routes, route, ids)) << route;
  // The routes refuse with an error, unlike the navigation port, whose operations hand a guest the
  // login's signal.
  EXPECT_EQ(host.guestLogins, 0);
}

}  // namespace
}  // namespace tolvan::testing
