#pragma once
// What the authorisation screen asks of the game catalogue, installed by
// the app's assembly. Unset entries know no game: the screen shows an
// empty name.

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

  static const KWAuthorizationScreenServices& current();
  static void install(KWAuthorizationScreenServices services);
};

}  // namespace tolvan
