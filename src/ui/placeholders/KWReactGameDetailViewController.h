#pragma once
// Stand-in of the games' portal page (rendered by the script UI host) until
// those subsystems build it: it knows its game and follows game changes.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/placeholders/KWDeeplinkGameDetailRequest.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWReactGameDetailViewController : public KWPlaceholderViewController {
 public:
  static constexpr const char* kModuleName = "GameDetail";

  explicit KWReactGameDetailViewController(uint32_t gameID)
      : KWPlaceholderViewController("KWReactGameDetailViewController", "Game " + std::to_string(gameID)),
        gameID_(gameID) {}

  uint32_t gameID() const { return gameID_; }
  std::string moduleName() const { return kModuleName; }
  void resetWithGameID(uint32_t gameID) {
    gameID_ = gameID;
    setTitle("Game " + std::to_string(gameID));
  }
  void resetWithDeeplink(const KWDeeplinkGameDetailRequest& request) {
    resetWithGameID(request.gameID);
    lastDeeplink_ = request;
  }
  // The last deep link the page opened, if any.
  const std::optional<KWDeeplinkGameDetailRequest>& lastDeeplink() const { return lastDeeplink_; }

 private:
  uint32_t gameID_;
  std::optional<KWDeeplinkGameDetailRequest> lastDeeplink_;
};

}  // namespace tolvan
