#pragma once
// A game's portal configuration as every feature reads it: the forums' tabs
// and the Me tab's forum bar (which forum the game's portal shows), the
// comment notifications (whether the game has a forum tab of its own) and
// the lucky draw (the game's themed wheel). The script UI host keeps them
// (what the portal script reported, else its stored copy, else the file
// shipped for the game) and provides this; no feature reads a copy of its
// own, so all of them show the same forum and colours for one game.

#include <cstdint>
#include <optional>

#include "games/KWGameConfig.h"

namespace tolvan {

class KWGamePortalConfigs {
 public:
  virtual ~KWGamePortalConfigs() = default;
  // None for a game without a portal configuration.
  virtual std::optional<KWGameConfig> gameConfigForGameID(uint32_t gameID) const = 0;
};

}  // namespace tolvan
