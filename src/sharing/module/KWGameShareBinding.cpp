#include "sharing/module/KWGameShareBinding.h"

#include <nlohmann/json.hpp>

#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

// The chat's game rows name the games the game manager has.
std::optional<KWGameShareGame> KWGameShareBinding::gameObjectForGameID(uint32_t id) const {
  auto h = hub_.lock();
  auto game =
      h && h->manager<KWGameManager>() ? h->manager<KWGameManager>()->gameObjectForGameID(id) : nullptr;
  if (!game) return std::nullopt;
  return KWGameShareGame{game->gameID, game->name, game->iconURL ? game->iconURL->absoluteString() : "", {}};
}

// The share's source button calls the game back; the rank button shows for
// ranks in a listed game and switches the portal to it.
void KWGameShareBinding::redirectWithAppMessage(const KWAppInfo& message) const {
  auto h = hub_.lock();
  auto manager = h ? h->manager<KWGameManager>() : nullptr;
  if (!manager || !message.appID) return;
  auto text = [](const std::string& value) {
    return value.empty() ? std::nullopt : std::optional<std::string>(value);
  };
  manager->redirectWithAppMessage(*message.appID, text(message.openID), text(message.mediaTag),
                                  text(message.data));
}

bool KWGameShareBinding::hasRanksInListedGame(uint32_t id) const {
  auto h = hub_.lock();
  auto manager = h ? h->manager<KWGameManager>() : nullptr;
  if (!manager || !manager->isGameInList(id)) return false;
  auto ranks = manager->userGameRankArrForGameID(id);
  return ranks && !ranks->empty();
}

void KWGameShareBinding::navigateToGameID(uint32_t id) const {
  auto h = hub_.lock();
  auto ui = h ? h->manager<KWUIManager>() : nullptr;
  if (ui) ui->navigateToGameID(id).subscribe(ui->sessionLifetime(), [](const rx::Unit&) {});
}

}  // namespace tolvan
