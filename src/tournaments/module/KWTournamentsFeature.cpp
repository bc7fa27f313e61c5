#include "tournaments/module/KWTournamentsFeature.h"

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "live/KWTVManager.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/foundation/Lifetime.h"
#include "settings/KWSettingsManager.h"
#include "shell/KWLiveNavigation.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/info/KWTournamentDetailViewController.h"
#include "tournaments/match/KWRCTLiveMatchView.h"
#include "tournaments/match/KWTournamentMatchViewController.h"
#include "tournaments/screens/KWRCTTournamentWrapperView.h"
#include "tournaments/screens/KWTournamentHomeViewController.h"
#include "tournaments/screens/KWTournamentScreensContext.h"
#include "tournaments/team/KWTournamentTeamInfoViewController.h"
#include "util/JSONNumbers.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWInternalSettings.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

KWTournamentManagerHooks tournamentManagerHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWTournamentManagerHooks hooks;
  hooks.useTestServers = [] { return KWInternalSettings::sharedInstance().imServerUseTest(); };
  hooks.domainCode = [](const std::string& region) {
    return KWSettingsManager::domainCodeForZubCountryCode(region);
  };
  hooks.channelThumbnail = [weak](uint64_t channelID) -> rx::Signal<std::string> {
    auto hub = weak.lock();
    auto tv = hub ? hub->manager<KWTVManager>() : nullptr;
    if (!tv) return rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
    return tv->channelInfoForID(channelID).map([](const KWTVChannel& channel) { return channel.thumbnail; });
  };
  return hooks;
}

// The screens' ways out, through the UI manager of the moment. Play
// requests run until the player shows, whichever screen asked.
KWTournamentScreensContext screensContext(const std::weak_ptr<KWClientStream>& weak) {
  auto plays = std::make_shared<platform::Lifetime>();
  auto ui = [weak]() -> std::shared_ptr<KWUIManager> {
    auto hub = weak.lock();
    return hub ? hub->manager<KWUIManager>() : nullptr;
  };
  KWTournamentScreensContext context;
  context.hub = weak;
  // A route's screen is pushed when asked; the signal is not needed.
  context.openMatch = [ui](uint64_t matchID, uint64_t tournamentID, uint32_t gameID) {
    if (auto manager = ui())
      (void)manager->navigateToRoute(
          KWTournamentsFeature::kMatchRoute,
          {{"matchID", matchID}, {"tournamentID", tournamentID}, {"gameID", gameID}});
  };
  context.openTournament = [ui](uint64_t tournamentID, uint32_t gameID) {
    if (auto manager = ui())
      (void)manager->navigateToRoute(KWTournamentsFeature::kTournamentRoute,
                                     {{"tournamentID", tournamentID}, {"gameID", gameID}});
  };
  context.openTeam = [ui](uint32_t gameID, uint64_t teamID) {
    if (auto manager = ui())
      (void)manager->navigateToRoute(KWTournamentsFeature::kTeamRoute,
                                     {{"gameID", gameID}, {"teamID", teamID}});
  };
  context.presentPIPStreamPlay = [ui, plays](std::shared_ptr<const KWTVStreamPlayObject> play) {
    if (auto manager = ui())
      plays->add(manager->presentPIPStreamPlay(std::move(play)).subscribe([](const rx::Unit&) {}));
  };
  context.portalGameID = [ui]() -> std::optional<uint32_t> {
    auto manager = ui();
    return manager ? manager->portalGameID() : std::nullopt;
  };
  context.logAnalytics = [](const KWAnalyticsModel& record) {
    if (auto analytics = KWAnalyticsService::sharedInstance()) analytics->logModel(record);
  };
  context.logTap = [](const std::string& desc) {
    if (auto analytics = KWAnalyticsService::sharedInstance()) analytics->logTapWithDesc(desc);
  };
  context.openLiveChannel = [weak](uint64_t channelID) {
    kw_subscribeEmpty(KWLiveNavigation(weak).navigateToTolvanTVWithChannelID(channelID));
  };
  context.openWebPage = [ui](const std::string& url) {
    if (auto manager = ui()) kw_subscribeEmpty(manager->navigateToWebViewControllerWithURL(url));
  };
  // The web pages' screen with its bar hidden, titled by the embedding screen.
  context.makeWebPage = [ui](const std::string& url,
                             const std::string& title) -> std::shared_ptr<platform::ui::ViewController> {
    auto manager = ui();
    if (!manager) return nullptr;
    auto page = manager->routes().makeScreen(
        KWUIStack::kWebPageRoute,
        {{"url", url}, {"addedSessionKey", false}, {"hideBar", true}, {"useURLAsFallbackTitle", false}});
    if (page) page->setTitle(title);
    return page;
  };
  return context;
}

