/*
 * Checks the reaction records through literal JSON and one round trip: exact spelling of the
 * reaction, ids landing in their own fields, and a required text status in the answer.
 */
#include "forumv2/ForumV2Reactions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"

namespace tolvan::testing {
namespace {

TEST(ForumV2ReactionsTest, Reactions) {
  EXPECT_EQ(encoded(EmotionalActionsPayload{EmotionalAction::favorite}),
            json::parse(R"({"action_type":"favorite"})"));
  EXPECT_FALSE(decodeText<EmotionalActionsPayload>(R"({"action_type":"Like"})").ok());
  EXPECT_EQ(decodeText<EmotionalActionsPayload>(R"({"action_type":"dislike"})").value().actionType,
            EmotionalAction::dislike);
  ForumV2EmotionalActionsParams p{"k", 7, 8, 9, {EmotionalAction::like}};
  // The ids 7, 8 and 9 differ, so a post id mixed up with another would show.
  EXPECT_EQ(decodeAs<ForumV2EmotionalActionsParams>(encoded(p)).value().postID, 9u);
  // The extra member "more" is ignored.
  auto r = decodeText<ForumV2EmotionalActionsResponse>(R"({"status":"ok","more":1})");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().status, "ok");
  EXPECT_FALSE(decodeText<ForumV2EmotionalActionsResponse>(R"({"status":1})").ok());
  EXPECT_FALSE(decodeText<ForumV2EmotionalActionsResponse>(R"({})").ok());
}

}  // namespace
}  // namespace tolvan::testing
