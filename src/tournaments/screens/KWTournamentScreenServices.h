#pragma once
// The ways out of the tournament screens: the match, tournament and team
// screens by their routes, the picture-in-picture player, a live channel, the
// in-app web pages, the portal's game and the analytics records. A port the
// tournaments' feature module provides (tournaments/module/KWTournamentScreenBinding.h);
// a screen reads it from its KWScreenContext, and a debug build stops when
// none is provided.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tournaments/data/KWTournamentMatchOpts.h"

namespace tolvan {

class KWAnalyticsModel;
class KWTVStreamPlayObject;
}  // namespace tolvan
namespace platform::ui {
class ViewController;
}  // namespace platform::ui
namespace tolvan {

class KWTournamentScreenServices {
 public:
  virtual ~KWTournamentScreenServices() = default;
  // The match screen of the current UI stack.
  virtual void openMatch(uint64_t matchID, uint64_t tournamentID, uint32_t gameID) = 0;
  // The same, from options that may carry the schedule entry (shown at once).
  virtual void openMatchWithOpts(const KWTournamentMatchOpts& opts) = 0;
  // The tournament detail screen.
  virtual void openTournament(uint64_t tournamentID, uint32_t gameID) = 0;
  // The team info screen.
  virtual void openTeam(uint32_t gameID, uint64_t teamID) = 0;
  // Plays in the picture-in-picture player (the request runs until the
  // player shows, whichever screen asked).
  virtual void presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) = 0;
  // The current UI stack's portal game, when that stack is the portal.
  virtual std::optional<uint32_t> portalGameID() = 0;
  virtual void logAnalytics(const KWAnalyticsModel& record) = 0;
  // The analytics command "tap" with its description.
  virtual void logTap(const std::string& desc) = 0;
  // A live channel in the picture-in-picture player.
  virtual void openLiveChannel(uint64_t channelID) = 0;
  // The in-app web page of an address, pushed (the stack's special-address
  // check first).
  virtual void openWebPage(const std::string& url) = 0;
  // A web page made to sit inside another screen (its bar hidden), loading
  // the address with the session key added where the sites registry asks for
  // it; null when no web page can be made.
  virtual std::shared_ptr<platform::ui::ViewController> makeWebPage(const std::string& url,
                                                                    const std::string& title) = 0;
};

}  // namespace tolvan
