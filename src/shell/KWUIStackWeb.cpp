// The UI stack's web operations: the special-address check before any page,
// the page screen through the web pages' route, chat links with the session
// key and the filter service around them, the page presented in a
// navigation controller of its own, and the VIP member page.
#include <nlohmann/json.hpp>

#include "config/KWSitesManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkRequest.h"
#include "deeplink/KWLinkPolicy.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/ui/NavigationController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "util/URLUtilities.h"

namespace tolvan {

using platform::ui::ViewController;
using UnitSignal = rx::Signal<rx::Unit>;

namespace {

// Used when there is no configuration or it does not set the link filter's address.
constexpr const char* kDefaultLinkFilter = "https://link.tolvan.test/";
// The member site's page. On https, where the maker's is plain http: the
// page screen adds the session key to addresses the sites registry names.
constexpr const char* kDefaultVipMemberURL = "https://member-vn.tolvan.test/mobile";

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  const auto slash = url.find('/');
  if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) return {};
  std::string scheme = url.substr(0, colon);
  // The cast to unsigned char is required: tolower is undefined for negative values, which a plain
  // char can have for bytes beyond ASCII.
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

// Makes the page screen through the web route and pushes it, sending one value when it has
// appeared. Nothing runs until subscription, so callers can prepare a page and then not use it.
// When the hub, the stack, the route's screen or a navigation controller is lacking, it completes
// without a value instead of failing.
UnitSignal pushPage(const std::weak_ptr<KWClientStream>& hub, const std::weak_ptr<KWUIStack>& stack,
                    nlohmann::json params) {
  return UnitSignal::defer([hub, stack, params]() -> UnitSignal {
    auto h = hub.lock();
    auto ui = h ? h->manager<KWUIManager>() : nullptr;
    auto self = stack.lock();
    if (!ui || !self) return UnitSignal::empty();
    auto screen = ui->routes().makeScreen(KWUIStack::kWebPageRoute, params);
    auto* base = dynamic_cast<KWViewController*>(screen.get());
    auto* nav = self->frontMostPresentedNavigationController();
    if (!base || !nav) return UnitSignal::empty();
    // The screen is captured alongside base because base is a bare pointer into it; without that
    // the screen could be gone before the push.
    return UnitSignal::create([screen, base, nav](const rx::Subscriber<rx::Unit>& subscriber) {
      // Subscribed ahead of the push so that the first appearance counts.
      auto appeared =
          base->viewAppeared().take(1).map([](const auto&) { return rx::Unit{}; }).subscribe(subscriber);
      nav->pushViewController(screen, true);
      return appeared;
    });
  });
}

}  // namespace

// Tells whether an address has been dealt with: true means the caller must open no page, false
// means it is an ordinary web address. The order matters: the app's own links first, then those
// the sites registry or the address itself turns into a request, and only then the refusal of
// foreign schemes, which would otherwise swallow the app's links.
rx::Signal<bool> KWUIStack::handleSpecialURL(const std::string& url) {
  auto deeplinks = stream_.manager<KWDeeplinkManager>();
  if (deeplinks && KWDeeplinkManager::isValidDeeplinkURL(url)) {
    // Happens during the call itself, even if the returned signal is never subscribed. The request
    // further down waits for a subscription.
    deeplinks->handleNativeURL(url);
    return rx::Signal<bool>::just(true);
  }
  std::shared_ptr<KWDeeplinkRequest> request;
  if (auto parsed = platform::URL::parse(url); parsed && stream_.manager<KWSitesManager>()) {
    const nlohmann::json params = stream_.manager<KWSitesManager>()->deeplinkParamsForURL(*parsed);
    // Anything but an object means that the registry has no deeplink for this address, and the
    // address itself is examined next.
    if (params.is_object()) request = KWDeeplinkRequest::requestFromParams(params, url);
  }
  if (!request) request = KWDeeplinkRequest::extractParamsFromURL(url);
  if (request) {
    std::weak_ptr<KWDeeplinkManager> weak = deeplinks;
    return rx::Signal<bool>::create([weak, request](const rx::Subscriber<bool>& subscriber) {
      // Started and left to run: the caller gets its true at once, whatever comes of the request.
      // The manager is held weakly, and true is sent even if it has gone, so no page opens in its
      // place.
      if (auto manager = weak.lock()) kw_subscribeEmpty(manager->signalByHandleRequest(request));
      subscriber.sendNext(true);
      subscriber.sendCompleted();
      return rx::Disposable();
    });
  }
  const std::string scheme = schemeOf(url);
  // An address without a scheme is let through as a web address; "tel:123" is refused by reporting
  // it as taken, which opens nothing.
  if (!scheme.empty() && scheme != "http" && scheme != "https") {
    // Another app's address never leaves for the desktop's opener: the app's
    // own links were taken above, the rest is refused.
    return rx::Signal<bool>::just(true);
  }
  return rx::Signal<bool>::just(false);
}

