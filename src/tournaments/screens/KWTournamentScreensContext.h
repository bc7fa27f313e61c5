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
#include <string>

#include "tournaments/data/KWTournamentMatchOpts.h"

namespace tolvan {

class KWAnalyticsModel;
class KWClientStream;
class KWTVStreamPlayObject;
}  // namespace tolvan
namespace platform::ui {
class ViewController;
}  // namespace platform::ui
namespace tolvan {

struct KWTournamentScreensContext {
  std::weak_ptr<KWClientStream> hub;
  // The match screen of the current UI stack.
  std::function<void(uint64_t matchID, uint64_t tournamentID, uint32_t gameID)> openMatch;
  // The same, from options that may carry the schedule entry (shown at once).
  std::function<void(const KWTournamentMatchOpts& opts)> openMatchWithOpts;
  // The tournament detail screen.
  std::function<void(uint64_t tournamentID, uint32_t gameID)> openTournament;
  // The team info screen.
  std::function<void(uint32_t gameID, uint64_t teamID)> openTeam;
  // Plays in the picture-in-picture player (the hook starts the request).
  std::function<void(std::shared_ptr<const KWTVStreamPlayObject> play)> presentPIPStreamPlay;
  // The current UI stack's portal game, when that stack is the portal.
  std::function<std::optional<uint32_t>()> portalGameID;
  std::function<void(const KWAnalyticsModel& record)> logAnalytics;
  // The analytics command "tap" with its description.
  std::function<void(const std::string& desc)> logTap;
  // A live channel in the picture-in-picture player.
  std::function<void(uint64_t channelID)> openLiveChannel;
  // The in-app web page of an address, pushed (the stack's special-address
  // check first).
  std::function<void(const std::string& url)> openWebPage;
  // A web page made to sit inside another screen (its bar hidden), loading
  // the address with the session key added where the sites registry asks for
  // it; null when no web page can be made.
  std::function<std::shared_ptr<platform::ui::ViewController>(const std::string& url,
                                                              const std::string& title)>
      makeWebPage;
};

}  // namespace tolvan
