#pragma once
// The one object through which an in-app page is shown: over one web engine
// (platform/webview) it installs the page-side bridge script and the
// sign-on cookie, carries the page's bridge messages to the bridge
// dispatcher and the replies back, calls named handlers in the page, decides
// which navigations stay in the page, reports navigation to its delegate and
// measures load times for analytics.
//
// Held by its host (the page screen); the host is the bridge's view
// controller and closing delegate, held weakly. Main loop only.
//
// What stays in the page: http(s) (and about:, data:, blob:) navigations the
// delegate does not refuse. The app's own deep links go to the deep-link
// manager, every other scheme is refused, a new-window request opens a new
// page screen. The bridge answers only the main frame of an https page on a
// publisher domain ("web.publisherDomains"). The sign-on key is a Secure
// cookie of the configured domain ("login.webCookieDomain") set through the
// engine's cookie store before the first load; the page's script never sees
// it.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/webview/WebEngine.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace platform::webview {
class WebContentView;
}  // namespace platform::webview
namespace platform::net {
class URLSessionTask;
struct HTTPURLResponse;
}  // namespace platform::net

namespace tolvan {

class KWClientStream;
class KWDiscoverJSBridgeManager;
class KWPreloadManager;
class KWSitesCaching;
class KWWebViewProvider;
class KWWebViewProviderLinks;

class KWWebViewProviderDelegate {
 public:
  virtual ~KWWebViewProviderDelegate() = default;
  virtual bool providerShouldBeginNavigation(KWWebViewProvider&, const std::string& /*url*/) { return true; }
  virtual void providerDidBeginNavigation(KWWebViewProvider&) {}
  virtual void providerDidEndNavigation(KWWebViewProvider&) {}
  virtual void providerDidFailNavigation(KWWebViewProvider&, const platform::Error&) {}
  virtual void providerWebViewDidTerminate(KWWebViewProvider&) {}
  virtual void providerDidChangeTitle(KWWebViewProvider&) {}
};

// What the provider works with besides its engine: the hub's bridge
// dispatcher and web caches (the pages of sites that cache their pages load
// through the app's URL loading and its page store; none: the engine loads
// every page itself), both held weakly, and where the page's links go (the
// hub's port KWWebViewProviderLinks, required: a debug build stops without).
struct KWWebViewProviderParts {
  std::weak_ptr<KWDiscoverJSBridgeManager> bridge;
  std::weak_ptr<KWSitesCaching> caching;
  std::shared_ptr<KWWebViewProviderLinks> links;
};

class KWWebViewProvider : public platform::webview::WebEngineDelegate,
                          public KWJSBridgeWebViewProvider,
                          public std::enable_shared_from_this<KWWebViewProvider> {
 public:
  static constexpr double kReadyStateInterval = 0.3;
  // Handler calls waiting for the page's answer: a page that never answers
  // would otherwise keep every reply of the screen's life. Past the bound the
  // call waiting longest is given up (its reply gets null, "no answer").
  static constexpr size_t kMaxWaitingCalls = 128;

  // `ssoKey`: the sign-on key, or none; `userAgent`: the application name
  // for the user agent, or none.
  static std::shared_ptr<KWWebViewProvider> make(std::shared_ptr<platform::webview::WebEngine> engine,
                                                 std::weak_ptr<KWJSBridgeViewController> host,
                                                 std::weak_ptr<KWClosableViewControllerDelegate> closer,
                                                 std::optional<std::string> ssoKey,
                                                 std::optional<std::string> userAgent,
                                                 KWWebViewProviderParts parts);
  // A page view's provider on `hub` (null: none): the hub's bridge manager
  // and sites caching join `parts`, and the user agent names the app as
  // the hub's picture-loading setting asks.
  static std::shared_ptr<KWWebViewProvider> makeOnHub(KWClientStream* hub,
                                                      std::shared_ptr<platform::webview::WebEngine> engine,
                                                      std::weak_ptr<KWJSBridgeViewController> host,
                                                      std::weak_ptr<KWClosableViewControllerDelegate> closer,
                                                      std::optional<std::string> ssoKey,
                                                      KWWebViewProviderParts parts);
  KWWebViewProvider(std::shared_ptr<platform::webview::WebEngine> engine,
                    std::weak_ptr<KWJSBridgeViewController> host,
                    std::weak_ptr<KWClosableViewControllerDelegate> closer, std::optional<std::string> ssoKey,
                    KWWebViewProviderParts parts);
  ~KWWebViewProvider() override;

  // The next id of a handler call: a prefix and a process-wide counter (the first ends in 1).
  static std::string callbackID();
  // Where web views keep their cookies and website data ("WebKit" under the
  // app's library area).
  static std::filesystem::path websiteDataDirectory();
  // Every HTTP cookie of the shared store, the web views' website data and
  // the web engine's cookies: the next user's pages carry no cookie of the
  // last one (the sign-out, the testers' screen).
  static void clearAllCookies();
  // The testers' "Clear Cache": the shared HTTP cache, the engine's memory
  // and disk caches, the folder "WebKit" under the caches area, then the
  // preload records of `preloads` (when given), so cleared pages load anew.
  // The page and static-file stores are the sites registry's, and stay.
  static void clearCache(KWPreloadManager* preloads);
  static constexpr const char* pullToRefreshHandler() { return "OnPullToRefresh"; }
  static constexpr const char* authorOnlyHandler() { return "OnForumV2AuthorOnlyToggle"; }
  // A cancelled load, a frame load interrupted by policy (102), a load handed
  // to a plug-in (204), or a failing address of the store's scheme.
  static bool errorIsSafeToIgnore(const platform::Error& error);

  void setDelegate(std::weak_ptr<KWWebViewProviderDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<platform::webview::WebEngine>& engine() const { return engine_; }
  std::shared_ptr<platform::webview::WebContentView> view();
  platform::ui::ScrollView* scrollView();
  std::string currentURL() const;
  std::string title() const;
  const std::string& lastURLRequest() const { return lastURLRequest_; }
  bool isLastURLRequestAnIFrame() const { return lastRequestInFrame_; }

  // Waits for the sign-on cookie when one is being set. A page of a site
  // that caches its pages (and a link the page follows to one) is fetched
  // through the app's URL loading, where the page store serves its stored
  // copy (then refreshes it) or stores what the network returns, and the
  // engine shows the body as the page at its address.
  void loadRequest(const std::string& url);
  // On subscription: the script's result as JSON text, or its error.
  rx::Signal<std::string> evalJS(const std::string& script);
  // Calls `handler` of the page with `data` (a string as it is, any other
  // value as its JSON text); `reply` gets the page's answer once.
  void callHandler(const std::string& handler, const nlohmann::json& data,
                   std::function<void(const nlohmann::json&)> reply) override;
  platform::ui::View* jsBridgeView() override;
  void goBack();
  void goForward();
  bool canGoBack() const;
  void dismissKeyboard();
  // The page's document.readyState every 0.3 s per subscriber, repeats dropped.
  rx::Signal<std::string> readyState();

  // --- Load-time tracking ---------------------------------------------------------------
  void startTracking(const KWJSBridgeStartTracking& request) override;
  void stopTracking(const KWJSBridgeStopTracking& request) override;
  void startTrackingURL(const std::string& url);
  void stopTrackingURL(const std::string& url);
  void stopTracking();
  bool isTracking() const { return tracker_.has_value(); }
  size_t waitingCallCount() const { return idToCallbacks_.size(); }

  // Where the channels' messages go (also used by tests of pages).
  void didReceiveScriptMessage(const platform::webview::ScriptMessage& message) override;
  platform::webview::NavigationPolicy decidePolicyForNavigation(
      const platform::webview::NavigationAction& action) override;
  void didStartNavigation() override;
  void didCommitNavigation() override;
  void didFinishNavigation() override;
  void didFailNavigation(const platform::Error& error) override;
  void webContentProcessDidTerminate() override;
  void didChangeTitle() override;
  void didUpdatePicture() override;

  // Whether a page at this address may use the bridge.
  static bool isBridgeAllowedForPage(const std::string& url);

 private:
  struct Tracker {
    std::string canonicalURL;
    platform::WallTime start;
  };
  void setUp(const std::optional<std::string>& userAgent);
  // False when the caches do not keep the page (the engine loads it).
  bool loadThroughWebCaches(const std::string& url);
  void didLoadThroughWebCaches(const std::string& url,
                               const std::optional<platform::net::HTTPURLResponse>& response,
                               const std::string& body, const std::optional<platform::Error>& error);
  void bridgeMessage(const platform::webview::ScriptMessage& message);
  void callReply(const platform::webview::ScriptMessage& message);
  std::shared_ptr<KWWebViewProviderDelegate> delegate() const { return delegate_.lock(); }

  std::shared_ptr<platform::webview::WebEngine> engine_;
  std::weak_ptr<KWJSBridgeViewController> host_;
  std::weak_ptr<KWClosableViewControllerDelegate> closer_;
  std::optional<std::string> ssoKey_;
  KWWebViewProviderParts parts_;
  std::weak_ptr<KWWebViewProviderDelegate> delegate_;
  std::shared_ptr<platform::webview::WebContentView> view_;
  std::map<std::string, std::function<void(const nlohmann::json&)>> idToCallbacks_;
  // The ids of idToCallbacks_, oldest first.
  std::deque<std::string> callbackOrder_;
  std::optional<Tracker> tracker_;
  std::string lastURLRequest_;
  bool lastRequestInFrame_ = false;
  bool cookiePending_ = false;
  std::optional<std::string> pendingLoad_;
  std::optional<std::string> applicationName_;
  // The page being fetched through the web caches, and the address of the
  // document handed to the engine (its own navigation is let through).
  std::shared_ptr<platform::net::URLSessionTask> pageTask_;
  uint64_t pageLoad_ = 0;
  std::string expectedDocument_;
};

}  // namespace tolvan
