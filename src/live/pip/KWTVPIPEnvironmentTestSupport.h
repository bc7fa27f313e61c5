#pragma once
// The picture-in-picture window's environment of the tests: each call goes
// to the test's on* block; without one there is no live manager, no
// accepted mobile data, no front-most screen, no game and no notch, a screen
// counts as in the stack, and a notification or record reaches nobody.

#include <functional>
#include <memory>
#include <optional>

#include "live/pip/KWTVPIPEnvironment.h"

namespace tolvan::testing {

class KWTVTestPIPEnvironment : public KWTVPIPEnvironment {
 public:
  std::shared_ptr<KWTVManager> liveManager() const override {
    return onLiveManager ? onLiveManager() : nullptr;
  }
  bool userAccept3GAlert() const override { return onUserAccept3GAlert && onUserAccept3GAlert(); }
  void setUserAccept3GAlert() const override {
    if (onSetUserAccept3GAlert) onSetUserAccept3GAlert();
  }
  platform::ui::ViewController* frontMostPresentedViewController() const override {
    return onFrontMostPresentedViewController ? onFrontMostPresentedViewController() : nullptr;
  }
  void notifyPIPVideoNeedsStatusBarHide(int64_t preference) const override {
    if (onNotifyPIPVideoNeedsStatusBarHide) onNotifyPIPVideoNeedsStatusBarHide(preference);
  }
  void notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t> style) const override {
    if (onNotifyPIPVideoNeedsStatusBarStyle) onNotifyPIPVideoNeedsStatusBarStyle(style);
  }
  void logModel(const KWAnalyticsModel& record) const override {
    if (onLogModel) onLogModel(record);
  }
  std::optional<uint32_t> portalGameID() const override {
    return onPortalGameID ? onPortalGameID() : std::nullopt;
  }
  bool hasNotch() const override { return onHasNotch && onHasNotch(); }
  bool isViewControllerInStack(const platform::ui::ViewController& viewController) const override {
    return !onIsViewControllerInStack || onIsViewControllerInStack(viewController);
  }

  std::function<std::shared_ptr<KWTVManager>()> onLiveManager;
  std::function<bool()> onUserAccept3GAlert;
  std::function<void()> onSetUserAccept3GAlert;
  std::function<platform::ui::ViewController*()> onFrontMostPresentedViewController;
  std::function<void(int64_t)> onNotifyPIPVideoNeedsStatusBarHide;
  std::function<void(std::optional<int64_t>)> onNotifyPIPVideoNeedsStatusBarStyle;
  std::function<void(const KWAnalyticsModel&)> onLogModel;
  std::function<std::optional<uint32_t>()> onPortalGameID;
  std::function<bool()> onHasNotch;
  std::function<bool(const platform::ui::ViewController&)> onIsViewControllerInStack;
};

}  // namespace tolvan::testing
