#include "web/bridge/module/KWWebBridgeFeature.h"

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkRequest.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "media/screens/KWImageDownloadSaveHelper.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "shell/KWUIManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeViewController.h"
#include "web/bridge/module/KWJSBridgeHubFlowOperations.h"
#include "web/bridge/module/KWJSBridgeUIManagerOperations.h"

namespace tolvan {
namespace {

// The page bridge's "launch_native" address of the redeem screen ("tolvan://payment").
constexpr const char* kPaymentNativeViewName = "payment";
// The redeem screen's route, opened by its path: the payments register it,
// and without them it answers "not offered" and nothing opens.
constexpr const char* kPaymentRedeemRoutePath = "payments/redeem";

KWJSBridgeHooks bridgeHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWJSBridgeHooks hooks;
  hooks.sessionType = [weak] {
    auto hub = weak.lock();
    return hub ? hub->sessionType() : 0;
  };
  hooks.currentUserID = [weak]() -> uint64_t {
    auto hub = weak.lock();
    return hub ? hub->currentUserID() : 0;
  };
  hooks.handleOldNativeURL = [weak](const platform::URL& url) {
    auto hub = weak.lock();
    // The native view "payment" (the app's own scheme, host "payment"): the
    // redeem screen of prepaid cards, for pages and the portal's script alike.
    if (hub && url.host() == kPaymentNativeViewName &&
        KWClientStream::supportedSchemes().count(url.scheme()) != 0) {
      if (auto ui = hub->manager<KWUIManager>())
        kw_subscribeEmpty(ui->navigateToRoute(kPaymentRedeemRoutePath, nlohmann::json::object()));
      return true;
    }
    auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr;
    auto request = deeplinks
                       ? KWDeeplinkRequest::requestFromOldNativeUrl(url.absoluteString(), deeplinks->types())
                       : nullptr;
    return deeplinks && request && deeplinks->handleRequest(request);
  };
  hooks.handleNativeURL = [weak](const platform::URL& url) {
    auto hub = weak.lock();
    if (auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr)
      deeplinks->handleNativeURL(url.absoluteString());
  };
  hooks.handleDeeplinkParams = [weak](const nlohmann::json& params) {
    auto hub = weak.lock();
    auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr;
    auto request = deeplinks && params.is_object()
                       ? KWDeeplinkRequest::requestFromParams(params, deeplinks->types())
                       : nullptr;
    return deeplinks && request && deeplinks->handleRequest(request);
  };
  hooks.setCustomLandingBlock = [weak](std::function<void()> step) {
    auto hub = weak.lock();
    if (auto landing = hub ? hub->manager<KWLandingViewManager>() : nullptr)
      landing->setCustomLandingBlock(std::move(step));
  };
  hooks.logCmd = [weak](const std::string& cmd, const std::string& desc) {
    if (auto hub = weak.lock()) hub->analytics()->logCmd(cmd, desc);
  };
  hooks.canOpenURL = [](const std::string& url) {
    return platform::ui::Application::shared().canOpenURL(url);
  };
  // The shared helper, with the page's screen showing how it went.
  hooks.downloadAndSaveImage = [](const platform::URL& url, std::weak_ptr<KWJSBridgeViewController> host) {
    auto page = host.lock();
    auto* screen = page ? page->jsBridgeViewController() : nullptr;
    if (screen)
      KWImageDownloadSaveHelper::sharedInstance().downloadAndSaveImageWithURL(url.absoluteString(),
                                                                              screen->shared());
  };
  return hooks;
}

}  // namespace

void KWWebBridgeFeature::addManagers(KWManagerRegistry& managers) {
  managers.lasting<KWDiscoverJSBridgeManager>("KWDiscoverJSBridgeManager")
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        auto weak = platform::weakSelf(&hub);
        return KWManager::make<KWDiscoverJSBridgeManager>(
            hub, bridgeHooks(weak), std::make_shared<KWJSBridgeUIManagerOperations>(weak),
            std::make_shared<KWJSBridgeHubFlowOperations>(weak));
      });
}

}  // namespace tolvan
