#include "web/module/KWWebScriptComponents.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ViewController.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/modules/KWRCTJSBridgeManager.h"
#include "scriptui/modules/KWRCTPreloadManager.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWUIManager.h"
#include "web/KWPreloadManager.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeViewController.h"
#include "web/scriptview/KWRCTWebViewManager.h"

namespace tolvan {
namespace {

using WebScriptBridgeRef = std::weak_ptr<platform::script::ScriptBridge>;

// The game portal as the page bridge sees it when its script sends a
// request: the bridge's host (its loading message and the sheets of its
// flows are the portal's) and its closing delegate, which does nothing: the
// portal is the root of its stack, nothing a request closes.
class KWWebScriptPortalBridgeHost : public KWJSBridgeViewController, public KWClosableViewControllerDelegate {
 public:
  explicit KWWebScriptPortalBridgeHost(std::weak_ptr<platform::ui::ViewController> portal)
      : portal_(std::move(portal)) {}
  platform::ui::ViewController* jsBridgeViewController() override { return portal_.lock().get(); }
  void closableVCDidTapClose(platform::ui::ViewController*) override {}

 private:
  std::weak_ptr<platform::ui::ViewController> portal_;
};

}  // namespace

void kwAddWebScriptComponents(KWRCTHostedViews& hostedViews, const KWWebScriptComponentsDeps& deps) {
  hostedViews.addViewManager(
      KWRCTWebViewManager::viewManagerMaker([hub = deps.hub]() -> std::shared_ptr<KWRCTWebView> {
        auto strong = hub.lock();
        return strong ? KWRCTWebView::make(strong->screenContext()) : nullptr;
      }));
  hostedViews.addModule(KWRCTWebViewManager::moduleMaker());
  hostedViews.addModule([preload = deps.preload](const WebScriptBridgeRef& bridge) {
    return std::make_shared<KWRCTPreloadManager>(bridge, [preload](const std::vector<std::string>& urls) {
      if (auto manager = preload.lock()) manager->preloadURLs(urls);
    });
  });
  hostedViews.addModule([ui = deps.ui, pageBridge = deps.pageBridge](const WebScriptBridgeRef& bridge) {
    return std::make_shared<KWRCTJSBridgeManager>(
        bridge,
        [ui, pageBridge](const nlohmann::json& request, std::function<void(const std::string&)> answer) {
          auto manager = ui.lock();
          auto bridgeManager = pageBridge.lock();
          auto* portal =
              manager ? manager->reactViewControllerForModule(KWReactManager::gameDetailModule()) : nullptr;
          if (!portal || !bridgeManager) return false;
          auto host = std::make_shared<KWWebScriptPortalBridgeHost>(platform::weakSelf(portal));
          bridgeManager->handleDictionary(request, host, host, answer);
          return true;
        });
  });
}

}  // namespace tolvan
