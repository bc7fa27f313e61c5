#pragma once
// What the picture-in-picture window and its providers need of the app
// beyond the live manager: the user's in-memory acceptance of cellular
// playback, where alerts are presented from, the status-bar requests, the
// viewing-record log and notched-screen detection. A port of the hub
// (hub/KWPorts.h) that the assembly provides: the portal stack hands its
// hub's to the window it opens (KWTVPIPRootController), and a provider with a
// live manager reads its manager's hub's. Unset entries do nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Forward.h"

namespace tolvan {

class KWAnalyticsModel;
class KWTVManager;

struct KWTVPIPEnvironment {
  std::function<std::shared_ptr<KWTVManager>()> liveManager;
  std::function<bool()> userAccept3GAlert;
  std::function<void()> setUserAccept3GAlert;
  std::function<platform::ui::ViewController*()> frontMostPresentedViewController;
  // 0 no request, 1 hide, 2 show.
  std::function<void(int64_t)> notifyPIPVideoNeedsStatusBarHide;
  std::function<void(std::optional<int64_t>)> notifyPIPVideoNeedsStatusBarStyle;
  // The viewing record the provider gives at dismissal.
  std::function<void(const KWAnalyticsModel&)> logModel;
  // The game the portal runs, named by a tournament viewing record.
  std::function<std::optional<uint32_t>()> portalGameID;
  std::function<bool()> hasNotch;
  // Whether the UI manager counts a screen in its current stack (unset: yes).
  std::function<bool(const platform::ui::ViewController&)> isViewControllerInStack;
};

}  // namespace tolvan
