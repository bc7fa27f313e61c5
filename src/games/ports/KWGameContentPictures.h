#pragma once
// The pictures a game's content info names for the screens of other
// features (the match screen shows the game's network-error picture when
// its details could not be loaded). The session's content-info manager
// provides it.

#include <cstdint>
#include <optional>

#include "platform/foundation/URL.h"

namespace tolvan {

class KWGameContentPictures {
 public:
  virtual ~KWGameContentPictures() = default;
  // The game's "netErrorImage", none without content info for the game.
  virtual std::optional<platform::URL> netErrorImageForGameID(uint32_t gameID) = 0;
};

}  // namespace tolvan
