/*
 * Maps the follow records of the Forum V2 API to and from JSON, and converts users and follower
 * figures to the older forum's types. Each fv2Decode chains its fields through ObjectReader and
 * returns what finish() reports; the matching fv2Encode puts the same keys through ObjectWriter.
 * Lists and the nested payload go through the pairs of their element types, so a change to one
 * record reaches the messages that hold it. The key strings are the wire format and have to stay
 * equal in both halves of a pair.
 */
#include "forumv2/ForumV2Follow.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

// uid and name must be there; the other three may be missing and then leave their optionals empty.
// An avatar that is present has to pass as a URL: "avatar":"" fails the user and, with it, the
// list being decoded.
KWJSONReadError fv2Decode(const json& v, ForumV2ForumUser& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("uid", out.uid)
      .required("name", out.name)
      .optionalURL("avatar", out.avatar)
      .optional("signature", out.signature)
      .optional("active_timestamp", out.activeTimestamp)
      .finish();
}
// Empty optionals are left out, not written as null: a user 12 "Ben" with nothing else gives
// {"uid":12,"name":"Ben"}.
void fv2Encode(const ForumV2ForumUser& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("uid", v.uid)
      .put("name", v.name)
      .putIf("avatar", v.avatar)
      .putIf("signature", v.signature)
      .putIf("active_timestamp", v.activeTimestamp);
}

KWJSONReadError fv2Decode(const json& v, ForumV2Followees& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("followee_list", out.followees).finish();
}
void fv2Encode(const ForumV2Followees& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("followee_list", v.followees);
}
// Goes with KW_JSON_MODEL in the struct; the element records ForumV2ForumUser and ForumV2Follower
// have neither.
FORUMV2_JSON_SCHEMA(ForumV2Followees)

KWJSONReadError fv2Decode(const json& v, ForumV2Follower& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("follower_count", out.followerCount)
      .required("is_followed", out.isFollowed)
      .required("uid", out.userID)
      .finish();
}
void fv2Encode(const ForumV2Follower& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("follower_count", v.followerCount)
      .put("is_followed", v.isFollowed)
      .put("uid", v.userID);
}

KWJSONReadError fv2Decode(const json& v, ForumV2Followers& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("target_followers", out.followerList).finish();
}
void fv2Encode(const ForumV2Followers& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("target_followers", v.followerList);
}
FORUMV2_JSON_SCHEMA(ForumV2Followers)

KWJSONReadError fv2Decode(const json& v, ForumV2FollowingParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2FollowingParams& v, json& out, const EncodeOptions& ex) {
  // Key spellings differ by request: "session_key" here, but "sessionKey" in the followers query
  // and the follow request; "forum_id" here and in the follow request, but "forumID" in the
  // followers query. Unifying them would change what is sent.
  ObjectWriter(out, ex).put("forum_id", v.forumID).put("session_key", v.sessionKey);
}
FORUMV2_JSON_SCHEMA(ForumV2FollowingParams)

KWJSONReadError fv2Decode(const json& v, ForumV2FollowersParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("region", out.region)
      .required("sessionKey", out.sessionKey)
      .required("forumID", out.forumID)
      .required("target_uids", out.targetUids)
      .finish();
}
void fv2Encode(const ForumV2FollowersParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("region", v.region)
      .put("sessionKey", v.sessionKey)
      .put("forumID", v.forumID)
      .put("target_uids", v.targetUids);
}
FORUMV2_JSON_SCHEMA(ForumV2FollowersParams)

KWJSONReadError fv2Decode(const json& v, ForumV2FollowPayload& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("followee_uid", out.followeeUID).finish();
}
void fv2Encode(const ForumV2FollowPayload& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("followee_uid", v.followeeUID);
}
FORUMV2_JSON_SCHEMA(ForumV2FollowPayload)

KWJSONReadError fv2Decode(const json& v, ForumV2FollowParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("sessionKey", out.sessionKey)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2FollowParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("forum_id", v.forumID).put("sessionKey", v.sessionKey).put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2FollowParams)

ForumV2ForumUser forumUserFromKWForumUser(const KWForumUser& user) {
  // The older user may have no name, this one must: a missing name becomes "", and converting back
  // then gives a present, empty name. The braces fill by position, so the order follows the
  // struct's fields.
  return ForumV2ForumUser{user.uid, user.name.value_or(""), user.avatar, user.signature,
                          user.activeTimestamp};
}

KWForumUser kwForumUserFromForumUser(const ForumV2ForumUser& user) {
  return KWForumUser{user.uid, user.name, user.avatar, user.signature, user.activeTimestamp};
}

KWForumFollowers makeKWForumFollowers(uint64_t followerCount, bool followed, uint64_t userID) {
  return KWForumFollowers{followerCount, followed, userID};
}

}  // namespace tolvan
