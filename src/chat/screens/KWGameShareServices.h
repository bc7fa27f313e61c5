#pragma once
// What the game share rows need of the games subsystem: a game's name and
// icon by id, opening a shared game with its share, the rank check and the
// portal switch to a game: a port the sharing feature implements
// (sharing/module/KWGameShareBinding), which the game rows read from their
// list's context. A hub without the sharing feature has none: its cards
// name no game and their taps open nothing (kwListGames,
// chat/screens/KWMessageListReads.h).

#include <cstdint>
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

class KWGameShareServices {
 public:
  virtual ~KWGameShareServices() = default;
  virtual std::optional<KWGameShareGame> gameObjectForGameID(uint32_t gameID) const = 0;
  virtual void redirectWithAppMessage(const KWAppInfo& appMessage) const = 0;
  virtual void navigateToGameID(uint32_t gameID) const = 0;
  // The game is in the game list and the user has ranks in it.
  virtual bool hasRanksInListedGame(uint32_t gameID) const = 0;
};

}  // namespace tolvan
