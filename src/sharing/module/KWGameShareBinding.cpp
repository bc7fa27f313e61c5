#include "sharing/module/KWGameShareBinding.h"

#include <nlohmann/json.hpp>

#include "chat/screens/KWGameShareServices.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

KWGameShareServices makeGameShareServices(const std::weak_ptr<KWClientStream>& weak) {
  // The chat's game rows name the games the game manager has.
  KWGameShareServices games;
  games.gameObjectForGameID = [weak](uint32_t id) -> std::optional<KWGameShareGame> {
    auto h = weak.lock();
    auto game =
        h && h->manager<KWGameManager>() ? h->manager<KWGameManager>()->gameObjectForGameID(id) : nullptr;
    if (!game) return std::nullopt;
    return KWGameShareGame{
        game->gameID, game->name, game->iconURL ? game->iconURL->absoluteString() : "", {}};
  };
  // The share's source button calls the game back; the rank button shows for
  // ranks in a listed game and switches the portal to it.
  games.redirectWithAppMessage = [weak](const KWAppInfo& message) {
    auto h = weak.lock();
    auto manager = h ? h->manager<KWGameManager>() : nullptr;
    if (!manager || !message.appID) return;
    auto text = [](const std::string& value) {
      return value.empty() ? std::nullopt : std::optional<std::string>(value);
    };
    manager->redirectWithAppMessage(*message.appID, text(message.openID), text(message.mediaTag),
                                    text(message.data));
  };
  games.hasRanksInListedGame = [weak](uint32_t id) {
    auto h = weak.lock();
    auto manager = h ? h->manager<KWGameManager>() : nullptr;
    if (!manager || !manager->isGameInList(id)) return false;
    auto ranks = manager->userGameRankArrForGameID(id);
    return ranks && !ranks->empty();
  };
  games.navigateToGameID = [weak](uint32_t id) {
    auto h = weak.lock();
    auto ui = h ? h->manager<KWUIManager>() : nullptr;
    if (ui) ui->navigateToGameID(id).subscribe(ui->sessionLifetime(), [](const rx::Unit&) {});
  };
  return games;
}

}  // namespace tolvan
