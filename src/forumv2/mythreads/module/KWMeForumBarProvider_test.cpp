// The Me tab's forum tabs read from the shipped portal configurations of
// region SG: game 7 has the newer forum (the deployment's forum 701), game 8
// the older one (its tab's own forum 101), an unknown game none.
#include "forumv2/mythreads/module/KWMeForumBarProvider.h"

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

class KWMeForumBarProviderTest : public platform::testing::PlatformTest {};

TEST_F(KWMeForumBarProviderTest, EachPortalGameGetsTheForumTabsOfItsConfiguration) {
  auto hub = KWTestHub::create();
  hub->manuallySetRegion("SG");
  KWMeForumBarProvider bar(hub);
  const auto seven = bar.forumTabsForGameID(7);
  ASSERT_TRUE(seven);
  EXPECT_FALSE(seven->forum);
  ASSERT_TRUE(seven->forumV2);
  EXPECT_EQ(seven->forumV2->forumID, 701u);
  EXPECT_EQ(seven->forumV2->gameID, 7u);
  const auto eight = bar.forumTabsForGameID(8);
  ASSERT_TRUE(eight);
  EXPECT_FALSE(eight->forumV2);
  ASSERT_TRUE(eight->forum);
  EXPECT_EQ(eight->forum->forumID, 101u);
  EXPECT_EQ(eight->forum->gameID, 8u);
  EXPECT_FALSE(bar.forumTabsForGameID(99));
}

}  // namespace
}  // namespace tolvan
