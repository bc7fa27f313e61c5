#pragma once
// The notifications of a hub's KWNotify, by kind. All optional: the defaults
// do nothing. Delivery is asynchronous except notifyViewControllerDidLoad,
// notifyDidResetRootViewController and notifyDidLogout (synchronous);
// notifyWillSwitchServer is never sent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ViewController;
}

namespace tolvan {

class KWNotifyEventApplication {
 public:
  virtual ~KWNotifyEventApplication() = default;
  virtual void notifyDidReInitSessionManagers() {}
  virtual void notifyDidUpdateRedDotStore() {}
  // A base screen of the hub's window has loaded (its UI manager keeps the
  // screen) or appeared.
  virtual void notifyViewControllerDidLoad(const std::shared_ptr<platform::ui::ViewController>&) {}
  virtual void notifyViewControllerDidAppear(const std::shared_ptr<platform::ui::ViewController>&) {}
  virtual void notifyDidResetRootViewController() {}
  // 0 no preference, 1 hide, 2 show.
  virtual void notifyPIPVideoNeedsStatusBarHide(uint32_t) {}
  virtual void notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t>) {}
};

class KWNotifyEventGame {
 public:
  virtual ~KWNotifyEventGame() = default;
  virtual void notifyDidUpdateGameObjectWithGameIDArr(const std::vector<uint32_t>&) {}
  virtual void notifyDidUpdateGameIDArr() {}
  virtual void notifyDidUpdateUserRankForGameID(uint32_t) {}
};

class KWNotifyEventInternalSettings {
 public:
  virtual ~KWNotifyEventInternalSettings() = default;
  virtual void notifyDidChangeRegionTo(const std::string&) {}
  virtual void notifyRefreshRegionLock() {}
  virtual void notifyRefreshGameListDev() {}
};

class KWNotifyEventNetwork {
 public:
  virtual ~KWNotifyEventNetwork() = default;
  virtual void notifyWillSwitchServer() {}
};

class KWNotifyEventUser {
 public:
  virtual ~KWNotifyEventUser() = default;
  virtual void notifyDidLogout() {}
};

// What a listener of KWNotify implements: any of the five kinds.
class KWNotifyListener : public KWNotifyEventApplication,
                         public KWNotifyEventGame,
                         public KWNotifyEventInternalSettings,
                         public KWNotifyEventNetwork,
                         public KWNotifyEventUser {};

}  // namespace tolvan
