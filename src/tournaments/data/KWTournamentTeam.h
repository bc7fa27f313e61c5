#pragma once
// Tournaments and teams as the tournament API describes them. Plain values;
// equality compares every property. Empty texts stand for absent URLs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvan {

struct KWTournamentBasicInfo {
  uint64_t tournamentID = 0;
  std::string title;
  std::string iconURL;
  bool operator==(const KWTournamentBasicInfo&) const = default;
};

struct KWTournament : KWTournamentBasicInfo {
  std::string tournamentDescription;
  std::string leaderBoardURL;
  std::string bannerURL;
  std::string relatedInfoURL;
  bool operator==(const KWTournament&) const = default;
};

struct KWTournamentTeam {
  uint64_t teamID = 0;
  std::string teamName;
  std::string icon;
  bool operator==(const KWTournamentTeam&) const = default;
};

struct KWTournamentTeamMember {
  std::string nickname;
  std::string name;
  std::string position;
  std::string icon;
  std::string assistURL;
  // The player's live channel; none when absent.
  std::optional<double> tarpoChannelID;
  bool operator==(const KWTournamentTeamMember&) const = default;
};

struct KWTournamentTeamDetails : KWTournamentTeam {
  std::string teamDescription;
  // None when the members did not map; the team still does.
  std::optional<std::vector<KWTournamentTeamMember>> memberArr;
  bool operator==(const KWTournamentTeamDetails&) const = default;
};

}  // namespace tolvan
