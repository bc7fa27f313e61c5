#pragma once
// What the game rank and source buttons ask of the games and the portal:
// whether the user has ranks in a game of the game list, the portal's switch
// to a game, and the call back into the game app with a shared message. The
// owner of the buttons hands them over; unset entries answer "no" or do
// nothing.

#include <cstdint>
#include <functional>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

struct KWGameButtonServices {
  // The game manager's isGameInList and a non-empty userGameRankArrForGameID.
  std::function<bool(uint32_t gameID)> hasRanksInListedGame;
  std::function<void(uint32_t gameID)> navigateToGameID;
  std::function<void(const KWAppInfo& appMessage)> redirectWithAppMessage;
};

}  // namespace tolvan
