#include "web/module/KWWebFeature.h"

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/webview/WebKitEngine.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

KWWebViewProviderServices providerServices(const std::weak_ptr<KWClientStream>& weak) {
  KWWebViewProviderServices services;
  services.openNewWindow = [weak](const std::string& url) {
    auto hub = weak.lock();
    if (hub && hub->managerUI()) kw_subscribeEmpty(hub->managerUI()->navigateToWebViewControllerWithURL(url));
  };
  services.handleDeeplink = [weak](const std::string& url) {
    auto hub = weak.lock();
    if (hub && hub->managerDeeplink()) hub->managerDeeplink()->handleNativeURL(url);
  };
  services.logLoadTime = [](const std::string& url, platform::WallTime start, platform::WallTime end) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - start).count();
    if (auto analytics = KWAnalyticsService::sharedInstance())
      analytics->logCmd("web_load_time", url + " " + std::to_string(ms));
  };
  return services;
}

}  // namespace

void KWWebFeature::install(const KWFeatureContext& context) {
  context.ports.provide<platform::webview::WebEngineFactory>(
      std::make_shared<platform::webview::WebKitEngineFactory>());
  context.ports.provide<KWWebViewProviderServices>(
      std::make_shared<KWWebViewProviderServices>(providerServices(context.hub)));
  context.routes.addScreen(
      kWebPageRoute,
      [hub = context.hub](const nlohmann::json& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto h = hub.lock();
        if (!h || !params.is_object()) return nullptr;
        auto flag = [&](const char* key, bool fallback) {
          auto it = params.find(key);
          return it != params.end() && it->is_boolean() ? it->get<bool>() : fallback;
        };
        KWWebViewController::Options options;
        options.preferUIWebView = flag("preferUIWebView", false);
        options.hideNavigationBar = flag("hideBar", false);
        options.useURLAsFallbackTitle = flag("useURLAsFallbackTitle", true);
        auto screen = KWViewController::make<KWWebViewController>(h->screenContext(), options);
        auto url = params.find("url");
        if (url != params.end() && url->is_string())
          screen->setLoadURL(url->get<std::string>(), flag("addedSessionKey", false));
        screen->setHidesBottomBarWhenPushed(true);
        return screen;
      });
}

}  // namespace tolvan
