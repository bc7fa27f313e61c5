#pragma once
// The tournament screens' one entry into tournament data: owns the tournament
// web service, puts a per-region cache in front of first schedule pages (60 s),
// tournaments, teams and team lists (300 s) and match details (0 s: the
// cached copy shows at once, the fetched one follows), passes paging requests
// straight through, and works out the live stream of a running match. A
// non-session manager of the hub; main loop only.
//
// A cached request without its flag sends a fresh copy alone, a stale copy
// and then the fetched value (the copy again when the fetch fails), or the
// fetched value; with the flag (user-triggered, forced) always the fetched
// value, or on failure the copy of any age, else the error. Keys carry the
// region and, while the test servers are selected, ".dev" before it; a
// tournament or team id joins its key after a ".".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "rx/Signal.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentSchedule.h"
#include "tournaments/data/KWTournamentTeam.h"
#include "tournaments/data/KWTournamentWebService.h"

namespace tolvan {

class KWRegionDomains;
class KWTVChannelThumbnails;

class KWTournamentManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr double kScheduleCacheSeconds = 60;
  static constexpr double kObjectCacheSeconds = 300;
  static constexpr double kMatchCacheSeconds = 0;
  static constexpr uint32_t kPageDays = 4;

  using PageSignal = KWTournamentWebService::PageSignal;
  using Results = std::shared_ptr<const KWTournamentScheduleResultsObject>;
  using LiveStream = std::optional<KWTournamentMatchLiveStream>;

  // The region's domain code comes from the session's settings, a running
  // match's channel picture from the live channels (none: such a match's
  // stream fails with the nil-result error).
  KWTournamentManager(KWClientStream& stream, KWCurrent<KWRegionDomains> domains,
                      std::shared_ptr<KWTVChannelThumbnails> thumbnails);

  KWTournamentWebService& webService() { return *webService_; }

  rx::Signal<Results> requestTournamentScheduleWithGameID(uint32_t gameID, bool isUserTriggered);
  PageSignal requestTournamentScheduleByDateFromDate(std::optional<platform::WallTime> date, uint32_t gameID);
  PageSignal requestTournamentScheduleByDateBeforeDate(std::optional<platform::WallTime> date,
                                                       uint32_t gameID);
  rx::Signal<Results> requestTournamentScheduleWithGameIDTournament(uint32_t gameID, uint64_t tournamentID,
                                                                    bool isUserTriggered);
  PageSignal requestTournamentScheduleWithGameIDTournamentFromDate(uint32_t gameID, uint64_t tournamentID,
                                                                   std::optional<platform::WallTime> date);
  PageSignal requestTournamentScheduleWithGameIDTournamentBeforeDate(uint32_t gameID, uint64_t tournamentID,
                                                                     std::optional<platform::WallTime> date);
  rx::Signal<Results> requestTournamentScheduleWithGameIDTeamID(uint32_t gameID, uint64_t teamID,
                                                                bool isUserTriggered);
  PageSignal requestTournamentScheduleWithGameIDTeamIDFromDate(uint32_t gameID, uint64_t teamID,
                                                               std::optional<platform::WallTime> date);
  PageSignal requestTournamentScheduleWithGameIDTeamIDBeforeDate(uint32_t gameID, uint64_t teamID,
                                                                 std::optional<platform::WallTime> date);
  rx::Signal<KWTournament> requestTournament(uint64_t tournamentID, bool force);
  rx::Signal<KWTournamentTeamDetails> requestTournamentTeam(uint64_t teamID, bool force);
  rx::Signal<std::vector<KWTournamentTeam>> requesetTournamentTeamArrForGame(uint32_t gameID, bool force);
  rx::Signal<KWTournamentMatchDetailInfo> requestMatchDetailInfoForMatchID(uint64_t matchID,
                                                                           bool forceRefresh);

  // Null unless Playing; the live channel wins over the last round's video.
  rx::Signal<LiveStream> liveStreamForMatch(const KWTournamentMatchBasicInfo& match);
  rx::Signal<LiveStream> liveStreamForMatch(const KWTournamentMatchDetailInfo& match);
  static bool matchHasLiveStream(const KWTournamentMatchBasicInfo& match);
  static bool matchHasLiveStream(const KWTournamentMatchDetailInfo& match);

  // The cache keys as the operations use them now.
  std::string scheduleCacheKey(uint32_t gameID) const;
  std::string tournamentScheduleCacheKey(uint32_t gameID, uint64_t tournamentID) const;
  std::string teamScheduleCacheKey(uint32_t gameID, uint64_t teamID) const;
  std::string tournamentCacheKey(uint64_t tournamentID) const;
  std::string teamCacheKey(uint64_t teamID) const;
  std::string allTeamsCacheKey(uint32_t gameID) const;
  std::string matchCacheKey(uint64_t matchID) const;

 private:
  bool useTestServers() const;
  std::string region() const;
  std::string keyWithPrefix(const std::string& prefix, const std::string& id,
                            const std::string& suffix = "") const;
  rx::Signal<Object> cachedEntry(const std::string& key, double timeout, bool force, int kind,
                                 rx::Signal<nlohmann::json> fetch, uint64_t matchID);
  rx::Signal<LiveStream> liveStream(const KWTournamentMatchBasicInfo& match,
                                    const std::optional<std::vector<KWTournamentMatchRound>>& rounds);

  std::shared_ptr<KWTVChannelThumbnails> thumbnails_;
  std::unique_ptr<KWTournamentWebService> webService_;
};

}  // namespace tolvan
