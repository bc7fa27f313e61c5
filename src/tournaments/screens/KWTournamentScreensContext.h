#pragma once
// What the tournament screens need from the rest of the app, handed to every
// screen at creation: the weak hub (the schedule logic and the team list
// reach the tournament manager through it) and the ways out of the screens,
// which the feature module fills from the UI manager and the analytics
// service. A hook left empty does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tolvan {

class KWAnalyticsModel;
class KWClientStream;
class KWTVStreamPlayObject;

struct KWTournamentScreensContext {
  std::weak_ptr<KWClientStream> hub;
  // The match screen of the current UI stack.
  std::function<void(uint64_t matchID, uint64_t tournamentID, uint32_t gameID)> openMatch;
  // The tournament detail screen.
  std::function<void(uint64_t tournamentID, uint32_t gameID)> openTournament;
  // The team info screen.
  std::function<void(uint32_t gameID, uint64_t teamID)> openTeam;
  // Plays in the picture-in-picture player (the hook starts the request).
  std::function<void(std::shared_ptr<const KWTVStreamPlayObject> play)> presentPIPStreamPlay;
  // The current UI stack's portal game, when that stack is the portal.
  std::function<std::optional<uint32_t>()> portalGameID;
  std::function<void(const KWAnalyticsModel& record)> logAnalytics;
};

}  // namespace tolvan
