#include "tournaments/module/KWTournamentsFeature.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentObjectKinds.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "live/ports/KWTVChannelThumbnails.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "scriptui/views/KWRCTOptsConversion.h"
#include "settings/ports/KWRegionDomains.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/info/KWTournamentDetailViewController.h"
#include "tournaments/match/KWRCTLiveMatchView.h"
#include "tournaments/match/KWTournamentMatchComments.h"
#include "tournaments/match/KWTournamentMatchViewController.h"
#include "tournaments/module/KWTournamentMatchDeeplink.h"
#include "tournaments/module/KWTournamentScreenBinding.h"
#include "tournaments/screens/KWRCTTournamentWrapperView.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "tournaments/screens/KWTournamentHomeViewController.h"
#include "tournaments/team/KWTournamentTeamInfoViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The portal page's Tournaments tab: the tournament home of the page's game
// as a top-level tab.
std::shared_ptr<platform::ui::View> makeTournamentView(const std::weak_ptr<KWClientStream>& weak) {
  auto context = KWScreenContext::of(weak);
  auto wrapper = std::make_shared<KWRCTTournamentWrapperView>([context](const KWTournamentOpts& opts) {
    return KWTournamentHomeViewController::initWithTournamentOpts(opts, context);
  });
  KWTournamentOpts opts;
  opts.gameID = context.port<KWTournamentScreenServices>()->portalGameID().value_or(0);
  opts.nestLevel = KWGamePortalNestLevelTab;
  wrapper->setOpts(opts);
  return wrapper;
}

// The portal's Tournaments tab takes "opts": {"gameID", "nestLevel"}.
const KWJSONFields<KWTournamentOpts>& tournamentFields() {
  static const auto fields =
      KWJSONFields<KWTournamentOpts>()
          .field("gameID", &KWTournamentOpts::gameID)
          .field("nestLevel", &KWTournamentOpts::nestLevel, [](const nlohmann::json& v) {
            return std::optional<KWGamePortalNestLevel>(
                static_cast<KWGamePortalNestLevel>(kwRCTNestLevel(&v)));
          });
  return fields;
}

// The live-match carousel's "opts", as the script passes them: {"matches":
// [...]} through the matches' model mapping (KWRCTLiveMatchOpts).
bool setLiveMatchProperty(platform::ui::View& view, const std::string& key, const nlohmann::json& value) {
  auto* carousel = dynamic_cast<KWRCTLiveMatchView*>(&view);
  if (key != "opts" || !carousel) return false;
  carousel->setOpts(KWRCTLiveMatchOpts::fromScriptProps(value));
  return true;
}

}  // namespace

void KWTournamentsFeature::addManagers(KWManagerRegistry& managers) {
  // The settings come with every session; the live channels may be left out
  // of the app (then a match playing on a channel shows no stream).
  managers.lasting<KWTournamentManager>("KWTournamentManager")
      .follows<KWRegionDomains>()
      .uses<KWTVChannelThumbnails>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWTournamentManager>(deps.hub(), deps.current<KWRegionDomains>(),
                                                    deps.port<KWTVChannelThumbnails>());
      });
}

void KWTournamentsFeature::install(const KWFeatureContext& context) {
  context.ports.provide<KWTournamentScreenServices>(std::make_shared<KWTournamentScreenBinding>(context.hub));
  // A match's comment thread is a kind of commentable object of its own.
  KWCommentObjectKinds::of(context.ports)->add(kKWTournamentMatchCommentKind);
  // Its theme area, in every app theme and the script runtime's export: of
  // the theme its hub's screens are drawn with (the app's, or the hub's own).
  kwThemesOf(KWScreenContext::of(context.hub))
      ->addModule(std::make_shared<KWThemeModuleMakerOf<KWThemeTournament>>());
  // Links to a match ("type" "tournament_match") open its route.
  KWDeeplinkTypes::of(context.ports)->add(std::make_shared<KWTournamentMatchDeeplinkType>());
  context.hostedViews.add(
      KWRCTTournamentWrapperView::kNativeViewName, [hub = context.hub] { return makeTournamentView(hub); },
      KWRCTHostedViews::opts<KWRCTTournamentWrapperView>(tournamentFields(),
                                                         &KWRCTTournamentWrapperView::setOpts));
  context.hostedViews.add(
      KWRCTLiveMatchView::kNativeViewName,
      [hub = context.hub]() -> std::shared_ptr<platform::ui::View> {
        return KWRCTLiveMatchView::create(KWScreenContext::of(hub));
      },
      setLiveMatchProperty);
  // The team screen of a team row or a match header's team.
  context.routes.addScreen(kKWTournamentTeamRoute,
                           [hub = context.hub](const KWTournamentTeamParams& params)
                               -> std::shared_ptr<platform::ui::ViewController> {
                             // A team not known yet (a header tapped before the
                             // match details came) has no page: nothing is pushed.
                             if (params.teamID == 0) return nullptr;
                             return KWTournamentTeamInfoViewController::initWithGameID(
                                 params.gameID, params.teamID, KWScreenContext::of(hub));
                           });
  // The tournament screen of a schedule's tournament row.
  context.routes.addScreen(kKWTournamentDetailRoute,
                           [hub = context.hub](const KWTournamentDetailParams& params)
                               -> std::shared_ptr<platform::ui::ViewController> {
                             return KWTournamentDetailViewController::initWithTournamentID(
                                 params.tournamentID, params.gameID, KWScreenContext::of(hub));
                           });
  // The match screen the stacks push for a schedule row or a deep link.
  context.routes.addScreen(
      kKWTournamentMatchRoute,
      [hub = context.hub](
          const KWTournamentMatchParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto opts = params.matchInfo && params.matchInfo->matchID == params.matchID
                        ? KWTournamentMatchOpts(params.gameID, params.tournamentID, *params.matchInfo)
                        : KWTournamentMatchOpts(params.gameID, params.tournamentID, params.matchID);
        return KWTournamentMatchViewController::initWithMatchOpts(std::move(opts), KWScreenContext::of(hub));
      },
      {.fromJSON = KWJSONFields<KWTournamentMatchParams>()
                       .field("matchID", &KWTournamentMatchParams::matchID, KWJSONField::Required)
                       .field("tournamentID", &KWTournamentMatchParams::tournamentID)
                       .field("gameID", &KWTournamentMatchParams::gameID)});
}

}  // namespace tolvan
