#pragma once
// The small Forum V2 request records: the user's status in a forum,
// categories (with the pseudo category of a thread without one), reactions
// on posts, thread search, and search tags.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forum/KWForumTopic.h"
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

// Categories.
struct ForumV2CategoryParams {
  uint64_t forumID = 0;
  std::optional<std::string> sessionKey;
  KW_JSON_MODEL(ForumV2CategoryParams)
};
FORUMV2_CODING(ForumV2CategoryParams)

struct ForumV2CategoryItem {
  uint32_t id = 0;  // 0: no category
  std::string name;
  bool operator==(const ForumV2CategoryItem&) const = default;
  // The "ky_no_category" phrase for id 0, else the name.
  std::string categoryDisplayName() const;
  // Id 0 named by the phrase at the moment of the call.
  static ForumV2CategoryItem noCategoryItem();
};
FORUMV2_CODING(ForumV2CategoryItem)

struct ForumV2CategoryList {
  std::vector<ForumV2CategoryItem> categories;
  KW_JSON_MODEL(ForumV2CategoryList)
};
FORUMV2_CODING(ForumV2CategoryList)

// Reactions on a post; coded as the raw text.
enum class EmotionalAction { like, dislike, favorite };
std::string_view rawValue(EmotionalAction action);
std::optional<EmotionalAction> emotionalActionFromRawValue(std::string_view text);
KWJSONReadError fv2Decode(const nlohmann::json& v, EmotionalAction& out, const DecodeContext& cx);
void fv2Encode(EmotionalAction v, nlohmann::json& out, const EncodeOptions& ex);

struct EmotionalActionsPayload {
  EmotionalAction actionType = EmotionalAction::like;
  KW_JSON_MODEL(EmotionalActionsPayload)
};
FORUMV2_CODING(EmotionalActionsPayload)

struct ForumV2EmotionalActionsParams {
  std::string sessionKey;
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  uint64_t postID = 0;
  EmotionalActionsPayload payload;
  KW_JSON_MODEL(ForumV2EmotionalActionsParams)
};
FORUMV2_CODING(ForumV2EmotionalActionsParams)

struct ForumV2EmotionalActionsResponse {
  std::string status;
  KW_JSON_MODEL(ForumV2EmotionalActionsResponse)
};
FORUMV2_CODING(ForumV2EmotionalActionsResponse)

// Thread search.
struct ForumV2ThreadSearchPayload {
  uint64_t start = 0;
  uint64_t size = 0;
  std::string keyword;  // as typed; neither trimmed nor refused here
  KW_JSON_MODEL(ForumV2ThreadSearchPayload)
};
FORUMV2_CODING(ForumV2ThreadSearchPayload)

struct ForumV2ThreadSearchParams {
  uint64_t forumID = 0;
  std::optional<std::string> sessionKey;
  ForumV2ThreadSearchPayload payload;
  KW_JSON_MODEL(ForumV2ThreadSearchParams)
};
FORUMV2_CODING(ForumV2ThreadSearchParams)

// Search tags (the older forum's tag type as a bare number, named or not).
struct ForumV2Tag {
  std::string name;
  int32_t displayID = 0;
};
FORUMV2_CODING(ForumV2Tag)

struct ForumV2TagList {
  KWForumTagType type = 0;
  std::vector<ForumV2Tag> tagArr;
  KW_JSON_MODEL(ForumV2TagList)
};
FORUMV2_CODING(ForumV2TagList)

struct ForumV2SearchTagListParams {
  uint64_t forumID = 0;
  KWForumTagType type = 0;
  std::string region;
  KW_JSON_MODEL(ForumV2SearchTagListParams)
};
FORUMV2_CODING(ForumV2SearchTagListParams)

}  // namespace tolvan
