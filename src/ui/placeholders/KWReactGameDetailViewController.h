#pragma once
// Stand-in of the games' portal page (rendered by the script UI host) until
// those subsystems build it: it knows its game and follows game changes. Its
// top is the themed bar with the game's title and the chat button (with its
// red dot), the portal's way to the chats.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "deeplink/KWDeeplinkRequest.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWThemedNavigationBar;

class KWReactGameDetailViewController : public KWPlaceholderViewController {
 public:
  static constexpr const char* kModuleName = "GameDetail";

  explicit KWReactGameDetailViewController(uint32_t gameID);
  ~KWReactGameDetailViewController() override;

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;

  uint32_t gameID() const { return gameID_; }
  std::string moduleName() const { return kModuleName; }
  void resetWithGameID(uint32_t gameID);
  void resetWithDeeplink(const KWDeeplinkGameDetailRequest& request) {
    resetWithGameID(request.gameID);
    lastDeeplink_ = request;
  }
  // The last deep link the page opened, if any.
  const std::optional<KWDeeplinkGameDetailRequest>& lastDeeplink() const { return lastDeeplink_; }
  // The page's bar, once its view has loaded.
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return navBar_; }

 private:
  uint32_t gameID_;
  std::optional<KWDeeplinkGameDetailRequest> lastDeeplink_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
};

}  // namespace tolvan
