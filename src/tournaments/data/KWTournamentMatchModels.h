#pragma once
// One esports match: the summary a schedule lists, the details with their
// rounds, the two sides of a round with heroes, items, spells and statistics,
// and the live stream the match's live header plays. Plain values; equality
// compares every property. KWTournamentJSON fills them from server JSON.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "media/model/KWForumVideo.h"
#include "platform/foundation/Clock.h"
#include "tournaments/data/KWTournamentTeam.h"

namespace tolvan {

enum KWTournamentMatchState : uint32_t {
  KWTournamentMatchStateVisible = 0,
  KWTournamentMatchStatePlaying = 1,
  KWTournamentMatchStateEnded = 2,
  KWTournamentMatchStateHidden = 3,
};

enum KWTournamentMatchRoundState : uint32_t {
  KWTournamentMatchRoundStateFinished = 0,
  KWTournamentMatchRoundStateVisible = 1,
  KWTournamentMatchRoundStateInProgress = 2,
  KWTournamentMatchRoundStateInProgressShowDetail = 3,
  KWTournamentMatchRoundStateFinishedNoDetail = 4,
};

enum KWTournamentMatchLiveStreamType : uint32_t {
  KWTournamentMatchLiveStreamTypeLiveChannel = 0,
  KWTournamentMatchLiveStreamTypeRoundVideo = 1,
};

struct KWTournamentMatchRoundTeamStats {
  uint64_t killsCount = 0;
  uint64_t assistsCount = 0;
  uint64_t deathsCount = 0;
  bool operator==(const KWTournamentMatchRoundTeamStats&) const = default;
};

struct KWTournamentMatchRoundItem {
  std::string iconURL;
  bool operator==(const KWTournamentMatchRoundItem&) const = default;
};

struct KWTournamentMatchRoundSpell {
  std::string iconURL;
  bool operator==(const KWTournamentMatchRoundSpell&) const = default;
};

struct KWTournamentMatchRoundHeroStats {
  uint64_t killsCount = 0;
  uint64_t assistsCount = 0;
  uint64_t deathsCount = 0;
  // Shown as it stands; a number arrives as its decimal text.
  std::string coinsCount;
  // None when the game counts no creeps.
  std::optional<double> creepsCount;
  bool operator==(const KWTournamentMatchRoundHeroStats&) const = default;
};

struct KWTournamentMatchRoundHero {
  std::string name;
  std::string iconURL;
  uint64_t level = 0;
  std::optional<std::vector<KWTournamentMatchRoundItem>> items;
  std::optional<std::vector<KWTournamentMatchRoundSpell>> spells;
  std::optional<KWTournamentMatchRoundHeroStats> stats;
  bool isMVP = false;
  bool operator==(const KWTournamentMatchRoundHero&) const = default;
};

struct KWTournamentMatchRoundTeam {
  std::optional<KWTournamentMatchRoundTeamStats> overallStats;
  std::optional<std::vector<KWTournamentMatchRoundHero>> heroes;
  std::optional<std::vector<KWTournamentMatchRoundHero>> bannedHeroes;
  bool winner = false;
  std::string color;
  bool operator==(const KWTournamentMatchRoundTeam&) const = default;
};

struct KWTournamentMatchRound {
  KWTournamentMatchRoundState roundState = KWTournamentMatchRoundStateFinished;
  std::optional<KWTournamentMatchRoundTeam> team1;
  std::optional<KWTournamentMatchRoundTeam> team2;
  std::string videoURL;
  bool operator==(const KWTournamentMatchRound&) const = default;
};

// A match of a schedule day; also the head of the match details.
struct KWTournamentMatchBasicInfo {
  uint64_t matchID = 0;
  KWTournamentMatchState matchState = KWTournamentMatchStateVisible;
  std::optional<platform::WallTime> matchTime;
  std::optional<KWTournamentTeam> team1;
  std::optional<KWTournamentTeam> team2;
  uint64_t team1Score = 0;
  uint64_t team2Score = 0;
  bool team1Win = false;
  bool team2Win = false;
  uint64_t tarpoChannelID = 0;
  bool directlyShowLive = false;
  bool operator==(const KWTournamentMatchBasicInfo&) const = default;
  // A tap on the match's row goes straight into its live channel: the
  // schedule asks for it, the match is being played and it has a channel
  // to play (without one, the row opens the match page).
  bool opensLiveChannelAtOnce() const {
    return directlyShowLive && matchState == KWTournamentMatchStatePlaying && tarpoChannelID != 0;
  }
};

// The match-details answer. The win flags come from the scores; the details
// never open the live channel at once.
struct KWTournamentMatchDetailInfo : KWTournamentMatchBasicInfo {
  std::optional<std::vector<KWTournamentMatchRound>> rounds;
  bool operator==(const KWTournamentMatchDetailInfo&) const = default;
};

struct KWTournamentMatchLiveStream {
  KWTournamentMatchLiveStreamType type = KWTournamentMatchLiveStreamTypeLiveChannel;
  std::string thumbURL;
  uint64_t tarpoChannelID = 0;
  std::optional<KWForumVideo> hlsVideo;
};

}  // namespace tolvan
