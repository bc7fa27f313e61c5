#include "luckydraw/module/KWLuckyDrawFeature.h"

#include "deeplink/KWDeeplinkTypes.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "games/ports/KWRecentGames.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "luckydraw/KWLuckyDrawManager.h"
#include "luckydraw/KWLuckyDrawPortalLook.h"
#include "luckydraw/module/KWLuckyDrawDeeplink.h"
#include "luckydraw/module/KWLuckyDrawEntry.h"
#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "luckydraw/screens/KWLuckyDrawNavigation.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewManager.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawWrapperView.h"
#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "net/ports/KWSessionKeys.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "settings/ports/KWNotificationSettings.h"
#include "settings/ports/KWTesterSwitches.h"
#include "shell/KWRoutes.h"
#include "ui/KWScreenLooks.h"
#include "ui/ports/KWFeatureEntries.h"
#include "ui/ports/KWNavigator.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "util/JSONNumbers.h"

#include <nlohmann/json.hpp>

namespace tolvan {

void KWLuckyDrawFeature::addManagers(KWManagerRegistry& managers) {
  // The login is always there; the games and the settings may be left out of
  // the app (then no game may be drawn and the reminder is allowed). It is
  // the lucky-draw screens' source.
  managers.session<KWLuckyDrawManager>("KWLuckyDrawManager")
      .needs<KWSessionKeys>()
      .uses<KWRecentGames, KWNotificationSettings>()
      .provides<KWLuckyDrawScreenSource>()
      .make([](const KWManagerDeps& deps) {
        return KWManager::make<KWLuckyDrawManager>(deps.hub(), deps.port<KWSessionKeys>(),
                                                   deps.port<KWRecentGames>(),
                                                   deps.port<KWNotificationSettings>());
      });
}

void KWLuckyDrawFeature::install(const KWFeatureContext& context) {
  std::weak_ptr<KWClientStream> weak = context.hub;
  // Its testers' switches, its row on the Me tab and its entry in the
  // choose-game list.
  KWTesterSwitches::of(context.ports)
      ->add("LuckyDraw", {{"Lucky draw Skip check games", KWLuckyDrawManager::kSkipGameCheckKey},
                          {"Disable Lucky draw cache", KWLuckyDrawManager::kCacheOffKey}});
  // Its theme area, in every app theme and the script runtime's export: of
  // the theme its hub's screens are drawn with (the app's, or the hub's own).
  kwThemesOf(KWScreenContext::of(context.hub))
      ->addModule(std::make_shared<KWThemeModuleMakerOf<KWThemeLuckyDraw>>());
  // Its deep links ("type" "luckydraw", and the older "<scheme>://luckydraw/7").
  KWDeeplinkTypes::of(context.ports)->add(std::make_shared<KWLuckyDrawDeeplinkType>());
  auto entries = KWFeatureEntries::of(context.ports);
  entries->add(KWFeatureEntry::Place::MeTab,
               std::make_shared<KWLuckyDrawEntry>(weak, KWFeatureEntry::Place::MeTab));
  entries->add(KWFeatureEntry::Place::ChooseGame,
               std::make_shared<KWLuckyDrawEntry>(weak, KWFeatureEntry::Place::ChooseGame));

  // The lucky draw of every game ("gameID" 0 or absent) or of one game: the
  // themed screen for a game with a portal configuration (the script UI
  // host's), else the native one limited to it.
  context.routes.addScreen(
      kKWLuckyDrawRoute,
      [weak](const KWLuckyDrawParams& params) {
        auto hub = weak.lock();
        if (!hub) return std::shared_ptr<platform::ui::ViewController>();
        auto configs = hub->ports().find<KWGamePortalConfigs>();
        return KWLuckyDrawNavigation::screenForGameID(hub->screenContext(), params.gameID, configs.get());
      },
      {.access = KWRoutes::Access::User,
       .fromJSON = KWJSONFields<KWLuckyDrawParams>().field("gameID", &KWLuckyDrawParams::gameID)});
  // The component "KWLuckyDraw" of script screens; the portal page's
  // lucky-draw tab shows it for the page's game in the look of the game's
  // portal configuration, until the portal script sets its properties.
  context.hostedViews.add(
      KWRCTLuckyDrawViewManager::kModuleName,
      [weak]() -> std::shared_ptr<platform::ui::View> {
        auto hub = weak.lock();
        if (!hub) return nullptr;
        auto wrapper = KWRCTLuckyDrawViewManager::view(hub->screenContext());
        auto navigator = hub->ports().find<KWNavigator>();
        const uint32_t game = navigator ? navigator->portalGameID().value_or(0) : 0;
        KWRCTLuckyDrawViewManager::setProperty(*wrapper, "exclusiveGameID", game);
        auto configs = hub->ports().find<KWGamePortalConfigs>();
        if (auto config = configs && game ? configs->gameConfigForGameID(game) : std::nullopt) {
          const auto look = KWLuckyDrawPortalLook::of(*config);
          wrapper->luckyDrawView()->setBgImageURL(look.bgImageUrl);
          wrapper->luckyDrawView()->setFontColor(look.fontColor);
        }
        return wrapper;
      },
      [](platform::ui::View& view, const std::string& key, const nlohmann::json& value) {
        auto* wrapper = dynamic_cast<KWRCTLuckyDrawWrapperView*>(&view);
        return wrapper && KWRCTLuckyDrawViewManager::setProperty(*wrapper, key, value);
      });
}

}  // namespace tolvan
