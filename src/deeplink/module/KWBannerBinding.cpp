/*
 * Connects the banner manager to the app: files and pictures come through the web service, portal
 * questions and screens go through the UI manager. The hub is held weakly and locked at each use,
 * so once it is gone a question gets an empty answer and a showing does nothing. Both showing
 * methods first wait for `removeAllBanners`, then look up where the new screen belongs. The
 * screens receive closures for pictures and links instead of the managers themselves.
 */
#include "deeplink/module/KWBannerBinding.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "deeplink/KWBannerHost.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWFullBannerManager.h"
#include "deeplink/screens/KWFullBannerViewController.h"
#include "deeplink/screens/KWPopupBannerViewController.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWPortalPage.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

class KWAppBannerHost final : public KWBannerHost {
 public:
  explicit KWAppBannerHost(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void fetchBannerFile(const std::string& path,
                       std::function<void(std::optional<nlohmann::json>)> done) override {
    auto hub = hub_.lock();
    auto url = KWContentHost::urlForPath(path);
    // A request that can't be made is still answered, so the caller is not left waiting.
    if (!hub || !hub->webService() || !url) return done(std::nullopt);
    // The three handlers share one callback, and the first to run takes it out. After a value,
    // take(1) also completes; without the exchange the completion would answer a second time, with
    // nothing.
    auto once = std::make_shared<std::function<void(std::optional<nlohmann::json>)>>(std::move(done));
    hub->webService()
        ->bannerRequestGETJSONWithURL(*url, nlohmann::json::object())
        .take(1)
        .subscribe(
            [once](const nlohmann::json& body) {
              if (auto f = std::exchange(*once, nullptr)) f(body);
            },
            [once](const rx::Error&) {
              if (auto f = std::exchange(*once, nullptr)) f(std::nullopt);
            },
            [once]() {
              // Reached with the callback still in place only when the request ended without a
              // value.
              if (auto f = std::exchange(*once, nullptr)) f(std::nullopt);
            })
        .detach();
  }

  void fetchBannerImage(const std::string& address,
                        std::function<void(std::optional<platform::Bytes>)> done) override {
    auto hub = hub_.lock();
    auto url = platform::URL::parse(address);
    // The address comes from the banner file, so its scheme is checked here, before a request is
    // made.
    if (!hub || !hub->webService() || !url || url->scheme() != "https") return done(std::nullopt);
    auto once = std::make_shared<std::function<void(std::optional<platform::Bytes>)>>(std::move(done));
    hub->webService()
        ->bannerRequestWithURL(*url, "GET", nlohmann::json::object(), {}, "")
        .take(1)
        .subscribe(
            [once](const platform::Bytes& bytes) {
              // Only a picture we can read is kept.
              auto f = std::exchange(*once, nullptr);
              if (!f) return;
              // The decoding is just a test: the original bytes are handed on. A reply that is no
              // picture, such as an HTML error page, counts as a failed fetch.
              f(platform::ui::decodeImage(bytes) ? std::optional(bytes) : std::nullopt);
            },
            [once](const rx::Error&) {
              if (auto f = std::exchange(*once, nullptr)) f(std::nullopt);
            },
            [once]() {
              if (auto f = std::exchange(*once, nullptr)) f(std::nullopt);
            })
        .detach();
  }

  bool isAtPortalHome() override {
    auto hub = hub_.lock();
    return hub && hub->manager<KWUIManager>() && hub->manager<KWUIManager>()->isAtPortalHome();
  }
  uint32_t portalGameID() override {
    auto hub = hub_.lock();
    // 0 covers both a portal without a game and a missing hub or UI manager.
    return hub && hub->manager<KWUIManager>() ? hub->manager<KWUIManager>()->portalGameID().value_or(0) : 0;
  }

  void navigateToFullBanner(const KWFullBannerItem& item) override {
    // The subscription captures the weak hub and a copy of the item, not `this`, so it does not
    // depend on the host living until the removal is done.
    std::weak_ptr<KWClientStream> weak = hub_;
    removeAllBanners()
        .take(1)
        .subscribe([weak, item](const rx::Unit&) {
          // Looked up after the removal, since taking a banner away can change which controller is
          // in front.
          auto hub = weak.lock();
          auto* nav = hub && hub->manager<KWUIManager>()
                          ? hub->manager<KWUIManager>()->frontMostNavigationController()
                          : nullptr;
          if (!nav) return;
          auto screen =
              KWViewController::make<KWFullBannerViewController>(KWFullBannerViewController::Services{
                  imageLoader(weak), linkOpener(weak), [weak]() {
                    // Leads from the splash on to the pop-up: the screen just calls this and needs
                    // no knowledge of the manager.
                    auto hub = weak.lock();
                    if (hub && hub->manager<KWFullBannerManager>())
                      hub->manager<KWFullBannerManager>()->presentPopupItemIfNeeded();
                  }});
          // Set before the push, so the screen has its item when it goes on the stack.
          screen->setBannerItem(item);
          nav->pushViewController(screen, false);
        })
        .detach();
  }

  void presentPopupBanner(const KWPopupBannerItem& item) override {
    std::weak_ptr<KWClientStream> weak = hub_;
    removeAllBanners()
        .take(1)
        .subscribe([weak, item](const rx::Unit&) {
          auto hub = weak.lock();
          // Asked for after the removal; before it, the answer could be the very card that is
          // being dismissed.
          auto* presenter = hub && hub->manager<KWUIManager>()
                                ? hub->manager<KWUIManager>()->frontMostPresentedViewController()
                                : nullptr;
          if (!presenter) return;
          // The portal's tabs stay clear of the card: a person moves on by a tab as well.
          auto keptClear = [weak]() {
            // Read anew at each call, as the bar's frame can change while the card is up. Without
            // a UI manager the null rectangle means there is nothing to keep clear.
            auto hub = weak.lock();
            auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
            return ui ? ui->portalTabBarFrame() : platform::ui::Rect::null();
          };
          // ... and where the bar is drawn later (a game switch draws the page anew), the card follows.
          auto keptClearChanged = [weak]() {
            auto hub = weak.lock();
            auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
            // Another kind of stack, or one without a portal, gives a signal that sends nothing,
            // so the card simply stays where it is.
            auto* portal = ui ? dynamic_cast<KWUIPortalStack*>(ui->uiStack().get()) : nullptr;
            return portal && portal->portalController() ? portal->portalController()->tabBarChanged()
                                                        : UnitSignal::never();
          };
          auto screen = KWPopupBannerViewController::initWithPopupBanner(
              item, KWPopupBannerViewController::Services{imageLoader(weak), linkOpener(weak), keptClear,
                                                          keptClearChanged});
          presenter->presentViewController(screen, true);
        })
        .detach();
  }

  UnitSignal removeAllBanners() override {
    auto hub = hub_.lock();
    auto* ui = hub ? hub->manager<KWUIManager>().get() : nullptr;
    // Nothing to remove counts as done: a value is sent on this path too, because the showing
    // methods go on only when one arrives.
    if (!ui) return UnitSignal::just(rx::unit);
    auto* nav = ui->frontMostNavigationController();
    // The splash goes only if it is on top and has a screen beneath it; a root screen is not
    // popped. Being unanimated, the pop needs no wait before the answer. One call takes away one
    // banner: the card is not looked at after a pop.
    if (nav && nav->viewControllers().size() >= 2 &&
        dynamic_cast<KWFullBannerViewController*>(nav->topViewController())) {
      nav->popViewController(false);
      return UnitSignal::just(rx::unit);
    }
    auto* presented = ui->frontMostPresentedViewController();
    if (auto* popup = dynamic_cast<KWPopupBannerViewController*>(presented)) {
      // Keeps the card alive from here until its dismissal has reported back.
      auto keep = popup->shared_from_this();
      // The dismissal starts when someone subscribes, not when `removeAllBanners` is called, and
      // the value follows once the card is gone. A caller that drops the signal removes nothing.
      return UnitSignal::create([keep](const rx::Subscriber<rx::Unit>& s) {
        keep->dismissViewController(false, [s]() {
          s.sendNext(rx::unit);
          s.sendCompleted();
        });
        // Empty, so unsubscribing does not stop a dismissal under way.
        return rx::Disposable();
      });
    }
    return UnitSignal::just(rx::unit);
  }

 private:
  static std::function<std::shared_ptr<platform::ui::Image>(const std::string&)> imageLoader(
      std::weak_ptr<KWClientStream> weak) {
    return [weak](const std::string& bannerURL) -> std::shared_ptr<platform::ui::Image> {
      auto hub = weak.lock();
      if (!hub || !hub->manager<KWFullBannerManager>()) return nullptr;
      // Reads the stored file and fetches nothing: a picture not stored yet gives null.
      auto path = hub->manager<KWFullBannerManager>()->imagePathForBannerURL(bannerURL);
      if (!path) return nullptr;
      auto bytes = platform::readFile(*path);
      return bytes ? platform::ui::decodeImage(bytes.value(), 2) : nullptr;
    };
  }

  // The banner screens hand only allowed targets; the app's own deep links go
  // to the deep-link manager, web pages to the in-app web screen.
  static std::function<void(const std::string&)> linkOpener(std::weak_ptr<KWClientStream> weak) {
    return [weak](const std::string& url) {
      auto hub = weak.lock();
      if (!hub) return;
      // The target is classified again at the moment of opening, so the choice of manager rests on
      // the address itself.
      switch (KWLinkPolicy::classify(url)) {
        case KWLinkPolicy::Target::AppDeeplink:
          if (hub->manager<KWDeeplinkManager>()) hub->manager<KWDeeplinkManager>()->handleNativeURL(url);
          break;
        case KWLinkPolicy::Target::Web:
          if (hub->manager<KWUIManager>())
            kw_subscribeEmpty(hub->manager<KWUIManager>()->navigate(kKWWebLinkRoute, {.url = url}));
          break;
        case KWLinkPolicy::Target::Refused:
          break;
      }
    };
  }

  // Weak because the hub reaches the banner manager, which is given this host; a strong pointer
  // could close a circle and keep all three alive.
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

std::shared_ptr<KWBannerHost> makeBannerHost(std::weak_ptr<KWClientStream> hub) {
  return std::make_shared<KWAppBannerHost>(std::move(hub));
}

}  // namespace tolvan
