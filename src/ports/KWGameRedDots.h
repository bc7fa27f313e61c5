#pragma once
// The red dots of the games' news (a game's comment notices), as the
// choose-game list shows them beside each game. The session's red-dot
// manager (notifications/KWRedDotManager) implements it and its module
// provides it; a list made without it shows no dots.

#include <cstdint>
#include <string>

#include "rx/Signal.h"

namespace tolvan {

class KWGameRedDots {
 public:
  virtual ~KWGameRedDots() = default;
  // The game's dot is up: it has news the user has not seen.
  virtual bool shouldShowGameRedDot(uint32_t gameID) = 0;
  // The id of each change to any game's dot; completes when the session ends.
  virtual rx::Signal<std::string> didUpdateGameRedDots() const = 0;
};

}  // namespace tolvan
