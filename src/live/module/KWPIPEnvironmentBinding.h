#pragma once
// What the picture-in-picture window reaches in the rest of the app (the
// port KWTVPIPEnvironment, declared by live/pip) on a hub, held weakly: the
// session's live manager, the user's accepted mobile-data alert, the UI
// manager's front-most screen and stack, the status-bar notifications and
// the analytics service, which gets the window's viewing record. The
// desktop's screens have no notch. Once the hub is gone it answers no and
// none, and tells nobody.

#include <memory>

#include "live/pip/KWTVPIPEnvironment.h"

namespace tolvan {

class KWClientStream;

class KWPIPEnvironmentBinding : public KWTVPIPEnvironment {
 public:
  explicit KWPIPEnvironmentBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::shared_ptr<KWTVManager> liveManager() const override;
  bool userAccept3GAlert() const override;
  void setUserAccept3GAlert() const override;
  platform::ui::ViewController* frontMostPresentedViewController() const override;
  void notifyPIPVideoNeedsStatusBarHide(int64_t preference) const override;
  void notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t> style) const override;
  void logModel(const KWAnalyticsModel& record) const override;
  std::optional<uint32_t> portalGameID() const override;
  bool hasNotch() const override { return false; }
  bool isViewControllerInStack(const platform::ui::ViewController& viewController) const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
