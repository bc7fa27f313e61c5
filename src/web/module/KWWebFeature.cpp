#include "web/module/KWWebFeature.h"

#include <nlohmann/json.hpp>

#include "config/ports/KWSitesCachingRules.h"
#include "deeplink/KWDeeplinkManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/webview/WebKitEngine.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "web/KWJavascriptManager.h"
#include "web/KWPreloadManager.h"
#include "web/KWSitesCaching.h"
#include "web/KWWebSessionTokens.h"
#include "web/KWWebViewProviderLinks.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/module/KWWebRouteMakers.h"
#include "web/module/KWWebScriptComponents.h"
#include "web/screens/KWWebNavigation.h"
#include "web/screens/KWWebViewController.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

// Where the pages' links go, over the hub held weakly: a new-window link
// opens the web link route of its UI manager, the app's own deep link goes
// to its deep-link manager and a load time to its analytics; nothing once
// the hub is gone.
class KWWebFeatureLinks : public KWWebViewProviderLinks {
 public:
  explicit KWWebFeatureLinks(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void openNewWindow(const std::string& url) override {
    if (auto ui = kwHubManager<KWUIManager>(hub_))
      kw_subscribeEmpty(ui->navigate(kKWWebLinkRoute, {.url = url}));
  }
  void handleDeeplink(const std::string& url) override {
    if (auto deeplinks = kwHubManager<KWDeeplinkManager>(hub_)) deeplinks->handleNativeURL(url);
  }
  void logLoadTime(const std::string& url, platform::WallTime start, platform::WallTime end) override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
    if (auto hub = hub_.lock()) hub->analytics()->logCmd("web_load_time", url + " " + std::to_string(ms));
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// The pages' sign-on token and session key, the hub's login manager's (held
// through the hub, weakly): the nil-result error once it is gone.
class KWWebFeatureSessionTokens : public KWWebSessionTokens {
 public:
  explicit KWWebFeatureSessionTokens(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<std::string> ssoToken() override {
    auto login = kwHubManager<KWLoginManager>(hub_);
    return login ? login->ssoToken() : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
  }
  std::optional<std::string> currentSSOToken() override {
    auto login = kwHubManager<KWLoginManager>(hub_);
    return login ? login->currentSSOToken() : std::nullopt;
  }
  rx::Signal<std::string> sessionKey() override {
    auto login = kwHubManager<KWLoginManager>(hub_);
    return login ? login->requestSessionKeyIfNeeded()
                 : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

// The web pages' navigation through the routes of the hub's UI manager,
// held weakly: nothing opens once the hub is gone.
class KWWebFeatureNavigation : public KWWebNavigation {
 public:
  explicit KWWebFeatureNavigation(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void presentWebViewController(const std::string& url) override {
    auto hub = hub_.lock();
    if (hub && hub->manager<KWUIManager>())
      kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kKWWebPresentRoute, {.url = url}));
  }
  void navigateToVipMemberVC() override {
    auto hub = hub_.lock();
    if (hub && hub->manager<KWUIManager>())
      kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kKWVipMemberRoute));
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWWebFeature::install(const KWFeatureContext& context) {
  context.ports.provide<platform::webview::WebEngineFactory>(
      std::make_shared<platform::webview::WebKitEngineFactory>());
  context.ports.provide<KWWebViewProviderLinks>(std::make_shared<KWWebFeatureLinks>(context.hub));
  context.ports.provide<KWWebSessionTokens>(std::make_shared<KWWebFeatureSessionTokens>(context.hub));
  context.ports.provide<KWWebNavigation>(std::make_shared<KWWebFeatureNavigation>(context.hub));
  kwAddWebRoutes(context.routes, context.hub);
  // The script screens' web view and the portal scripts' preloading and
  // page requests.
  if (auto hub = context.hub.lock())
    kwAddWebScriptComponents(context.hostedViews, {.hub = context.hub,
                                                   .ui = hub->manager<KWUIManager>(),
                                                   .preload = hub->manager<KWPreloadManager>(),
                                                   .pageBridge = hub->manager<KWDiscoverJSBridgeManager>()});
}

void KWWebFeature::addManagers(KWManagerRegistry& managers) {
  // The web caches of the hub, asking the sites manager which loads they take.
  managers.lasting<KWSitesCaching>("KWSitesCaching")
      .unlisted()
      .needs<KWSitesCachingRules>()
      .make([](const KWManagerDeps& deps) {
        return platform::makeStarted<KWSitesCaching>(deps.port<KWSitesCachingRules>(),
                                                     deps.hub().currentUserIDGetter());
      });
  managers.lasting<KWPreloadManager>("KWPreloadManager").make([](const KWManagerDeps& deps) {
    KWClientStream& hub = deps.hub();
    std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
    auto makeProvider =
        [weak](std::weak_ptr<KWJSBridgeViewController> host,
               std::weak_ptr<KWClosableViewControllerDelegate> closer) -> std::shared_ptr<KWWebViewProvider> {
      auto h = weak.lock();
      if (!h || !h->ports().has<platform::webview::WebEngineFactory>()) return nullptr;
      // Preloaded pages of cached sites land in the page store.
      KWWebViewProviderParts parts{.bridge = h->manager<KWDiscoverJSBridgeManager>(),
                                   .caching = h->ports().find<KWSitesCaching>(),
                                   .links = std::make_shared<KWWebFeatureLinks>(weak)};
      std::optional<std::string> key;
      if (h->manager<KWLoginManager>()) key = h->manager<KWLoginManager>()->currentSSOToken();
      return KWWebViewProvider::make(h->ports().get<platform::webview::WebEngineFactory>()->makeEngine(),
                                     std::move(host), std::move(closer), key,
                                     KWWebUtility::applicationNameForPreloadingAgent(), std::move(parts));
    };
    return KWManager::make<KWPreloadManager>(hub, std::move(makeProvider));
  });
  managers.session<KWJavascriptManager>("KWJavascriptManager");
}

}  // namespace tolvan
