#pragma once
// The game rows' games of the chat screens' tests: each call goes to the
// test's on* block; without one there is no game, no rank, and a tap opens
// nothing.

#include <functional>
#include <optional>

#include "chat/screens/KWGameShareServices.h"

namespace tolvan::testing {

class KWTestGameShareServices : public KWGameShareServices {
 public:
  std::optional<KWGameShareGame> gameObjectForGameID(uint32_t gameID) const override {
    return onGameObjectForGameID ? onGameObjectForGameID(gameID) : std::nullopt;
  }
  void redirectWithAppMessage(const KWAppInfo& appMessage) const override {
    if (onRedirectWithAppMessage) onRedirectWithAppMessage(appMessage);
  }
  void navigateToGameID(uint32_t gameID) const override {
    if (onNavigateToGameID) onNavigateToGameID(gameID);
  }
  bool hasRanksInListedGame(uint32_t gameID) const override {
    return onHasRanksInListedGame && onHasRanksInListedGame(gameID);
  }

  std::function<std::optional<KWGameShareGame>(uint32_t)> onGameObjectForGameID;
  std::function<void(const KWAppInfo&)> onRedirectWithAppMessage;
  std::function<void(uint32_t)> onNavigateToGameID;
  std::function<bool(uint32_t)> onHasRanksInListedGame;
};

}  // namespace tolvan::testing
