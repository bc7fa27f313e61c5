#pragma once
// The client of the tournament JSON API: a game's schedule around a day
// (optionally one tournament's or one team's), a tournament, a team, a game's
// team list and a match's details. GET with a query string on the region's
// tournament host; no state, no cache (the tournament manager adds those).
// Each signal makes one exchange per subscription and sends one value and
// completes, or fails with one error, on the main loop.
//
// The host is the deployment configuration's "tournament" entry: live, a
// "{region}" in its host takes the region's domain code (the session's
// KWRegionDomains; between sessions the region itself); while the internal
// settings select the test servers, that entry's one fixed host. Only https is used (the answers carry the
// pages and streams the screens open): a region without an https host fails with the nil-result error and
// sends nothing.
//
// A body's "error" text maps through the common error table; a text outside
// it ("error_server", "error_tournament_not_exist", anything else) becomes a
// tournament error. An "error" that is not text is a tournament error 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWManagerRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentSchedule.h"
#include "tournaments/data/KWTournamentTeam.h"

namespace tolvan {

class KWWebServiceCore;

class KWRegionDomains;

class KWTournamentWebService {
 public:
  using Page = KWTournamentScheduleByDayResultsObject;
  using PageSignal = rx::Signal<std::shared_ptr<const Page>>;

  KWTournamentWebService(std::weak_ptr<KWWebServiceCore> service, KWCurrent<KWRegionDomains> domains);

  // "https://host[:port]"; none without an https host for the region.
  std::optional<std::string> tournamentURLForRegion(const std::string& region) const;

  // The parsed, null-pruned body; a body "error" fails the signal.
  rx::Signal<nlohmann::json> requestTournamentAPI(const std::string& path, const std::string& region,
                                                  const nlohmann::json& parameters);

  // A schedule asked without a cursor date sends nothing and fails with the
  // nil-parameter error.
  PageSignal requestTournamentScheduleForGame(uint32_t gameID, std::optional<platform::WallTime> cursorDate,
                                              uint32_t previousFetchCount, uint32_t nextFetchCount,
                                              bool requireCusorData, const std::string& region);
  PageSignal requestTournamentScheduleForGameTournament(uint32_t gameID, uint64_t tournamentID,
                                                        std::optional<platform::WallTime> cursorDate,
                                                        uint32_t previousFetchCount, uint32_t nextFetchCount,
                                                        bool requireCusorData, const std::string& region);
  PageSignal requestTournamentScheduleForGameTeamID(uint32_t gameID, uint64_t teamID,
                                                    std::optional<platform::WallTime> cursorDate,
                                                    uint32_t previousFetchCount, uint32_t nextFetchCount,
                                                    bool requireCusorData, const std::string& region);
  rx::Signal<KWTournament> requestTournamentInfo(uint64_t tournamentID, const std::string& region);
  rx::Signal<KWTournamentTeamDetails> requestTournamentTeamInfo(uint64_t teamID, const std::string& region);
  rx::Signal<std::vector<KWTournamentTeam>> requestAllTeamInfoForGame(uint32_t gameID,
                                                                      const std::string& region);
  rx::Signal<KWTournamentMatchDetailInfo> requestMatchDetailInfoForMatchID(uint64_t matchID,
                                                                           const std::string& region);

  // The error of a body's "error" member (see above).
  static platform::Error errorFromServerValue(const nlohmann::json& value);

  // The bodies behind the operations above, for callers that keep them (the
  // manager's cache). `extra` adds "tournament_id" or "team_id".
  rx::Signal<nlohmann::json> requestScheduleBody(uint32_t gameID,
                                                 std::optional<platform::WallTime> cursorDate,
                                                 uint32_t previousFetchCount, uint32_t nextFetchCount,
                                                 bool requireCusorData, const std::string& region,
                                                 const nlohmann::json& extra);
  static std::string tournamentPath(uint64_t tournamentID);
  static std::string teamPath(uint64_t teamID);
  static std::string allTeamsPath(uint32_t gameID);
  static std::string matchPath(uint64_t matchID);

 private:
  PageSignal requestSchedulePage(uint32_t gameID, std::optional<platform::WallTime> cursorDate,
                                 uint32_t previousFetchCount, uint32_t nextFetchCount, bool requireCusorData,
                                 const std::string& region, const nlohmann::json& extra);

  std::weak_ptr<KWWebServiceCore> service_;
  KWCurrent<KWRegionDomains> domains_;
};

}  // namespace tolvan
