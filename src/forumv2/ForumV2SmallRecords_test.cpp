/*
 * Pins down the JSON form and the small decisions of these records. Text is decoded into a record,
 * records are encoded and compared with parsed JSON, so the order of keys does not matter, and
 * malformed variants must fail. The category test also swaps the shared phrase lookup and has to
 * put it back before it ends.
 */
#include "forumv2/ForumV2SmallRecords.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"
#include "forumv2/ForumV2ThreadList.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

using nlohmann::json;
using testing::decodeAs;
using testing::decodeText;
using testing::encoded;

// A complete, valid status; the test below derives its broken variants from it by changing one
// thing at a time.
constexpr const char* kStatus =
    R"({"uid":7,"can_create_vote":true,"banned":false,"is_admin":false,"special":true,"min_create_vote_user_level":0})";

TEST(ForumV2SmallRecordsTest, UserStatus) {
  auto s = decodeText<ForumV2UserStatus>(kStatus);
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(s.value().isSpecial);
  EXPECT_EQ(encoded(s.value()), json::parse(kStatus));
  for (const char* key :
       {"uid", "can_create_vote", "banned", "is_admin", "special", "min_create_vote_user_level"}) {
    // Parsed afresh on each pass, so exactly one key is missing and a failure can be blamed on the
    // key printed with it.
    json missing = json::parse(kStatus);
    missing.erase(key);
    EXPECT_FALSE(decodeAs<ForumV2UserStatus>(missing).ok()) << key;
  }
  // The key is "banned" although the field is called isBanned; a status using "is_banned" lacks a
  // required key.
  json renamed = json::parse(kStatus);
  renamed.erase("banned");
  renamed["is_banned"] = false;
  EXPECT_FALSE(decodeAs<ForumV2UserStatus>(renamed).ok());
  // The level is unsigned, so -1 must be refused; wrapped around, it would become a huge level.
  json negative = json::parse(kStatus);
  negative["min_create_vote_user_level"] = -1;
  EXPECT_FALSE(decodeAs<ForumV2UserStatus>(negative).ok());

  EXPECT_EQ(encoded(ForumV2UserStatusParamsInit(3, "k")), json::parse(R"({"forum_id":3,"session_key":"k"})"));

  // A fresh status has canCreateVote false. The one object is then changed step by step: banned
  // without permission, banned with permission, and finally permitted and not banned.
  ForumV2UserStatus bannedNoVote;
  bannedNoVote.isBanned = true;
  EXPECT_EQ(forumV2CreateVoteThreadDecision(bannedNoVote), ForumV2CreateDecision::showNoPermissionAlert);
  EXPECT_EQ(forumV2CreateThreadDecision(bannedNoVote), ForumV2CreateDecision::showBanAlert);
  bannedNoVote.canCreateVote = true;
  EXPECT_EQ(forumV2CreateVoteThreadDecision(bannedNoVote), ForumV2CreateDecision::showBanAlert);
  bannedNoVote.isBanned = false;
  EXPECT_EQ(forumV2CreateVoteThreadDecision(bannedNoVote), ForumV2CreateDecision::openEditor);
}

TEST(ForumV2SmallRecordsTest, Categories) {
  // Only the expected key yields "None", so a helper asking for any other phrase would fail the
  // checks below.
  setPhraseLookup(
      [](std::string_view key) { return key == "ky_no_category" ? std::string("None") : std::string(); });
  EXPECT_EQ((ForumV2CategoryItem{0, "General"}).categoryDisplayName(), "None");
  EXPECT_EQ((ForumV2CategoryItem{4, ""}).categoryDisplayName(), "");
  EXPECT_EQ(ForumV2CategoryItem::noCategoryItem(), (ForumV2CategoryItem{0, "None"}));
  // A second lookup shows that the phrase is fetched on each call and not cached from the first.
  setPhraseLookup([](std::string_view) { return std::string("Keine"); });
  EXPECT_EQ(ForumV2CategoryItem::noCategoryItem().name, "Keine");
  // The lookup outlives the test, so it is replaced here, ahead of the first ASSERT that could
  // leave the test early.
  setPhraseLookup(nullptr);

  auto list =
      decodeText<ForumV2CategoryList>(R"({"category_list":[{"id":1,"name":"News"},{"id":2,"name":"Help"}]})");
  ASSERT_TRUE(list.ok());
  EXPECT_EQ(list.value().categories[1], (ForumV2CategoryItem{2, "Help"}));
  EXPECT_TRUE(decodeText<ForumV2CategoryList>(R"({"category_list":[]})").value().categories.empty());
  for (const char* bad :
       {R"({})", R"({"category_list":[{"id":1}]})", R"({"category_list":[{"name":"x"}]})",
        R"({"category_list":[{"id":-1,"name":"x"}]})", R"({"category_list":[{"id":1.5,"name":"x"}]})",
        R"({"category_list":[{"id":"1","name":"x"}]})",
        R"({"category_list":[{"id":4294967296,"name":"x"}]})"}) {
    // The cases are a missing list, a missing name, a missing id, a negative, fractional and
    // quoted id, and 4294967296. That last is 2^32, which cut down to 32 bits would become 0, the
    // id for no category.
    EXPECT_FALSE(decodeText<ForumV2CategoryList>(bad).ok()) << bad;
  }
  EXPECT_EQ(encoded(ForumV2CategoryParams{7, std::nullopt}), json::parse(R"({"forum_id":7})"));
  EXPECT_EQ(encoded(ForumV2CategoryParams{7, "k"}), json::parse(R"({"forum_id":7,"session_key":"k"})"));
  // An explicit null counts as no session key, just like an absent one.
  auto params = decodeText<ForumV2CategoryParams>(R"({"forum_id":7,"session_key":null})");
  ASSERT_TRUE(params.ok());
  EXPECT_EQ(params.value().forumID, 7u);
  EXPECT_FALSE(params.value().sessionKey);
}

