/*
 * Checks the follow records against recorded and inline JSON, the query text built from them, and
 * the conversions to the older forum's types. Decoding and encoding are tested as a pair, so a key
 * changed in one half shows up as a mismatch.
 */
#include "forumv2/ForumV2Follow.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "webapi/HTTPUtility.h"

namespace tolvan::testing {
namespace {

// Decodes the recorded list, checks present and absent optionals, then encodes it again and
// compares the whole JSON.
TEST(ForumV2FollowTest, RecordedFolloweesBothWays) {
  auto f = decodeAs<ForumV2Followees>(testing::forumV2TestData("followees.json"));
  ASSERT_TRUE(f.ok()) << f.error().describe();
  ASSERT_EQ(f.value().followees.size(), 3u);
  const auto& ada = f.value().followees[0];
  EXPECT_EQ(ada.avatar, "https://cdn.example.test/a/11.png");
  EXPECT_EQ(ada.activeTimestamp, testing::secondsSince1970(1700000000));
  const auto& ben = f.value().followees[1];
  EXPECT_FALSE(ben.avatar);
  EXPECT_FALSE(ben.signature);
  EXPECT_FALSE(f.value().followees[2].activeTimestamp);
  json expected = testing::forumV2TestData("followees.json");
  // Ben's entry is replaced because encoding leaves out his empty optionals, so only uid and name
  // come back.
  expected["followee_list"][1] = json::parse(R"({"uid":12,"name":"Ben"})");
  EXPECT_EQ(encoded(f.value()), expected);

  // One bad avatar fails the whole list; a missing list fails too, while an empty one is a valid
  // answer.
  EXPECT_FALSE(decodeText<ForumV2Followees>(R"({"followee_list":[{"uid":1,"name":"a","avatar":""}]})").ok());
  EXPECT_FALSE(decodeText<ForumV2Followees>(R"({})").ok());
  EXPECT_TRUE(decodeText<ForumV2Followees>(R"({"followee_list":[]})").value().followees.empty());
}

TEST(ForumV2FollowTest, FollowersAndRequests) {
  auto f = decodeText<ForumV2Followers>(
      R"({"target_followers":[{"follower_count":3,"is_followed":true,"uid":9}]})");
  ASSERT_TRUE(f.ok());
  const auto& first = f.value().followerList[0];
  KWForumFollowers old = makeKWForumFollowers(first.followerCount, first.isFollowed, first.userID);
  // The inner parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(old, (KWForumFollowers{3, true, 9}));

  ForumV2FollowersParams p{"SG", "key", 5, {77}};
  EXPECT_EQ(encoded(p), json::parse(R"({"region":"SG","sessionKey":"key","forumID":5,"target_uids":[77]})"));
  // In a GET the list is one query value, the ids joined by blanks.
  p.targetUids = {77, 78};
  auto request =
      HTTPUtility::makeRequest(HTTPMethod::GET, *platform::URL::parse("https://f.test/followers"), false, p);
  ASSERT_TRUE(request);
  // The blank between the ids is sent as "+" in the query, so {77, 78} reads 77+78.
  EXPECT_NE(request->url.find("target_uids=77+78"), std::string::npos) << request->url;

  EXPECT_EQ(encoded(ForumV2FollowingParams{5, "k"}), json::parse(R"({"forum_id":5,"session_key":"k"})"));
  EXPECT_EQ(encoded(ForumV2FollowParams{5, "k", {88}}),
            json::parse(R"({"forum_id":5,"sessionKey":"k","payload":{"followee_uid":88}})"));
}

// With a name present nothing is lost either way, with or without the optionals; a nameless older
// user comes out with "".
TEST(ForumV2FollowTest, UserConversionsRoundTrip) {
  ForumV2ForumUser u{11, "Ada", "https://a.test/1.png", "sig", testing::secondsSince1970(1700000000)};
  EXPECT_EQ(forumUserFromKWForumUser(kwForumUserFromForumUser(u)), u);
  ForumV2ForumUser bare{12, "Ben", std::nullopt, std::nullopt, std::nullopt};
  KWForumUser old = kwForumUserFromForumUser(bare);
  EXPECT_FALSE(old.avatar);
  EXPECT_EQ(forumUserFromKWForumUser(old), bare);
  EXPECT_EQ(forumUserFromKWForumUser(KWForumUser{.uid = 3}).name, "");
}

}  // namespace
}  // namespace tolvan::testing