UnitSignal KWUIStack::navigateToWebViewControllerWithURL(const std::string& url) {
  return navigateToWebViewControllerWithURL(url, false, false);
}

UnitSignal KWUIStack::navigateToWebViewControllerWithURL(const std::string& url, bool preferUIWebView,
                                                         bool addedSession) {
  // Called right here, not on subscription, so a native deeplink is already being handled when
  // this method returns.
  auto handled = handleSpecialURL(url);
  // Only prepared at this point. It runs if the check below returns false, and otherwise no screen
  // is made.
  auto page = pushPage(stream_.weak_from_this(), weak_from_this(),
                       {{"url", url},
                        {"preferUIWebView", preferUIWebView},
                        {"addedSessionKey", addedSession},
                        {"useURLAsFallbackTitle", false}});
  // A taken address yields a value as a shown page does, so callers see success in both cases.
  return handled.flattenMap(
      [page](const bool& taken) { return taken ? UnitSignal::just(rx::Unit{}) : page; });
}

UnitSignal KWUIStack::navigateToWebViewControllerWithURLHideBar(const std::string& url, bool hideBar) {
  auto handled = handleSpecialURL(url);
  auto page = pushPage(stream_.weak_from_this(), weak_from_this(),
                       {{"url", url}, {"hideBar", hideBar}, {"useURLAsFallbackTitle", !hideBar}});
  return handled.flattenMap(
      [page](const bool& taken) { return taken ? UnitSignal::just(rx::Unit{}) : page; });
}

UnitSignal KWUIStack::navigateToWebViewControllerWithURLFromDeeplink(const std::string& url) {
  // Only plain web targets pass. This way in skips the special-address check, so an address that
  // came from a deeplink is not fed back into deeplink handling.
  if (KWLinkPolicy::classify(url) != KWLinkPolicy::Target::Web)
    return UnitSignal::error(KWErrorUtility::wrongParamError());
  return pushPage(stream_.weak_from_this(), weak_from_this(),
                  {{"url", url}, {"useURLAsFallbackTitle", false}});
}

