#pragma once
// What the root UI manager and the portal read of the landing game and the
// game catalogue. The landing manager and the game managers answer these
// once they exist; the assembly installs the answers (KWUIManager::
// setGameCatalog). Unset entries answer as an empty catalogue: no landing
// game, no games, no content without login.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Forward.h"

namespace tolvan {

class RZElementsDatasource;

struct KWUIGameCatalog {
  // The landing manager's in-memory landing game: dropped before every
  // choice of a root, so that it is read again for the current region.
  std::function<void()> clearLandingGame;
  std::function<std::optional<uint32_t>()> landingGameID;
  // The games with a portal (portal type 0), and the catalogue's first game.
  std::function<std::size_t()> portalGameCount;
  std::function<std::optional<uint32_t>()> firstGameID;
  // The game-content manager's answers.
  std::function<bool()> hasGameContentWithoutLogin;
  std::function<bool(uint32_t)> hasGameContentWithoutLoginForGame;
  std::function<bool(uint32_t)> hasDetailConfigURLForGameID;
  // The portal type of a known game (0: the game has a portal); none for a
  // game the catalogue does not know.
  std::function<std::optional<int>(uint32_t)> portalTypeForGameID;
  // The rows of the choose-game popover, presented from `presenter`.
  std::function<std::shared_ptr<RZElementsDatasource>(platform::ui::ViewController& presenter)>
      chooseGameDatasource;
};

}  // namespace tolvan
