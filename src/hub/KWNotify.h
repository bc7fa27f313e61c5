#pragma once
// The hub's bus of session notifications: each hub owns one
// (KWClientStream::notify()), so two hubs in one process never hear each
// other's logout, region, game-list or red-dot changes. Listeners implement
// KWNotifyListener (empty defaults) and join with addDelegate on the main
// scheduler. The senders below deliver each notification the way the app
// relies on: synchronous ones reach every listener before they return,
// asynchronous ones run on each listener's queue later. The application's
// own states (active, background) are the platform application's
// notifications, one per process.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWNotifyEvents.h"
#include "hub/MulticastDelegate.h"

namespace tolvan {

class KWNotify : public MulticastDelegate<KWNotifyListener> {
 public:
  // Session and screens.
  void notifyDidReInitSessionManagers();
  void notifyDidUpdateRedDotStore();
  void notifyViewControllerDidLoad(
      const std::shared_ptr<platform::ui::ViewController>& viewController);  // sync
  void notifyViewControllerDidAppear(const std::shared_ptr<platform::ui::ViewController>& viewController);
  void notifyDidResetRootViewController();  // sync
  void notifyPIPVideoNeedsStatusBarHide(uint32_t preference);
  void notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t> style);
  // Game.
  void notifyDidUpdateGameObjectWithGameIDArr(const std::vector<uint32_t>& gameIDs);
  void notifyDidUpdateGameIDArr();
  void notifyDidUpdateUserRankForGameID(uint32_t gameID);
  // Internal settings.
  void notifyDidChangeRegionTo(const std::string& region);
  void notifyRefreshRegionLock();
  void notifyRefreshGameListDev();
  // User.
  void notifyDidLogout();  // sync
};

}  // namespace tolvan
