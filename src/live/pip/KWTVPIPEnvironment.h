#pragma once
// What the picture-in-picture window and its providers need of the app
// beyond the live manager: the session's live manager, the user's in-memory
// acceptance of cellular playback, where alerts are presented from, the
// status-bar requests, the viewing-record log and notched-screen detection.
// A port of the hub (hub/KWPorts.h) that the live module implements
// (live/module/KWPIPEnvironmentBinding): the portal stack hands its hub's to
// the window it opens (KWTVPIPRootController), and a provider with a live
// manager reads its manager's hub's (kwHubProvider). A window made without
// one stops a debug build.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWAnalyticsModel;
class KWTVManager;

class KWTVPIPEnvironment {
 public:
  virtual ~KWTVPIPEnvironment() = default;
  virtual std::shared_ptr<KWTVManager> liveManager() const = 0;
  virtual bool userAccept3GAlert() const = 0;
  virtual void setUserAccept3GAlert() const = 0;
  virtual platform::ui::ViewController* frontMostPresentedViewController() const = 0;
  // 0 no request, 1 hide, 2 show.
  virtual void notifyPIPVideoNeedsStatusBarHide(int64_t preference) const = 0;
  virtual void notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t> style) const = 0;
  // The viewing record the provider gives at dismissal.
  virtual void logModel(const KWAnalyticsModel& record) const = 0;
  // The game the portal runs, named by a tournament viewing record.
  virtual std::optional<uint32_t> portalGameID() const = 0;
  virtual bool hasNotch() const = 0;
  // Whether the UI manager counts a screen in its current stack.
  virtual bool isViewControllerInStack(const platform::ui::ViewController& viewController) const = 0;
};

}  // namespace tolvan