TEST(ForumV2SmallRecordsTest, Reactions) {
  EXPECT_EQ(encoded(EmotionalActionsPayload{EmotionalAction::favorite}),
            json::parse(R"({"action_type":"favorite"})"));
  // Reaction texts are case-sensitive, so the capital letter makes this one unknown.
  EXPECT_FALSE(decodeText<EmotionalActionsPayload>(R"({"action_type":"Like"})").ok());
  EXPECT_EQ(decodeText<EmotionalActionsPayload>(R"({"action_type":"dislike"})").value().actionType,
            EmotionalAction::dislike);
  // The ids 7, 8 and 9 differ so that a mix-up between forum, thread and post would show in the
  // result.
  ForumV2EmotionalActionsParams p{"k", 7, 8, 9, {EmotionalAction::like}};
  EXPECT_EQ(decodeAs<ForumV2EmotionalActionsParams>(encoded(p)).value().postID, 9u);
  // The extra "more" key must not disturb decoding: unknown keys are ignored.
  auto r = decodeText<ForumV2EmotionalActionsResponse>(R"({"status":"ok","more":1})");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().status, "ok");
  // A number is not converted to text for a string field.
  EXPECT_FALSE(decodeText<ForumV2EmotionalActionsResponse>(R"({"status":1})").ok());
  EXPECT_FALSE(decodeText<ForumV2EmotionalActionsResponse>(R"({})").ok());
}

TEST(ForumV2SmallRecordsTest, SearchAndTags) {
  // The braces fill the fields in declaration order: forum 5, no session key, then start 20, size
  // 20 and the keyword.
  ForumV2ThreadSearchParams p{5, std::nullopt, {20, 20, ""}};
  EXPECT_EQ(encoded(p), json::parse(R"({"forum_id":5,"payload":{"start":20,"size":20,"keyword":""}})"));
  p.sessionKey = "k";
  EXPECT_EQ(decodeAs<ForumV2ThreadSearchParams>(encoded(p)).value().sessionKey, "k");

  // An empty tag list is valid, and its type number comes back out as it went in.
  auto tags = decodeText<ForumV2TagList>(R"({"type":7,"tags":[]})");
  ASSERT_TRUE(tags.ok());
  EXPECT_EQ(tags.value().type, 7u);
  EXPECT_EQ(encoded(tags.value()), json::parse(R"({"type":7,"tags":[]})"));
  // Display ids may be negative but must fit int32_t: -1 passes, and 2147483648 is one past the
  // maximum of 2147483647. The type itself may not be negative.
  EXPECT_TRUE(decodeText<ForumV2TagList>(R"({"type":2,"tags":[{"name":"a","display_id":-1}]})").ok());
  EXPECT_FALSE(
      decodeText<ForumV2TagList>(R"({"type":2,"tags":[{"name":"a","display_id":2147483648}]})").ok());
  EXPECT_FALSE(decodeText<ForumV2TagList>(R"({"type":-1,"tags":[]})").ok());
  EXPECT_EQ(encoded(ForumV2SearchTagListParams{3, 2, "TH"}),
            json::parse(R"({"forum_id":3,"type":2,"region":"TH"})"));
}

}  // namespace
}  // namespace tolvan
