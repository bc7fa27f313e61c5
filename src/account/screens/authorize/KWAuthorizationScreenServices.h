#pragma once
// The port through which the authorisation screen (and the Facebook
// screens' grant conflict) reach the game catalogue, asked of the screen's
// hub. No feature provides it yet, and the screens ask whether one does: no
// provider or unset entries know no game (the screen shows an empty name).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rx/Signal.h"

namespace tolvan {

struct KWAuthorizationGame {
  std::uint32_t gameID = 0;
  std::string name;
  std::string iconURL;
  bool operator==(const KWAuthorizationGame&) const = default;
};

struct KWAuthorizationScreenServices {
  // The catalogue's record now, if it holds the game.
  std::function<std::optional<KWAuthorizationGame>(std::uint32_t gameID)> gameObjectForGameID;
  // The record refreshed (at most every 300 s): one value, or an error.
  std::function<rx::Signal<std::optional<KWAuthorizationGame>>(std::uint32_t gameID)> updatedGameObject;
};

}  // namespace tolvan
