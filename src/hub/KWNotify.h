#pragma once
// The process-wide bus of app-wide notifications. Listeners implement
// KWNotifyListener (empty defaults) and join with addDelegate on the main
// scheduler. The senders below deliver each notification the way the app
// relies on: synchronous ones reach every listener before they return,
// asynchronous ones run on each listener's queue later.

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
  // The one bus, created on first use.
  static KWNotify& sharedInstance();

  // Application.
  void notifyWillResignActive();  // sync
  void notifyDidEnterBackground();
  void notifyDidBecomeActive();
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
