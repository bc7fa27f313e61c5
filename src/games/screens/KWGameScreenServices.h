#pragma once
// What the game select screen and the choose-game popover ask of the root UI
// and the other features: a port of the hub (hub/KWPorts.h) that the games'
// feature module implements over the UI manager; tests provide their own.

#include <cstdint>
#include <optional>

namespace tolvan {

class KWGameScreenServices {
 public:
  virtual ~KWGameScreenServices() = default;
  // Rebuilds the root UI stack (after the landing game was chosen).
  virtual void resetRootViewController() = 0;
  // The portal switches to the game.
  virtual void navigateToGameID(uint32_t gameID) = 0;
  // The game of the current UI stack when it is the portal stack.
  virtual std::optional<uint32_t> portalGameID() = 0;
};

}  // namespace tolvan
