/*
 * Turns the rank table into JSON and back, with one decode and encode pair for each struct. A
 * decoder chains its keys on an ObjectReader and returns what finish() reports, where an empty
 * result means success. The pairs nest: "rank_arr" leads to the entries, and each entry's
 * "rank_info" and "ui_assets" lead to the two innermost structs. Key strings must agree within a
 * pair, or a table written by one half could not be read by the other.
 */
#include "forumv2/ForumProfileRank.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

KWJSONReadError fv2Decode(const json& v, ForumProfileRank& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("title", out.title)
      .required("description", out.rankDescription)
      .finish();
}
void fv2Encode(const ForumProfileRank& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("title", v.title).put("description", v.rankDescription);
}

// Only the halo and the popup divider may be missing; leaving out any of the other seven keys
// fails the whole entry.
KWJSONReadError fv2Decode(const json& v, ForumProfileRankUIAssets& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("gradient1", out.gradient1)
      .required("gradient2", out.gradient2)
      .required("badgeURL", out.badgeURL)
      .required("badgeShadowURL", out.badgeShadowURL)
      .required("badgeMeteorURL", out.badgeMeteorURL)
      .optional("badgeHaloURL", out.badgeHaloURL)
      .required("infoIconURL", out.infoIconURL)
      .required("bannerBottomTriangle", out.bannerBottomTriangle)
      .optional("popupBannerDivider", out.popupBannerDivider)
      .finish();
}
// putIf stands exactly where the decoder has optional, so keep the two lists in step.
void fv2Encode(const ForumProfileRankUIAssets& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("gradient1", v.gradient1)
      .put("gradient2", v.gradient2)
      .put("badgeURL", v.badgeURL)
      .put("badgeShadowURL", v.badgeShadowURL)
      .put("badgeMeteorURL", v.badgeMeteorURL)
      .putIf("badgeHaloURL", v.badgeHaloURL)
      .put("infoIconURL", v.infoIconURL)
      .put("bannerBottomTriangle", v.bannerBottomTriangle)
      .putIf("popupBannerDivider", v.popupBannerDivider);
}

KWJSONReadError fv2Decode(const json& v, ForumProfileRankInfo& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("rank_info", out.rankInfo)
      .required("ui_assets", out.rankUIAssets)
      .finish();
}
void fv2Encode(const ForumProfileRankInfo& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("rank_info", v.rankInfo).put("ui_assets", v.rankUIAssets);
}

// An empty "rank_arr" is a valid table, but a missing one is an error.
KWJSONReadError fv2Decode(const json& v, GameForumProfileRankInfo& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("rank_arr", out.rankArr).finish();
}
void fv2Encode(const GameForumProfileRankInfo& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("rank_arr", v.rankArr);
}

}  // namespace tolvan
