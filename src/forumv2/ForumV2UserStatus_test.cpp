/*
 * Checks that a status survives decoding and encoding, that every key is needed under its exact
 * name, and that the create decisions follow the right precedence. The JSON cases each change one
 * thing in kStatus, so a failure points to that key.
 */
#include "forumv2/ForumV2UserStatus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "forumv2/ForumV2TestSupport.h"

namespace tolvan::testing {
namespace {

constexpr const char* kStatus =
    R"({"uid":7,"can_create_vote":true,"banned":false,"is_admin":false,"special":true,"min_create_vote_user_level":0})";

TEST(ForumV2UserStatusTest, UserStatus) {
  auto s = decodeText<ForumV2UserStatus>(kStatus);
  ASSERT_TRUE(s.ok());
  EXPECT_TRUE(s.value().isSpecial);
  EXPECT_EQ(encoded(s.value()), json::parse(kStatus));
  for (const char* key :
       {"uid", "can_create_vote", "banned", "is_admin", "special", "min_create_vote_user_level"}) {
    json missing = json::parse(kStatus);
    missing.erase(key);
    EXPECT_FALSE(decodeAs<ForumV2UserStatus>(missing).ok()) << key;
  }
  json renamed = json::parse(kStatus);
  // The value is present but under another name, which must count as missing and not be guessed
  // at.
  renamed.erase("banned");
  renamed["is_banned"] = false;
  EXPECT_FALSE(decodeAs<ForumV2UserStatus>(renamed).ok());
  json negative = json::parse(kStatus);
  // The level is unsigned, so -1 must fail and not wrap to a huge level.
  negative["min_create_vote_user_level"] = -1;
  EXPECT_FALSE(decodeAs<ForumV2UserStatus>(negative).ok());

  EXPECT_EQ(encoded(ForumV2UserStatusParamsInit(3, "k")), json::parse(R"({"forum_id":3,"session_key":"k"})"));

  // One status walks through the precedence: no permission and banned, then permission and banned,
  // then permission alone.
  ForumV2UserStatus bannedNoVote;
  bannedNoVote.isBanned = true;
  EXPECT_EQ(forumV2CreateVoteThreadDecision(bannedNoVote), ForumV2CreateDecision::showNoPermissionAlert);
  EXPECT_EQ(forumV2CreateThreadDecision(bannedNoVote), ForumV2CreateDecision::showBanAlert);
  bannedNoVote.canCreateVote = true;
  EXPECT_EQ(forumV2CreateVoteThreadDecision(bannedNoVote), ForumV2CreateDecision::showBanAlert);
  bannedNoVote.isBanned = false;
  EXPECT_EQ(forumV2CreateVoteThreadDecision(bannedNoVote), ForumV2CreateDecision::openEditor);
}

}  // namespace
}  // namespace tolvan::testing
