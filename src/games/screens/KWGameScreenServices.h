#pragma once
// What the game select screen and the choose-game popover ask of the root UI
// and the other features: a port of the hub (hub/KWHubPort.h) that the
// games' feature module provides; tests provide their own. Unset entries do
// nothing or answer nothing.

#include <cstdint>
#include <functional>
#include <optional>

namespace tolvan {

struct KWGameScreenServices {
  // Rebuilds the root UI stack (after the landing game was chosen).
  std::function<void()> resetRootViewController;
  // The portal switches to the game.
  std::function<void(uint32_t gameID)> navigateToGameID;
  // The game of the current UI stack when it is the portal stack.
  std::function<std::optional<uint32_t>()> portalGameID;
};

}  // namespace tolvan
