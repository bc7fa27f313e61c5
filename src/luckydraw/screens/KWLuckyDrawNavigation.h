#pragma once
// Which lucky-draw screen a navigation opens (the feature's route, for
// users only): game 0, every game of
// the region on the native screen; a game with a portal configuration, the
// themed screen in its colours; any other game, the native screen limited
// to it. The UI manager has already offered a guest the login instead, and
// sends once, when the screen first shows (the themed screen too).

#include <cstdint>
#include <memory>
#include <optional>

#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWRoute.h"
#include "hub/KWScreenContext.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

// The lucky draw's route (shell/KWRoutes.h), which the luckydraw module
// registers; others open it by its path, "luckydraw" ({"gameID": whole
// number, 0 or absent for every game}).
struct KWLuckyDrawParams {
  uint32_t gameID = 0;
};
inline constexpr KWRoute<KWLuckyDrawParams> kKWLuckyDrawRoute{"luckydraw"};

class KWLuckyDrawNavigation {
 public:
  KWLuckyDrawNavigation() = delete;
  // `configs`: the games' portal configurations (none: no game has one).
  static std::shared_ptr<platform::ui::ViewController> screenForGameID(
      const KWScreenContext& context, uint32_t gameID, const KWGamePortalConfigs* configs = nullptr);
};

}  // namespace tolvan
