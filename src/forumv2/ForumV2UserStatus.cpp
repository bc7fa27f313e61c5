/*
 * Reads and writes the user-status query and answer as JSON, and turns an answer into what a
 * create button does. Both records use required keys throughout, so an answer without "banned" is
 * an error and does not pass as the default, not banned. The two decision functions depend on the
 * given status alone and keep no state.
 */
#include "forumv2/ForumV2UserStatus.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

// User status.

KWJSONReadError fv2Decode(const json& v, ForumV2UserStatusParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2UserStatusParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("session_key", v.sessionKey).put("forum_id", v.forumID);
}
FORUMV2_JSON_SCHEMA(ForumV2UserStatusParams)

ForumV2UserStatusParams ForumV2UserStatusParamsInit(uint64_t forumID, std::string sessionKey) {
  // The braces fill the fields in the order they are declared, so reordering the struct means
  // changing this line.
  return ForumV2UserStatusParams{forumID, std::move(sessionKey)};
}

KWJSONReadError fv2Decode(const json& v, ForumV2UserStatus& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("uid", out.uid)
      .required("banned", out.isBanned)
      .required("can_create_vote", out.canCreateVote)
      .required("is_admin", out.isAdmin)
      .required("special", out.isSpecial)
      .required("min_create_vote_user_level", out.minCreateVoteLevel)
      .finish();
}
void fv2Encode(const ForumV2UserStatus& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("uid", v.uid)
      .put("banned", v.isBanned)
      .put("can_create_vote", v.canCreateVote)
      .put("is_admin", v.isAdmin)
      .put("special", v.isSpecial)
      .put("min_create_vote_user_level", v.minCreateVoteLevel);
}
FORUMV2_JSON_SCHEMA(ForumV2UserStatus)

ForumV2CreateDecision forumV2CreateThreadDecision(const ForumV2UserStatus& status) {
  // The ban alone decides; being an admin or special does not lift it.
  return status.isBanned ? ForumV2CreateDecision::showBanAlert : ForumV2CreateDecision::openEditor;
}

ForumV2CreateDecision forumV2CreateVoteThreadDecision(const ForumV2UserStatus& status) {
  // Tested before the ban, so a banned user without the permission gets the permission alert. Only
  // canCreateVote counts here; minCreateVoteLevel is not compared with anything.
  if (!status.canCreateVote) return ForumV2CreateDecision::showNoPermissionAlert;
  return status.isBanned ? ForumV2CreateDecision::showBanAlert : ForumV2CreateDecision::openEditor;
}

}  // namespace tolvan
