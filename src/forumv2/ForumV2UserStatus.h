#pragma once
// The user's standing in a forum, asked before a new thread: whether they
// are banned, may start a poll, and further marks; and what the create
// buttons do with the answer.

#include <cstdint>
#include <string>

#include "forumv2/ForumV2Coding.h"

namespace tolvan {

// What the user may do in a forum.
struct ForumV2UserStatusParams {
  uint64_t forumID = 0;
  std::string sessionKey;
  KW_JSON_MODEL(ForumV2UserStatusParams)
};
FORUMV2_CODING(ForumV2UserStatusParams)
ForumV2UserStatusParams ForumV2UserStatusParamsInit(uint64_t forumID, std::string sessionKey);

struct ForumV2UserStatus {
  uint64_t uid = 0;
  bool canCreateVote = false;
  bool isBanned = false;            // "banned"
  bool isAdmin = false;             // "is_admin"
  bool isSpecial = false;           // "special"
  uint64_t minCreateVoteLevel = 0;  // "min_create_vote_user_level"
  KW_JSON_MODEL(ForumV2UserStatus)
};
FORUMV2_CODING(ForumV2UserStatus)

// What the thread-list screen's create buttons do with a status.
enum class ForumV2CreateDecision { openEditor, showBanAlert, showNoPermissionAlert };
ForumV2CreateDecision forumV2CreateThreadDecision(const ForumV2UserStatus& status);
// No permission wins over a ban.
ForumV2CreateDecision forumV2CreateVoteThreadDecision(const ForumV2UserStatus& status);

}  // namespace tolvan
