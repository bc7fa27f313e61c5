/*
 * Translates forum profiles between JSON and the structs, with one fv2Decode and fv2Encode pair
 * per type. The pairs nest: a profile holds the user and a list of games, and a game may hold
 * forum statistics and game statistics. Decoders pass each key to an ObjectReader and return what
 * finish reports, where an empty result means success. A key added to or renamed in a decoder
 * needs the same change in its encoder, or stored profiles no longer read back.
 */
#include "forumv2/ForumProfile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "forum/KWForumUser.h"

namespace tolvan {

using nlohmann::json;

namespace {

// A percentage such as 53.25: any finite JSON number.
KWJSONReadError decodeDouble(const json& v, double& out, const DecodeContext& cx) {
  // Integers pass too, so a rate sent as 53 reads as 53.0, while the string "53" is a type
  // mismatch.
  if (!v.is_number()) return cx.error(ForumV2DecodingErrorCode::typeMismatch, "expected a number");
  const double d = v.get<double>();
  // JSON text cannot spell NaN or infinity, but a json value built in memory can hold them. The
  // output is written after both checks, so a failure leaves it untouched.
  if (!std::isfinite(d)) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "not finite");
  out = d;
  return std::nullopt;
}

}  // namespace

// All three keys are required, so the struct's default of 1 for native never stands in for a
// missing key.
KWJSONReadError fv2Decode(const json& v, ForumProfileParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("region", out.region)
      .required("uid", out.uid)
      .required("native", out.native)
      .finish();
}
void fv2Encode(const ForumProfileParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("region", v.region).put("uid", v.uid).put("native", v.native);
}
FORUMV2_JSON_SCHEMA(ForumProfileParams)

KWJSONReadError fv2Decode(const json& v, UserForumStats& out, const DecodeContext& cx) {
  // A missing count is an error and not 0. A game without any forum statistics leaves out the
  // whole object instead, which ForumGameProfile allows.
  return ObjectReader(v, cx)
      .required("level", out.level)
      .required("posts", out.posts)
      .required("forum_id", out.forumID)
      .required("tag_id", out.tagID)
      .required("recommended_count", out.recommendedCount)
      .required("favorited_count", out.favouritedCount)
      .required("threads", out.threads)
      .required("follower_count", out.followerCount)
      .required("liked_count", out.likedCount)
      .required("reputation", out.reputation)
      .finish();
}
void fv2Encode(const UserForumStats& v, json& out, const EncodeOptions& ex) {
  // Zeros are written as well, because the decoder rejects an object that lacks one of these keys.
  ObjectWriter(out, ex)
      .put("level", v.level)
      .put("posts", v.posts)
      .put("forum_id", v.forumID)
      .put("tag_id", v.tagID)
      .put("recommended_count", v.recommendedCount)
      .put("favorited_count", v.favouritedCount)
      .put("threads", v.threads)
      .put("follower_count", v.followerCount)
      .put("liked_count", v.likedCount)
      .put("reputation", v.reputation);
}

KWJSONReadError fv2Decode(const json& v, UserGameStats& out, const DecodeContext& cx) {
  ObjectReader r(v, cx);
  r.required("name", out.username)
      .optionalURL("redirect_url", out.redirectURL)
      .optional("level", out.level)
      .optional("rank", out.rank)
      .optional("num_match", out.matchCount)
      .optional("skill_level", out.skillLevel);
  // Read by hand so that the number goes through decodeDouble. A missing or null rate stays
  // absent; one of the wrong type is handed to the reader as a failure, with the child context
  // naming the key.
  if (const json* w = r.find("win_rate"); w && !w->is_null()) {
    double rate = 0;
    if (auto e = decodeDouble(*w, rate, cx.child("win_rate")))
      r.fail(*e);
    else
      out.winRate = rate;
  }
  return r.optional("kill_cnt", out.killCount)
      .optional("assist_cnt", out.assistCount)
      .optional("mvp_cnt", out.mvpCount)
      .finish();
}
void fv2Encode(const UserGameStats& v, json& out, const EncodeOptions& ex) {
  ObjectWriter w(out, ex);
  w.put("name", v.username)
      .putIf("redirect_url", v.redirectURL)
      .putIf("level", v.level)
      .putIf("rank", v.rank)
      .putIf("num_match", v.matchCount)
      .putIf("skill_level", v.skillLevel)
      .putIf("kill_cnt", v.killCount)
      .putIf("assist_cnt", v.assistCount)
      .putIf("mvp_cnt", v.mvpCount);
  // Written through slot after the chain, and just when present, so an absent rate does not come
  // back as 0. Coming last does no harm, since the decoder looks keys up by name.
  if (v.winRate) w.slot("win_rate") = *v.winRate;
}

KWJSONReadError fv2Decode(const json& v, ForumGameProfile& out, const DecodeContext& cx) {
  // Declared (and read) in the order "game", "forum_stats", "game_stats", "game_id".
  return ObjectReader(v, cx)
      .required("game", out.gameName)
      .optional("forum_stats", out.forumStats)
      .optional("game_stats", out.gameStats)
      .required("game_id", out.gameID)
      .finish();
}
void fv2Encode(const ForumGameProfile& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("game", v.gameName)
      .putIf("forum_stats", v.forumStats)
      .putIf("game_stats", v.gameStats)
      .put("game_id", v.gameID);
}

KWJSONReadError fv2Decode(const json& v, ForumUserProfile& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("username", out.username)
      .required("nickname", out.nickname)
      .optionalURL("avatar", out.avatarURL)
      .finish();
}
void fv2Encode(const ForumUserProfile& v, json& out, const EncodeOptions& ex) {
  // An absent avatar leaves out its key, while an empty nickname is still written because the
  // decoder requires it.
  ObjectWriter(out, ex).put("username", v.username).put("nickname", v.nickname).putIf("avatar", v.avatarURL);
}

KWJSONReadError fv2Decode(const json& v, ForumProfile& out, const DecodeContext& cx) {
  // The list itself is required, so a user without games needs an empty array and not a missing
  // key.
  return ObjectReader(v, cx)
      .required("user_profile", out.userProfile)
      .required("game_profiles", out.gameProfileArr)
      .finish();
}
void fv2Encode(const ForumProfile& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("user_profile", v.userProfile).put("game_profiles", v.gameProfileArr);
}
FORUMV2_JSON_SCHEMA(ForumProfile)

KWForumUser makeForumUser(const ForumUserProfile& profile) {
  // Fields other than these three, the id among them, keep the defaults of KWForumUser.
  KWForumUser user;
  user.name = profile.username;
  user.avatar = profile.avatarURL;
  user.signature = profile.nickname;
  return user;
}

}  // namespace tolvan
