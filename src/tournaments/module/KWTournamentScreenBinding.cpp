/*
 * Carries out what the tournament screens ask for through the hub's UI manager or analytics,
 * looked up at the moment of the call. The hub is held weakly, so nothing here keeps it alive.
 * Navigation calls subscribe to the returned signal at once, while makeWebPage hands its screen
 * back to the caller without navigating.
 */
#include "tournaments/module/KWTournamentScreenBinding.h"

#include "hub/KWClientStream.h"
#include "live/KWLiveRoutes.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/ui/ViewController.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "tournaments/match/KWTournamentRoutes.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

std::shared_ptr<KWUIManager> KWTournamentScreenBinding::ui() const {
  // Asked for on each call and not stored, so callers must check for null before using it.
  return KWUIManager::of(hub_);
}

// A route's screen is pushed when asked; the signal is not needed.
void KWTournamentScreenBinding::openMatch(uint64_t matchID, uint64_t tournamentID, uint32_t gameID) {
  if (auto manager = ui())
    kw_subscribeEmpty(manager->navigate(
        kKWTournamentMatchRoute, {.matchID = matchID, .tournamentID = tournamentID, .gameID = gameID}));
}

// Passes matchInfo along with the ids; the route's screen maker uses it only if its matchID equals
// the one given here, and otherwise starts from the ids alone.
void KWTournamentScreenBinding::openMatchWithOpts(const KWTournamentMatchOpts& opts) {
  if (auto manager = ui())
    kw_subscribeEmpty(manager->navigate(kKWTournamentMatchRoute, {.matchID = opts.matchID(),
                                                                  .tournamentID = opts.tournamentID(),
                                                                  .gameID = opts.gameID(),
                                                                  .matchInfo = opts.matchInfo()}));
}

void KWTournamentScreenBinding::openTournament(uint64_t tournamentID, uint32_t gameID) {
  if (auto manager = ui())
    kw_subscribeEmpty(
        manager->navigate(kKWTournamentDetailRoute, {.tournamentID = tournamentID, .gameID = gameID}));
}

// The route makes no screen for teamID 0, so such a call pushes nothing.
void KWTournamentScreenBinding::openTeam(uint32_t gameID, uint64_t teamID) {
  if (auto manager = ui())
    kw_subscribeEmpty(manager->navigate(kKWTournamentTeamRoute, {.gameID = gameID, .teamID = teamID}));
}

void KWTournamentScreenBinding::presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) {
  // The subscription is kept in the binding's plays_, not with the asking screen, so closing that
  // screen does not end the request.
  if (auto manager = ui())
    plays_.add(manager->presentPIPStreamPlay(std::move(play)).subscribe([](const rx::Unit&) {}));
}

std::optional<uint32_t> KWTournamentScreenBinding::portalGameID() {
  auto manager = ui();
  // No manager reads the same as no portal game; the Tournaments tab then takes game 0.
  return manager ? manager->portalGameID() : std::nullopt;
}

void KWTournamentScreenBinding::logAnalytics(const KWAnalyticsModel& record) {
  if (auto hub = hub_.lock()) hub->analytics()->logModel(record);
}

void KWTournamentScreenBinding::logTap(const std::string& desc) {
  if (auto hub = hub_.lock()) hub->analytics()->logTapWithDesc(desc);
}

void KWTournamentScreenBinding::openLiveChannel(uint64_t channelID) {
  // kwNavigate takes the weak hub itself, so no manager is looked up here.
  kw_subscribeEmpty(kwNavigate(hub_, kKWLiveChannelRoute, {.channelID = channelID}));
}

void KWTournamentScreenBinding::openWebPage(const std::string& url) {
  if (auto manager = ui()) kw_subscribeEmpty(manager->navigate(kKWWebLinkRoute, {.url = url}));
}

// The web pages' screen with its bar hidden, titled by the embedding screen.
std::shared_ptr<platform::ui::ViewController> KWTournamentScreenBinding::makeWebPage(
    const std::string& url, const std::string& title) {
  auto manager = ui();
  if (!manager) return nullptr;
  auto page = manager->routes().makeScreen(kKWWebPageRoute,
                                           {.url = url, .hideBar = true, .useURLAsFallbackTitle = false});
  // With the URL fallback off, the title has to be set here, once the route has made a screen.
  if (page) page->setTitle(title);
  return page;
}

}  // namespace tolvan
