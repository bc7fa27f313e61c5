#pragma once
// What the host of a bridged page offers the dispatcher: the web page screen,
// the hidden preloading host and the web view of script screens implement
// it. Every operation is optional: `jsBridgeOperations()` names those the
// host has, and the dispatcher asks before it calls one. The reply of an
// action that needs an operation the host lacks is "error_unknown".

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace tolvan {

struct KWJSBridgeStartTracking;
struct KWJSBridgeStopTracking;

// The page's provider as the bridge sees it (the web view provider offers it).
class KWJSBridgeWebViewProvider {
 public:
  virtual ~KWJSBridgeWebViewProvider() = default;
  virtual void startTracking(const KWJSBridgeStartTracking& request) = 0;
  virtual void stopTracking(const KWJSBridgeStopTracking& request) = 0;
  // Calls the page's handler with `data`; `reply` gets the page's answer once.
  virtual void callHandler(const std::string& handler, const nlohmann::json& data,
                           std::function<void(const nlohmann::json&)> reply) = 0;
  // The view the page is drawn in (rectangles of the page are in its coordinates).
  virtual platform::ui::View* jsBridgeView() = 0;
};

enum KWJSBridgeHostOperation : uint32_t {
  KWJSBridgeHostScrollViewForScreenshot = 1u << 0,
  KWJSBridgeHostSetNavigationState = 1u << 1,
  KWJSBridgeHostShowCommentsEntryBar = 1u << 2,
  KWJSBridgeHostHideCommentsEntryBar = 1u << 3,
  KWJSBridgeHostShowAuthorOnlyButton = 1u << 4,
  KWJSBridgeHostDidSendEndLoading = 1u << 5,
  KWJSBridgeHostWebViewProvider = 1u << 6,
  KWJSBridgeHostPullToRefresh = 1u << 7,
  KWJSBridgeHostShowCommentsEntryBarAndList = 1u << 8,
};

class KWJSBridgeViewController {
 public:
  virtual ~KWJSBridgeViewController() = default;

  // The operations below that this host offers (KWJSBridgeHostOperation bits).
  virtual uint32_t jsBridgeOperations() const { return 0; }
  // The screen the host is, for its loading message and the close request;
  // null when the host is no screen.
  virtual platform::ui::ViewController* jsBridgeViewController() { return nullptr; }
  // Whether a person sees the host's page. A page nobody sees (the hidden
  // preloader's) may only say it has loaded: whatever else it asks (screens,
  // the login, pickers, shares, links, messages) would happen behind the
  // person's back, and the dispatcher refuses it.
  virtual bool jsBridgeIsShown() const { return true; }

  virtual platform::ui::ScrollView* scrollViewForScreenshot() { return nullptr; }
  virtual void setWebViewNavigationStateWithTitle(const std::optional<std::string>& title, bool isHome) {}
  virtual void showCommentsEntryBarWithThreadID(const std::optional<std::string>& threadID,
                                                const std::optional<platform::URL>& shareURL,
                                                std::optional<uint64_t> forumID) {}
  virtual void hideCommentsEntryBar() {}
  // The comments bar with the list of the thread's comments open.
  virtual void showCommentsEntryBarAndListWithThreadID(const std::optional<std::string>& threadID,
                                                       const std::optional<platform::URL>& shareURL,
                                                       std::optional<uint64_t> forumID) {}
  virtual void showAuthorOnlyButton(bool show, std::optional<double> webState) {}
  virtual void jsBridgeDidSendEndLoadingForURL(const std::optional<platform::URL>& url) {}
  virtual std::shared_ptr<KWJSBridgeWebViewProvider> jsBridgeWebViewProvider() { return nullptr; }
  virtual bool enablePullToRefreshForBridge() const { return false; }
  virtual void setEnablePullToRefreshForBridge(bool enable) {}
};

// The one required operation of a closable page: close the screen given (or none).
class KWClosableViewControllerDelegate {
 public:
  virtual ~KWClosableViewControllerDelegate() = default;
  virtual void closableVCDidTapClose(platform::ui::ViewController* viewController) = 0;
};

}  // namespace tolvan
