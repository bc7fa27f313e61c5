#pragma once
// A forum profile: what the game-profile service knows about one user (name,
// nickname, avatar) and, per game the user plays, the user's statistics in
// that game's forum and in the game itself. Strict coding (ForumV2Coding):
// a required key that is missing, null or of another type fails the whole
// reply; optional keys read as absent when missing or null and are written
// only when present. Encoding a decoded profile and decoding it again gives
// the same values (the profile cache relies on it).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "forumv2/ForumV2Coding.h"

namespace tolvan {

struct KWForumUser;

struct ForumProfileParams {
  std::string region;  // lower case
  uint64_t uid = 0;
  int64_t native = 1;
  KW_JSON_MODEL(ForumProfileParams)
};

struct UserForumStats {
  int64_t level = 0;
  int64_t posts = 0;
  uint64_t forumID = 0;
  int64_t tagID = 0;  // the user's rank number (entry of the rank table)
  int64_t recommendedCount = 0;
  int64_t favouritedCount = 0;
  int64_t threads = 0;
  int64_t followerCount = 0;
  int64_t likedCount = 0;
  int64_t reputation = 0;
  bool operator==(const UserForumStats&) const = default;
};

struct UserGameStats {
  std::string username;  // "name"
  std::optional<std::string> redirectURL;
  std::optional<std::string> level;
  std::optional<std::string> rank;
  std::optional<std::string> matchCount;
  std::optional<std::string> skillLevel;
  std::optional<double> winRate;
  std::optional<std::string> killCount;
  std::optional<std::string> assistCount;
  std::optional<std::string> mvpCount;
  bool operator==(const UserGameStats&) const = default;
};

struct ForumGameProfile {
  std::string gameName;
  uint32_t gameID = 0;
  std::optional<UserForumStats> forumStats;
  std::optional<UserGameStats> gameStats;
  bool operator==(const ForumGameProfile&) const = default;
};

struct ForumUserProfile {
  std::string username;
  std::string nickname;
  std::optional<std::string> avatarURL;
  bool operator==(const ForumUserProfile&) const = default;
};

struct ForumProfile {
  ForumUserProfile userProfile;
  std::vector<ForumGameProfile> gameProfileArr;
  bool operator==(const ForumProfile&) const = default;
  KW_JSON_MODEL(ForumProfile)
};

KWJSONReadError fv2Decode(const nlohmann::json& v, ForumProfileParams& out, const DecodeContext& cx);
void fv2Encode(const ForumProfileParams& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, UserForumStats& out, const DecodeContext& cx);
void fv2Encode(const UserForumStats& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, UserGameStats& out, const DecodeContext& cx);
void fv2Encode(const UserGameStats& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumGameProfile& out, const DecodeContext& cx);
void fv2Encode(const ForumGameProfile& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumUserProfile& out, const DecodeContext& cx);
void fv2Encode(const ForumUserProfile& v, nlohmann::json& out, const EncodeOptions& ex);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumProfile& out, const DecodeContext& cx);
void fv2Encode(const ForumProfile& v, nlohmann::json& out, const EncodeOptions& ex);

// The older forum's user for the profile's user (name, avatar, nickname as
// its signature); the caller sets the id.
KWForumUser makeForumUser(const ForumUserProfile& profile);

}  // namespace tolvan
