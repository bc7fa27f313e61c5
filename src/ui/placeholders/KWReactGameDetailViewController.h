#pragma once
// Stand-in of the games' portal page (rendered by the script UI host) until
// those subsystems build it: it knows its game and follows game changes. Its
// top is the themed bar with the game's title and the chat button (with its
// red dot), the portal's way to the chats.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Disposable.h"
#include "ui/placeholders/KWDeeplinkGameDetailRequest.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWThemedNavigationBar;
}  // namespace tolvan
namespace platform::ui {
class Button;
}  // namespace platform::ui
namespace tolvan {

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
  // The page's live entry (the script page's live tile): a button titled
  // "ky_live_entry" under the page's name, shown while an action is set.
  static constexpr const char* kLiveEntryID = "KWReactGameDetail.live";
  void setLiveEntryAction(std::function<void()> action);

 private:
  uint32_t gameID_;
  std::optional<KWDeeplinkGameDetailRequest> lastDeeplink_;
  std::shared_ptr<KWThemedNavigationBar> navBar_;
  std::shared_ptr<platform::ui::Button> liveEntry_;
  std::function<void()> liveEntryAction_;
  platform::Subscription liveEntryTap_;
};

}  // namespace tolvan
