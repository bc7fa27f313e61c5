/*
 * Checks that thread search params and tag lists keep their JSON shape, by encoding records and
 * comparing parsed JSON, and by decoding text within and beyond the numeric ranges.
 */
#include "forumv2/ForumV2Search.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"

namespace tolvan::testing {
namespace {

TEST(ForumV2SearchTest, SearchAndTags) {
  // The unset session key must vanish from the output instead of appearing as null.
  ForumV2ThreadSearchParams p{5, std::nullopt, {20, 20, ""}};
  EXPECT_EQ(encoded(p), json::parse(R"({"forum_id":5,"payload":{"start":20,"size":20,"keyword":""}})"));
  p.sessionKey = "k";
  EXPECT_EQ(decodeAs<ForumV2ThreadSearchParams>(encoded(p)).value().sessionKey, "k");

  auto tags = decodeText<ForumV2TagList>(R"({"type":7,"tags":[]})");
  ASSERT_TRUE(tags.ok());
  EXPECT_EQ(tags.value().type, 7u);
  EXPECT_EQ(encoded(tags.value()), json::parse(R"({"type":7,"tags":[]})"));
  EXPECT_TRUE(decodeText<ForumV2TagList>(R"({"type":2,"tags":[{"name":"a","display_id":-1}]})").ok());
  // 2147483648 is 2^31, one above the int32_t maximum, so it is refused, not wrapped.
  EXPECT_FALSE(
      decodeText<ForumV2TagList>(R"({"type":2,"tags":[{"name":"a","display_id":2147483648}]})").ok());
  EXPECT_FALSE(decodeText<ForumV2TagList>(R"({"type":-1,"tags":[]})").ok());
  EXPECT_EQ(encoded(ForumV2SearchTagListParams{3, 2, "TH"}),
            json::parse(R"({"forum_id":3,"type":2,"region":"TH"})"));
}

}  // namespace
}  // namespace tolvan::testing
