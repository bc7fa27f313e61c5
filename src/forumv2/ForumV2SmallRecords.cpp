/*
 * Translates the small Forum V2 records to and from JSON and answers a few questions about them. A
 * record's fv2Decode chains its keys through an ObjectReader and returns what finish() reports;
 * its fv2Encode writes the same keys through an ObjectWriter. Records nest, so a bad payload or
 * list item fails the decode of the record around it. The key names stand in both halves, and a
 * change to one needs the same change in the other. The category name helpers also depend on the
 * phrase lookup in force when they are called.
 */
#include "forumv2/ForumV2SmallRecords.h"

#include <nlohmann/json.hpp>

#include "util/PhraseLookup.h"

namespace tolvan {

using nlohmann::json;

// User status.

KWJSONReadError fv2Decode(const json& v, ForumV2UserStatusParams& out, const DecodeContext& cx) {
  // The session key is mandatory here, while the category and search params can go without one.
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
  return ForumV2UserStatusParams{forumID, std::move(sessionKey)};
}

// All six keys must be present. A missing "banned" is an error and does not fall back to the
// field's default of false, which would open the editor for a banned user.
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
  return status.isBanned ? ForumV2CreateDecision::showBanAlert : ForumV2CreateDecision::openEditor;
}

// Decides from the two flags alone; minCreateVoteLevel is carried in the status but not compared
// here.
ForumV2CreateDecision forumV2CreateVoteThreadDecision(const ForumV2UserStatus& status) {
  // This test has to come first: with canCreateVote false and isBanned true, the opposite order
  // would show the ban alert.
  if (!status.canCreateVote) return ForumV2CreateDecision::showNoPermissionAlert;
  return status.isBanned ? ForumV2CreateDecision::showBanAlert : ForumV2CreateDecision::openEditor;
}

// Categories.

