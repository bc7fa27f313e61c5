// Two hubs in one process, signed in as two accounts: each hub's recorded
// video pane (the video channel's provider of the live feature's port) is
// its own, and the hub's screens reach that one.

#include <gtest/gtest.h>

#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "hub/KWClientStream.h"
#include "live/pip/KWTVChannelVODDetailSource.h"

namespace tolvan::testing {
namespace {

class KWZeltTwoHubTest : public KWTwoAccountHubTest {};

TEST_F(KWZeltTwoHubTest, EachHubsRecordedVideoPaneIsItsOwn) {
  auto alice = logIn("alice");
  auto bob = logIn("bob");
  ASSERT_TRUE(alice && bob);
  auto aliceDetails = alice->ports().get<KWTVChannelVODDetailSource>();
  auto bobDetails = bob->ports().get<KWTVChannelVODDetailSource>();
  ASSERT_TRUE(aliceDetails && bobDetails);
  EXPECT_NE(aliceDetails, bobDetails);
  EXPECT_EQ(alice->screenContext().port<KWTVChannelVODDetailSource>(), aliceDetails);
  EXPECT_EQ(bob->screenContext().port<KWTVChannelVODDetailSource>(), bobDetails);
}

}  // namespace
}  // namespace tolvan::testing
