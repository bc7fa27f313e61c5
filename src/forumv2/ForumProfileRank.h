#pragma once
// The forum ranks: a named level a user reaches in a game's forum, drawn as
// a badge with its own colours. They ship with the app ("rank.json") and are
// never fetched. The fields whose names end in URL hold image names of the
// app's own images, not addresses.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "forumv2/ForumV2Coding.h"

namespace tolvan {

struct ForumProfileRank {
  std::string title;            // phrase key of the rank's name
  std::string rankDescription;  // "description"
  bool operator==(const ForumProfileRank&) const = default;
};

struct ForumProfileRankUIAssets {
  std::string gradient1;  // hex colours
  std::string gradient2;
  std::string badgeURL;
  std::string badgeShadowURL;
  std::string badgeMeteorURL;
  std::optional<std::string> badgeHaloURL;
  std::string infoIconURL;
  std::string bannerBottomTriangle;  // hex colour
  std::optional<std::string> popupBannerDivider;
  bool operator==(const ForumProfileRankUIAssets&) const = default;
};

struct ForumProfileRankInfo {
  ForumProfileRank rankInfo;
  ForumProfileRankUIAssets rankUIAssets;
  bool operator==(const ForumProfileRankInfo&) const = default;
};

struct GameForumProfileRankInfo {
  std::vector<ForumProfileRankInfo> rankArr;
  bool operator==(const GameForumProfileRankInfo&) const = default;
};

KWJSONReadError fv2Decode(const nlohmann::json& v, ForumProfileRank& out, const DecodeContext& cx);
void fv2Encode(const ForumProfileRank& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumProfileRankUIAssets& out, const DecodeContext& cx);
void fv2Encode(const ForumProfileRankUIAssets& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumProfileRankInfo& out, const DecodeContext& cx);
void fv2Encode(const ForumProfileRankInfo& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, GameForumProfileRankInfo& out, const DecodeContext& cx);
void fv2Encode(const GameForumProfileRankInfo& v, nlohmann::json& out, const EncodeOptions& ex);

}  // namespace tolvan
