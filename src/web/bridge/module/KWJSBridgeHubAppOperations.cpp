#include "web/bridge/module/KWJSBridgeHubAppOperations.h"

#include <nlohmann/json.hpp>

#include "config/KWLandingViewManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkRequest.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/screens/KWImageDownloadSaveHelper.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "shell/KWUIManager.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

// The page bridge's "launch_native" address of the redeem screen ("tolvan://payment").
constexpr const char* kJSBridgeHubAppPaymentNativeViewName = "payment";
// The redeem screen's route, opened by its path: the payments register it,
// and without them it answers "not offered" and nothing opens.
constexpr const char* kJSBridgeHubAppPaymentRedeemRoutePath = "payments/redeem";

}  // namespace

int KWJSBridgeHubAppOperations::sessionType() {
  auto hub = hub_.lock();
  return hub ? hub->sessionType() : 0;
}

uint64_t KWJSBridgeHubAppOperations::currentUserID() {
  auto hub = hub_.lock();
  return hub ? hub->currentUserID() : 0;
}

bool KWJSBridgeHubAppOperations::handleOldNativeURL(const platform::URL& url) {
  auto hub = hub_.lock();
  // The native view "payment" (the app's own scheme, host "payment"): the
  // redeem screen of prepaid cards, for pages and the portal's script alike.
  if (hub && url.host() == kJSBridgeHubAppPaymentNativeViewName &&
      KWClientStream::supportedSchemes().count(url.scheme()) != 0) {
    if (auto ui = hub->manager<KWUIManager>())
      kw_subscribeEmpty(ui->navigateToRoute(kJSBridgeHubAppPaymentRedeemRoutePath, nlohmann::json::object()));
    return true;
  }
  auto deeplinks = hub ? hub->manager<KWDeeplinkManager>() : nullptr;
  auto request = deeplinks
                     ? KWDeeplinkRequest::requestFromOldNativeUrl(url.absoluteString(), deeplinks->types())
                     : nullptr;
  return deeplinks && request && deeplinks->handleRequest(request);
}

void KWJSBridgeHubAppOperations::handleNativeURL(const platform::URL& url) {
  if (auto deeplinks = kwHubManager<KWDeeplinkManager>(hub_))
    deeplinks->handleNativeURL(url.absoluteString());
}

bool KWJSBridgeHubAppOperations::handleDeeplinkParams(const nlohmann::json& params) {
  auto deeplinks = kwHubManager<KWDeeplinkManager>(hub_);
  auto request = deeplinks && params.is_object()
                     ? KWDeeplinkRequest::requestFromParams(params, deeplinks->types())
                     : nullptr;
  return deeplinks && request && deeplinks->handleRequest(request);
}

void KWJSBridgeHubAppOperations::setCustomLandingBlock(std::function<void()> step) {
  if (auto landing = kwHubManager<KWLandingViewManager>(hub_))
    landing->setCustomLandingBlock(std::move(step));
}

void KWJSBridgeHubAppOperations::logCmd(const std::string& cmd, const std::string& desc) {
  if (auto hub = hub_.lock()) hub->analytics()->logCmd(cmd, desc);
}

bool KWJSBridgeHubAppOperations::canOpenURL(const std::string& url) {
  return platform::ui::Application::shared().canOpenURL(url);
}

// The shared helper, with the page's screen showing how it went.
void KWJSBridgeHubAppOperations::downloadAndSaveImage(const platform::URL& url,
                                                      std::weak_ptr<KWJSBridgeViewController> host) {
  auto page = host.lock();
  auto* screen = page ? page->jsBridgeViewController() : nullptr;
  if (screen)
    KWImageDownloadSaveHelper::sharedInstance().downloadAndSaveImageWithURL(url.absoluteString(),
                                                                            screen->shared());
}

}  // namespace tolvan