// The portal page's Tournaments tab: the tournament home of the page's game
// as a top-level tab.
std::shared_ptr<platform::ui::View> makeTournamentView(const std::weak_ptr<KWClientStream>& weak) {
  auto context = screensContext(weak);
  auto wrapper = std::make_shared<KWRCTTournamentWrapperView>([context](const KWTournamentOpts& opts) {
    return KWTournamentHomeViewController::initWithTournamentOpts(opts, context);
  });
  KWTournamentOpts opts;
  opts.gameID = context.portalGameID().value_or(0);
  opts.nestLevel = KWGamePortalNestLevelTab;
  wrapper->setOpts(opts);
  return wrapper;
}

// The home page's live-match carousel. Until the script screen passes its
// properties, the content CDN's demo file stands in for them, converted as
// the script UI host converts a script's dictionary.
std::shared_ptr<platform::ui::View> makeLiveMatchView(const std::weak_ptr<KWClientStream>& weak) {
  auto view = KWRCTLiveMatchView::create(screensContext(weak));
  auto hub = weak.lock();
  auto service = hub ? hub->webService() : nullptr;
  auto url = KWContentHost::urlForPath(
      KWContentHost::envPath(KWContentHost::imServerUseTest(), KWRCTLiveMatchView::kDemoFilePath));
  if (!service || !url) return view;
  std::weak_ptr<KWRCTLiveMatchView> weakView = view;
  service->requestGETJSONWithURL(*url, nlohmann::json::object())
      .subscribe(
          [weakView](const nlohmann::json& props) {
            if (auto v = weakView.lock()) v->setOpts(KWRCTLiveMatchOpts::fromScriptProps(props));
          },
          [](const platform::Error&) {})
      .detach();
  return view;
}

}  // namespace

void KWTournamentsFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWTournamentManager>("KWTournamentManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    return KWManager::make<KWTournamentManager>(hub, tournamentManagerHooks(hub.weak_from_this()));
  });
}

void KWTournamentsFeature::install(const KWFeatureContext& context) {
  context.routes.addView(KWRCTTournamentWrapperView::kNativeViewName,
                         [hub = context.hub] { return makeTournamentView(hub); });
  context.routes.addView(KWRCTLiveMatchView::kNativeViewName,
                         [hub = context.hub] { return makeLiveMatchView(hub); });
  auto number = [](const nlohmann::json& params, const char* key) -> std::optional<uint64_t> {
    const auto* value = jsonMember(params, key);
    return value ? jsonInteger<uint64_t>(*value) : std::nullopt;
  };
  // The team screen of a team row or a match header's team.
  context.routes.addScreen(
      kTeamRoute,
      [hub = context.hub,
       number](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        const auto teamID = number(params, "teamID");
        if (!teamID) return nullptr;
        const auto game = number(params, "gameID").value_or(0);
        const uint32_t gameID = game > UINT32_MAX ? 0 : static_cast<uint32_t>(game);
        return KWTournamentTeamInfoViewController::initWithGameID(gameID, *teamID, screensContext(hub));
      });
  // The tournament screen of a schedule's tournament row.
  context.routes.addScreen(
      kTournamentRoute,
      [hub = context.hub,
       number](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        const auto tournamentID = number(params, "tournamentID");
        if (!tournamentID) return nullptr;
        const auto game = number(params, "gameID").value_or(0);
        const uint32_t gameID = game > UINT32_MAX ? 0 : static_cast<uint32_t>(game);
        return KWTournamentDetailViewController::initWithTournamentID(*tournamentID, gameID,
                                                                      screensContext(hub));
      });
  // The match screen the stacks push for a schedule row or a deep link.
  context.routes.addScreen(
      kMatchRoute,
      [hub = context.hub](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto number = [&params](const char* key) -> std::optional<uint64_t> {
          const auto* value = jsonMember(params, key);
          return value ? jsonInteger<uint64_t>(*value) : std::nullopt;
        };
        const auto matchID = number("matchID");
        if (!matchID) return nullptr;
        const auto game = number("gameID").value_or(0);
        const uint32_t gameID = game > UINT32_MAX ? 0 : static_cast<uint32_t>(game);
        return KWTournamentMatchViewController::initWithMatchOpts(
            KWTournamentMatchOpts(gameID, number("tournamentID").value_or(0), *matchID), screensContext(hub));
      });
}

}  // namespace tolvan
