/*
 * Picks the themed controller only when a non-zero game has a portal configuration; otherwise it
 * falls through to the native one.
 */
#include "luckydraw/screens/KWLuckyDrawNavigation.h"

#include "luckydraw/screens/KWLuckyDrawView.h"
#include "luckydraw/screens/KWLuckyDrawViewController.h"
#include "luckydraw/screens/KWThemedLuckyDrawViewController.h"

namespace tolvan {

std::shared_ptr<platform::ui::ViewController> KWLuckyDrawNavigation::screenForGameID(
    const KWScreenContext& context, uint32_t gameID, const KWGamePortalConfigs* configs) {
  if (gameID != 0 && configs) {
    if (auto config = configs->gameConfigForGameID(gameID))
      return KWViewController::make<KWThemedLuckyDrawViewController>(context,
                                                                     KWGameConfigAndID{*config, gameID});
  }
  auto screen = KWViewController::make<KWLuckyDrawViewController>(context);
  // Game 0 skips this, so the view keeps following the default game and its selector stays usable.
  if (gameID != 0) screen->luckyDrawView()->setUpExclusivelyForGameID(gameID);
  return screen;
}

}  // namespace tolvan
