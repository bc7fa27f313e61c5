#include "web/module/KWWebFeature.h"

#include <nlohmann/json.hpp>

#include "config/ports/KWSitesCachingRules.h"
#include "deeplink/KWDeeplinkManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/webview/WebKitEngine.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"
#include "web/KWJavascriptManager.h"
#include "web/KWPreloadManager.h"
#include "web/KWSitesCaching.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/module/KWWebRouteMakers.h"
#include "web/module/KWWebScriptComponents.h"
#include "web/screens/KWWebNavigation.h"
#include "web/screens/KWWebViewController.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

KWWebViewProviderServices providerServices(const std::weak_ptr<KWClientStream>& weak) {
  KWWebViewProviderServices services;
  services.openNewWindow = [weak](const std::string& url) {
    auto hub = weak.lock();
    if (hub && hub->manager<KWUIManager>())
      kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kKWWebLinkRoute, {.url = url}));
  };
  services.handleDeeplink = [weak](const std::string& url) {
    auto hub = weak.lock();
    if (hub && hub->manager<KWDeeplinkManager>()) hub->manager<KWDeeplinkManager>()->handleNativeURL(url);
  };
  services.logLoadTime = [weak](const std::string& url, platform::WallTime start, platform::WallTime end) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
    if (auto hub = weak.lock()) hub->analytics()->logCmd("web_load_time", url + " " + std::to_string(ms));
  };
  return services;
}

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
  context.ports.provide<KWWebViewProviderServices>(
      std::make_shared<KWWebViewProviderServices>(providerServices(context.hub)));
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
      KWWebViewProviderServices services = providerServices(weak);
      services.bridge = h->manager<KWDiscoverJSBridgeManager>();
      // Preloaded pages of cached sites land in the page store.
      services.caching = h->ports().find<KWSitesCaching>();
      std::optional<std::string> key;
      if (h->manager<KWLoginManager>()) key = h->manager<KWLoginManager>()->currentSSOToken();
      return KWWebViewProvider::make(h->ports().get<platform::webview::WebEngineFactory>()->makeEngine(),
                                     std::move(host), std::move(closer), key,
                                     KWWebUtility::applicationNameForPreloadingAgent(), std::move(services));
    };
    return KWManager::make<KWPreloadManager>(hub, std::move(makeProvider));
  });
  managers.session<KWJavascriptManager>("KWJavascriptManager");
}

}  // namespace tolvan
