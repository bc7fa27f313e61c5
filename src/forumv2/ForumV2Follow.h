#pragma once
// The follow relation over the Forum V2 API: the users the signed-in user
// follows, the follower figures of given users, the follow and unfollow
// requests; and the conversions to and from the older forum's users.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forum/KWForumFollowers.h"
#include "forum/KWForumUser.h"
#include "forumv2/ForumV2Coding.h"

namespace tolvan {

struct ForumV2ForumUser {
  uint64_t uid = 0;
  std::string name;
  std::optional<std::string> avatar;  // URL text
  std::optional<std::string> signature;
  std::optional<platform::WallTime> activeTimestamp;
  bool operator==(const ForumV2ForumUser&) const = default;
};
FORUMV2_CODING(ForumV2ForumUser)

struct ForumV2Followees {
  std::vector<ForumV2ForumUser> followees;
  KW_JSON_MODEL(ForumV2Followees)
};
FORUMV2_CODING(ForumV2Followees)

struct ForumV2Follower {
  uint64_t followerCount = 0;
  bool isFollowed = false;
  uint64_t userID = 0;
};
FORUMV2_CODING(ForumV2Follower)

struct ForumV2Followers {
  std::vector<ForumV2Follower> followerList;
  KW_JSON_MODEL(ForumV2Followers)
};
FORUMV2_CODING(ForumV2Followers)

// Query of the followees request.
struct ForumV2FollowingParams {
  uint64_t forumID = 0;
  std::string sessionKey;
  KW_JSON_MODEL(ForumV2FollowingParams)
};
FORUMV2_CODING(ForumV2FollowingParams)

// Query of the followers request ("sessionKey" and "forumID" in mixed case;
// the ids travel as one value, joined by blanks).
struct ForumV2FollowersParams {
  std::string region;
  std::string sessionKey;
  uint64_t forumID = 0;
  std::vector<uint64_t> targetUids;
  KW_JSON_MODEL(ForumV2FollowersParams)
};
FORUMV2_CODING(ForumV2FollowersParams)

// Body of a follow or unfollow request.
struct ForumV2FollowPayload {
  uint64_t followeeUID = 0;
  KW_JSON_MODEL(ForumV2FollowPayload)
};
FORUMV2_CODING(ForumV2FollowPayload)

struct ForumV2FollowParams {
  uint64_t forumID = 0;
  std::string sessionKey;
  ForumV2FollowPayload payload;
  KW_JSON_MODEL(ForumV2FollowParams)
};
FORUMV2_CODING(ForumV2FollowParams)

ForumV2ForumUser forumUserFromKWForumUser(const KWForumUser& user);
KWForumUser kwForumUserFromForumUser(const ForumV2ForumUser& user);
KWForumFollowers makeKWForumFollowers(uint64_t followerCount, bool followed, uint64_t userID);

}  // namespace tolvan