// Special addresses first, then the session key, then the filter service, then the page. Unlike
// the other ways in, an address that cannot be parsed is an error here, because the key step needs
// a parsed one.
UnitSignal KWUIStack::navigateToWebViewControllerWithURLFromChat(const std::string& url) {
  std::weak_ptr<KWUIStack> weak = weak_from_this();
  std::weak_ptr<KWClientStream> hub = stream_.weak_from_this();
  auto handled = handleSpecialURL(url);
  return handled.flattenMap([weak, hub, url](const bool& taken) -> UnitSignal {
    if (taken) return UnitSignal::just(rx::Unit{});
    auto h = hub.lock();
    auto parsed = platform::URL::parse(url);
    if (!h || !parsed) return UnitSignal::error(KWErrorUtility::nilResultError());
    // Without a sites manager the address goes on unchanged.
    auto withKey = h->manager<KWSitesManager>()
                       ? h->manager<KWSitesManager>()->addSessionKeyIfNeededToURL(*parsed)
                       : rx::Signal<platform::URL>::just(*parsed);
    return withKey.take(1).flattenMap([weak](const platform::URL& address) -> UnitSignal {
      auto self = weak.lock();
      if (!self) return UnitSignal::empty();
      // Wrapping comes after the key: once wrapped, the address is the filter service's own, and
      // the sites registry would be judging the wrong one.
      const std::string wrapped = self->URLByWrappingInFilterServiceURL(address.absoluteString());
      // Marked as done whether or not a key was really added, because the decision has already
      // been made above.
      return pushPage(self->stream_.weak_from_this(), weak,
                      {{"url", wrapped}, {"addedSessionKey", true}, {"useURLAsFallbackTitle", false}});
    });
  });
}

UnitSignal KWUIStack::navigatePresentWebViewController(const std::string& url) {
  std::weak_ptr<KWClientStream> hub = stream_.weak_from_this();
  std::weak_ptr<KWUIStack> stack = weak_from_this();
  // Presents the page inside a new navigation controller instead of pushing it. The
  // special-address check is not run here, so callers get a page for whatever address they pass.
  return UnitSignal::create([hub, stack, url](const rx::Subscriber<rx::Unit>& subscriber) {
    auto h = hub.lock();
    auto ui = h ? h->manager<KWUIManager>() : nullptr;
    auto self = stack.lock();
    auto* from = self ? self->frontMostPresentedNavigationController() : nullptr;
    // The address stays the title until the page names itself.
    auto screen =
        ui && from
            ? ui->routes().makeScreen(
                  kWebPageRoute, {{"url", url}, {"addedSessionKey", false}, {"useURLAsFallbackTitle", true}})
            : nullptr;
    if (!screen) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto nav = KWNavigationViewController::create(screen);
    // The value is sent from the presentation's completion callback, so it arrives only once the
    // page is up.
    from->presentViewController(nav, true, [subscriber] {
      subscriber.sendNext(rx::Unit{});
      subscriber.sendCompleted();
    });
    // A screen that is presenting or moving already presents nothing more:
    // the signal ends without a value rather than never.
    if (!nav->presentingViewController()) subscriber.sendCompleted();
    // There is nothing to cancel: disposing the subscription does not take the page back.
    return rx::Disposable();
  });
}

UnitSignal KWUIStack::navigateToVipMemberVC() {
  // The page exists for one region only. The region is read when the method is called, not on
  // subscription.
  if (stream_.region() != "VN") return UnitSignal::error(KWErrorUtility::nilResultError());
  auto configuration = platform::Configuration::current();
  const std::string url =
      configuration ? configuration->string("web.vipMemberURL", kDefaultVipMemberURL) : kDefaultVipMemberURL;
  // Takes the ordinary way in, so the special-address check applies to the configured address as
  // well.
  return navigateToWebViewControllerWithURL(url, true, false);
}

// Puts the address into the filter service's as a parameter. The base comes from the
// configuration, or from the default when there is none.
std::string KWUIStack::URLByWrappingInFilterServiceURL(const std::string& url) const {
  auto configuration = platform::Configuration::current();
  const std::string base =
      configuration ? configuration->string("web.linkFilterURL", kDefaultLinkFilter) : kDefaultLinkFilter;
  auto parsed = platform::URL::parse(base);
  // A base that cannot be parsed leaves the link as it is, so the page still opens, without the
  // filter around it.
  if (!parsed) return url;
  nlohmann::json params = {{"p", "km"}, {"url", url}};
  // The language goes along only when the hub has a locale: "en" adds lang=en, none leaves the
  // parameter out.
  if (const auto& locale = stream_.locale()) params["lang"] = *locale;
  return kw_URLbyMergingParams(*parsed, params).absoluteString();
}

}  // namespace tolvan
