#pragma once
// A user's forum profile across games: who the user is and, per game, the
// standing in that game's forum and the statistics in the game. A nested
// value that cannot be mapped is an error of the whole profile.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWUserForumProfile {
  std::optional<std::string> username;
  std::optional<std::string> nickname;
  std::optional<std::string> avatarURL;  // absolute URL, "avatar"
  bool operator==(const KWUserForumProfile&) const = default;
  KW_JSON_MODEL(KWUserForumProfile)
};

struct KWUserForumStats {
  int64_t level = 0;
  int64_t posts = 0;
  uint64_t forumID = 0;
  int64_t tagID = 0;
  int64_t recomendedCount = 0;  // "recommended_count"
  int64_t favouritedCount = 0;  // "favorited_count"
  int64_t threadCount = 0;      // "threads"
  int64_t followerCount = 0;
  int64_t likedCount = 0;
  int64_t reputation = 0;
  bool operator==(const KWUserForumStats&) const = default;
  KW_JSON_MODEL(KWUserForumStats)
};

// Figures as the text the service sends, but the win rate.
struct KWUserGameStats {
  std::optional<std::string> username;     // "name"
  std::optional<std::string> redirectURL;  // absolute URL
  std::optional<std::string> level;
  std::optional<std::string> rank;
  std::optional<std::string> matchCount;  // "num_match"
  std::optional<std::string> skillLevel;
  std::optional<double> winRate;
  std::optional<std::string> killCount;    // "kill_cnt"
  std::optional<std::string> assistCount;  // "assist_cnt"
  std::optional<std::string> MVPCount;     // "mvp_cnt"
  bool operator==(const KWUserGameStats&) const = default;
  KW_JSON_MODEL(KWUserGameStats)
};

struct KWForumGameProfile {
  std::optional<std::string> gameName;  // "game"
  std::optional<KWUserForumStats> forumStats;
  std::optional<KWUserGameStats> gameStats;
  uint32_t gameID = 0;
  bool operator==(const KWForumGameProfile&) const = default;
  KW_JSON_MODEL(KWForumGameProfile)
};

struct KWForumProfile {
  std::optional<KWUserForumProfile> userProfile;
  std::vector<KWForumGameProfile> gameProfileArr;  // "game_profiles"
  bool operator==(const KWForumProfile&) const = default;
  KW_JSON_MODEL(KWForumProfile)
};

}  // namespace tolvan
