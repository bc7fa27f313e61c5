#pragma once
// What the game share rows need of the games subsystem: a game's name and
// icon by id, opening a shared game with its share, the rank check and the
// portal switch to a game. Part of the message list's services
// (KWMessageListServices::gameShare, the hub's); unset, a card names no game
// and its taps open nothing.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

struct KWGameShareGame {
  uint32_t gameID = 0;
  std::string name;
  std::string iconURL;
  std::optional<std::string> rankText;
  bool operator==(const KWGameShareGame&) const = default;
};

struct KWGameShareServices {
  std::function<std::optional<KWGameShareGame>(uint32_t gameID)> gameObjectForGameID;
  std::function<void(const KWAppInfo& appMessage)> redirectWithAppMessage;
  std::function<void(uint32_t gameID)> navigateToGameID;
  // The game is in the game list and the user has ranks in it.
  std::function<bool(uint32_t gameID)> hasRanksInListedGame;
};

}  // namespace tolvan
