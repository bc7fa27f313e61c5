#pragma once
// The chat's game rows as the game manager names them: its names, ranks,
// call back and the portal switch, on a hub held weakly (no game and no
// switch once it is gone). The sharing feature provides it as the port the
// chat screens declare (KWGameShareServices); the message list's services
// carry it.

#include <memory>

#include "chat/screens/KWGameShareServices.h"

namespace tolvan {

class KWClientStream;

class KWGameShareBinding : public KWGameShareServices {
 public:
  explicit KWGameShareBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::optional<KWGameShareGame> gameObjectForGameID(uint32_t gameID) const override;
  void redirectWithAppMessage(const KWAppInfo& appMessage) const override;
  void navigateToGameID(uint32_t gameID) const override;
  bool hasRanksInListedGame(uint32_t gameID) const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