KWJSONReadError fv2Decode(const json& v, ForumV2CategoryParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .optional("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2CategoryParams& v, json& out, const EncodeOptions& ex) {
  // putIf leaves the key out when there is no session, so forum 7 alone becomes {"forum_id":7}.
  ObjectWriter(out, ex).put("forum_id", v.forumID).putIf("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2CategoryParams)

std::string ForumV2CategoryItem::categoryDisplayName() const {
  // The id decides, not the name: {0, "General"} shows the phrase, {4, "News"} shows "News".
  return id == 0 ? localizedPhrase("ky_no_category") : name;
}

// The phrase is copied into the name, so an item kept across a change of phrases holds the old
// text, while categoryDisplayName() looks it up again. Equality compares the name too, so two such
// items made under different phrases are unequal.
ForumV2CategoryItem ForumV2CategoryItem::noCategoryItem() {
  return ForumV2CategoryItem{0, localizedPhrase("ky_no_category")};
}

// The name is required even for id 0, although the display name then ignores it.
KWJSONReadError fv2Decode(const json& v, ForumV2CategoryItem& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("id", out.id).required("name", out.name).finish();
}
void fv2Encode(const ForumV2CategoryItem& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("id", v.id).put("name", v.name);
}

// An empty array is a valid list; a missing "category_list" is an error.
KWJSONReadError fv2Decode(const json& v, ForumV2CategoryList& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("category_list", out.categories).finish();
}
void fv2Encode(const ForumV2CategoryList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("category_list", v.categories);
}
FORUMV2_JSON_SCHEMA(ForumV2CategoryList)

// Reactions.

std::string_view rawValue(EmotionalAction action) {
  // The switch has no default, so a compiler that checks enum switches can point out a newly added
  // reaction without a text.
  switch (action) {
    case EmotionalAction::like:
      return "like";
    case EmotionalAction::dislike:
      return "dislike";
    case EmotionalAction::favorite:
      return "favorite";
  }
  // Reached just for a value outside the three enumerators, such as one made by a cast.
  return "";
}

// Searches through rawValue(), which keeps the spellings in one place. The match is exact: "like"
// is found, "Like" gives nullopt. A new reaction must be added to this list as well as to the
// switch, or it could be encoded but not decoded.
std::optional<EmotionalAction> emotionalActionFromRawValue(std::string_view text) {
  for (auto a : {EmotionalAction::like, EmotionalAction::dislike, EmotionalAction::favorite}) {
    if (rawValue(a) == text) return a;
  }
  return std::nullopt;
}

// Works in two stages, text first and then its meaning, so a non-string value and an unknown word
// give different errors. `out` is assigned at the very end and keeps its old value on failure.
KWJSONReadError fv2Decode(const json& v, EmotionalAction& out, const DecodeContext& cx) {
  std::string text;
  if (auto e = fv2Decode(v, text, cx)) return e;
  auto action = emotionalActionFromRawValue(text);
  if (!action) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "unknown reaction");
  out = *action;
  return std::nullopt;
}
void fv2Encode(EmotionalAction v, json& out, const EncodeOptions&) {
  out = std::string(rawValue(v));
}

KWJSONReadError fv2Decode(const json& v, EmotionalActionsPayload& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("action_type", out.actionType).finish();
}
void fv2Encode(const EmotionalActionsPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("action_type", v.actionType);
}
FORUMV2_JSON_SCHEMA(EmotionalActionsPayload)

KWJSONReadError fv2Decode(const json& v, ForumV2EmotionalActionsParams& out, const DecodeContext& cx) {
  // The reaction sits one level down, as "payload":{"action_type":"like"}, beside the ids that
  // locate the post.
  return ObjectReader(v, cx)
      .required("session_key", out.sessionKey)
      .required("forum_id", out.forumID)
      .required("thread_id", out.threadID)
      .required("post_id", out.postID)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2EmotionalActionsParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("session_key", v.sessionKey)
      .put("forum_id", v.forumID)
      .put("thread_id", v.threadID)
      .put("post_id", v.postID)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2EmotionalActionsParams)

KWJSONReadError fv2Decode(const json& v, ForumV2EmotionalActionsResponse& out, const DecodeContext& cx) {
  // The status is kept as plain text; no set of accepted words is enforced here.
  return ObjectReader(v, cx).required("status", out.status).finish();
}
void fv2Encode(const ForumV2EmotionalActionsResponse& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("status", v.status);
}
FORUMV2_JSON_SCHEMA(ForumV2EmotionalActionsResponse)

// Search.

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadSearchPayload& out, const DecodeContext& cx) {
  // Only presence and type are checked: no limit on size and no relation between start and size is
  // applied, so callers choose sensible values.
  return ObjectReader(v, cx)
      .required("start", out.start)
      .required("size", out.size)
      .required("keyword", out.keyword)
      .finish();
}
void fv2Encode(const ForumV2ThreadSearchPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("start", v.start).put("size", v.size).put("keyword", v.keyword);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadSearchPayload)

KWJSONReadError fv2Decode(const json& v, ForumV2ThreadSearchParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .optional("session_key", out.sessionKey)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2ThreadSearchParams& v, json& out, const EncodeOptions& ex) {
  // The paging and keyword values stay inside "payload"; just the forum and the optional session
  // key are at the top level.
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .putIf("session_key", v.sessionKey)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2ThreadSearchParams)

// Tags.

KWJSONReadError fv2Decode(const json& v, ForumV2Tag& out, const DecodeContext& cx) {
  // The display id is signed, so -1 is accepted, while 2147483648 exceeds int32_t and fails.
  return ObjectReader(v, cx).required("name", out.name).required("display_id", out.displayID).finish();
}
void fv2Encode(const ForumV2Tag& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("name", v.name).put("display_id", v.displayID);
}

KWJSONReadError fv2Decode(const json& v, ForumV2TagList& out, const DecodeContext& cx) {
  // The type stays a number and is not matched against known tag types, so a list of type 7
  // survives decoding and encoding unchanged.
  return ObjectReader(v, cx).required("type", out.type).required("tags", out.tagArr).finish();
}
void fv2Encode(const ForumV2TagList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("type", v.type).put("tags", v.tagArr);
}
FORUMV2_JSON_SCHEMA(ForumV2TagList)

KWJSONReadError fv2Decode(const json& v, ForumV2SearchTagListParams& out, const DecodeContext& cx) {
  // The region is required and passed through as given, for example "TH", with no check of its
  // form.
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("type", out.type)
      .required("region", out.region)
      .finish();
}
void fv2Encode(const ForumV2SearchTagListParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("forum_id", v.forumID).put("type", v.type).put("region", v.region);
}
FORUMV2_JSON_SCHEMA(ForumV2SearchTagListParams)

}  // namespace tolvan
