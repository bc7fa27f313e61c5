/*
 * A table and a few single checks pin both limit functions at their edges: full, over-full,
 * negative and zero input.
 */
#include "contacts/KWDiscussionLimits.h"

#include <gtest/gtest.h>

namespace tolvan {
namespace {

TEST(KWDiscussionLimitsTest, RoomLeftIsSignedAndZeroCapacityMeansNoCap) {
  struct Case {
    int64_t capacity, members;
    std::optional<uint32_t> room;
  };
  for (const auto& c : std::vector<Case>{{200, 3, 197u},
                                         {3, 3, 0u},
                                         {3, 5, 0u},  // over-full: no room, not a wrap to 4 billion
                                         {-1, 2, 0u},
                                         {0, 7, std::nullopt}}) {
    // Comparing optionals keeps nullopt apart from 0, so "no cap" cannot pass for "no room".
    EXPECT_EQ(kwDiscussionRoomLeft(c.capacity, c.members), c.room) << c.capacity << " " << c.members;
  }
}

TEST(KWDiscussionLimitsTest, ANewDiscussionLeavesRoomForItsCreator) {
  EXPECT_EQ(kwNewDiscussionPickLimit(200), 199u);
  EXPECT_EQ(kwNewDiscussionPickLimit(1), 0u);
  EXPECT_EQ(kwNewDiscussionPickLimit(0), 0u);
  // -5 is raised to 1 before the creator is taken off, hence 0.
  EXPECT_EQ(kwNewDiscussionPickLimit(-5), 0u);
}

}  // namespace
}  // namespace tolvan
