/*
 * Adds the game select, game assistant and store page routes. Their handlers hold the hub weakly
 * and look it up again when they run, so a registered route does not keep it alive. The assistant
 * route waits for a sign-on token and then passes on to the web pages' route, while the store
 * route presents a page itself and reports its closing through a delegate tied to the
 * subscription.
 */
#include "games/module/KWGameRoutes.h"

#include <nlohmann/json.hpp>

#include "games/KWGameAssistManager.h"
#include "games/screens/KWGameSelectViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "platform/storekit/StoreProductViewController.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWGameRoutes.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIUserSources.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using Hub = std::weak_ptr<KWClientStream>;
using platform::ui::ViewController;

// Gives null once the hub is gone, so callers have to test the result each time.
std::shared_ptr<KWUIManager> uiOf(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// The assistant's address with its query parameters merged in, as the
// assistant manager allows for that address.
std::string assistAddress(const Hub& weak, const std::string& url) {
  auto hub = weak.lock();
  auto assist = hub ? hub->manager<KWGameAssistManager>() : nullptr;
  auto parsed = platform::URL::parse(url);
  // Without the assistant manager, or with an address that does not parse, the address is used as
  // given.
  if (!assist || !parsed) return url;
  return KWGameAssistManager::mergedURL(*parsed, assist->queryParams()).absoluteString();
}

UnitSignal openGameAssist(const Hub& weak, const std::string& url) {
  auto ui = uiOf(weak);
  const auto& sso = ui ? ui->userSources().ssoToken : nullptr;
  // Fails before the HUD is shown, so there is nothing to take away on this path.
  if (!sso) return UnitSignal::error(KWErrorUtility::nilResultError());
  // Remembers which view got the HUD: another controller may be in front when the token arrives,
  // and the HUD must leave the view it was put in. The weak reference lets that controller close
  // meanwhile.
  std::weak_ptr<ViewController> hudHost;
  if (auto* front = ui->frontMostPresentedViewController()) {
    hudHost = front->shared();
    hudShowLoadingInView(*front);
  }
  auto hideHUD = [hudHost] {
    if (auto host = hudHost.lock()) hudHideInView(*host);
  };
  // Only the first token opens the page, and its value is not used here; its arrival is what
  // matters. The error hook sits before flattenMap, so it covers the token alone: by the time
  // navigation can fail, the HUD is already hidden.
  return sso()
      .take(1)
      .doError([hideHUD](const platform::Error&) { hideHUD(); })
      .flattenMap([weak, url, hideHUD](const std::string&) -> UnitSignal {
        hideHUD();
        auto manager = uiOf(weak);
        // The UI went away while the token was pending; the signal completes without a value
        // instead of failing.
        if (!manager) return UnitSignal::empty();
        // The web pages' assistant screen; the sites registry adds the
        // session key where the page's site asks for it.
        return manager->navigate(kKWWebAssistPageRoute, {.url = assistAddress(weak, url)});
      });
}

// The page's delegate for one subscription: kept by the UI manager's proxy
// delegates (the page holds its delegate weakly) until the subscription ends.
class StoreProductDelegateProxy final : public platform::storekit::StoreProductViewControllerDelegate {
 public:
  explicit StoreProductDelegateProxy(
      std::function<void(platform::storekit::StoreProductViewController&)> onFinish)
      : onFinish_(std::move(onFinish)) {}
  void productViewControllerDidFinish(platform::storekit::StoreProductViewController& page) override {
    // The callback is taken out before it runs, so a second tap on the close button finds an empty
    // function and does nothing. It also drops the subscriber the callback captured.
    if (auto onFinish = std::exchange(onFinish_, {})) onFinish(page);
  }

 private:
  std::function<void(platform::storekit::StoreProductViewController&)> onFinish_;
};

UnitSignal presentAppStore(const Hub& weak, int64_t itunesID) {
  using Page = platform::storekit::StoreProductViewController;
  // Nothing is presented until someone subscribes, and each subscription gets a page and delegate
  // of its own.
  return UnitSignal::create([weak, itunesID](const rx::Subscriber<rx::Unit>& subscriber) {
    auto ui = uiOf(weak);
    auto* front = ui ? ui->frontMostPresentedViewController() : nullptr;
    if (!front) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto page = Page::make();
    auto proxy = std::make_shared<StoreProductDelegateProxy>([subscriber](Page& finished) {
      // The value goes out before the completion, since a completed subscriber accepts no more
      // values.
      subscriber.sendNext(rx::Unit{});
      finished.dismissViewController(true);
      subscriber.sendCompleted();
    });
    page->setDelegate(proxy);
    ui->addProxyDelegate(proxy);
    page->loadProduct({{platform::storekit::StoreProductParameterITunesItemIdentifier, itunesID}});
    front->presentViewController(page, true);
    std::weak_ptr<KWUIManager> weakUI = ui;
    // Ending the subscription removes the delegate but does not dismiss the page; closing it
    // afterwards reports to no one.
    return rx::Disposable::action([weakUI, proxy] {
      if (auto m = weakUI.lock()) m->removeProxyDelegate(proxy);
    });
  });
}

}  // namespace

void kwAddGameRoutes(KWRoutes& routes, const Hub& hub) {
  routes.addScreen(kKWGameSelectRoute, [hub](const KWNoParams&) -> std::shared_ptr<ViewController> {
    auto h = hub.lock();
    if (!h) return nullptr;
    return KWViewController::make<KWGameSelectViewController>(h->screenContext());
  });
  // Restricted to signed-in users: a guest is offered the login and openGameAssist does not run.
  // Built from JSON, the parameters must include "url".
  routes.add(
      kKWGameAssistRoute, [hub](const KWGameAssistParams& params) { return openGameAssist(hub, params.url); },
      {.access = KWRoutes::Access::User,
       .fromJSON =
           KWJSONFields<KWGameAssistParams>().field("url", &KWGameAssistParams::url, KWJSONField::Required)});
  routes.add(kKWAppStoreRoute,
             [hub](const KWAppStoreParams& params) { return presentAppStore(hub, params.itunesID); });
}

}  // namespace tolvan
