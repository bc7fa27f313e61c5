/*
 * Registers the makers behind the web routes and turns an address into a page on screen. A link
 * first goes through takeSpecialURL, which may hand it to the deep-link manager or swallow it;
 * what is left goes through pushPage to kKWWebPageRoute, so the page screen is built in one place.
 * Chat links are also wrapped by kwWebFilterServiceURL, while deep-link pages and presented pages
 * skip the special-address check. The makers share only a weak hub, locked again at each step, so
 * a registered route or a pending signal does not keep the hub alive.
 */
#include "web/module/KWWebRouteMakers.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "config/KWSitesManager.h"
#include "deeplink/KWDeeplinkManager.h"
#include "deeplink/KWDeeplinkRequest.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWForumThreadComments.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/screens/KWNavigationViewController.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"
#include "util/URLUtilities.h"
#include "web/bridge/KWJSBridgeViewController.h"
#include "web/screens/KWGameAssistViewController.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {

namespace {

using UnitSignal = rx::Signal<rx::Unit>;
using Hub = std::weak_ptr<KWClientStream>;

constexpr const char* kDefaultLinkFilter = "https://link.tolvan.test/";
// The member site's page. On https, where the maker's is plain http: the
// page screen adds the session key to addresses the sites registry names.
constexpr const char* kDefaultVipMemberURL = "https://member-vn.tolvan.test/mobile";

// Reads the current configuration on each call, so a replaced configuration counts from the next
// link on. The fallback also serves when no configuration is set.
std::string setting(const char* key, const char* fallback) {
  auto configuration = platform::Configuration::current();
  return configuration ? configuration->string(key, fallback) : std::string(fallback);
}

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  const auto slash = url.find('/');
  if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) return {};
  std::string scheme = url.substr(0, colon);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::shared_ptr<KWUIManager> uiOf(const Hub& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// Opens the page through its route rather than building the screen here, so whichever maker is
// registered for kKWWebPageRoute decides what appears. A hub that is gone, or one without a UI
// manager, gives an error signal.
UnitSignal pushPage(const Hub& weak, KWWebPageParams params) {
  auto ui = uiOf(weak);
  return ui ? ui->navigate(kKWWebPageRoute, std::move(params))
            : UnitSignal::error(KWErrorUtility::nilResultError());
}

// Whether the address is taken before any page opens for it: the app's deep
// links (handed to the deep-link manager), addresses the sites registry or
// their "params" query turn into a deep-link request (handled as one), and
// any scheme but http(s), which never leaves for the desktop's opener.
bool takeSpecialURL(KWClientStream& hub, const std::string& url) {
  // Without a deep-link manager the first checks are skipped and the scheme alone decides.
  auto deeplinks = hub.manager<KWDeeplinkManager>();
  if (deeplinks && deeplinks->isValidDeeplinkURL(url)) {
    deeplinks->handleNativeURL(url);
    return true;
  }
  // The sites registry is asked first, and only when it gives no request is the address's own
  // query read. That second step takes the raw string, so it also runs for an address that did not
  // parse.
  std::shared_ptr<KWDeeplinkRequest> request;
  if (auto parsed = platform::URL::parse(url); deeplinks && parsed && hub.manager<KWSitesManager>()) {
    const nlohmann::json params = hub.manager<KWSitesManager>()->deeplinkParamsForURL(*parsed);
    if (params.is_object()) request = KWDeeplinkRequest::requestFromParams(params, url, deeplinks->types());
  }
  if (!request && deeplinks) request = KWDeeplinkRequest::extractParamsFromURL(url, deeplinks->types());
  if (request) {
    // The request runs on a subscription of its own. The caller learns only that the address was
    // taken, not how the request ended.
    if (deeplinks) kw_subscribeEmpty(deeplinks->signalByHandleRequest(request));
    return true;
  }
  const std::string scheme = schemeOf(url);
  return !scheme.empty() && scheme != "http" && scheme != "https";
}

UnitSignal openLink(const Hub& weak, const KWWebLinkParams& link) {
  auto hub = weak.lock();
  if (!hub) return UnitSignal::error(KWErrorUtility::nilResultError());
  // A taken address still sends one value, so a caller cannot tell from the signal whether a page
  // opened.
  if (takeSpecialURL(*hub, link.url)) return UnitSignal::just(rx::Unit{});
  KWWebPageParams page{.url = link.url,
                       .addedSessionKey = link.addedSessionKey,
                       .preferUIWebView = link.preferUIWebView,
                       .useURLAsFallbackTitle = false};
  // Copied only when the link states it; otherwise the default of KWWebPageParams stands.
  if (link.hideBar) page.hideBar = *link.hideBar;
  return pushPage(weak, std::move(page));
}

UnitSignal openChatLink(const Hub& weak, const std::string& url) {
  auto hub = weak.lock();
  if (!hub) return UnitSignal::error(KWErrorUtility::nilResultError());
  if (takeSpecialURL(*hub, url)) return UnitSignal::just(rx::Unit{});
  auto parsed = platform::URL::parse(url);
  if (!parsed) return UnitSignal::error(KWErrorUtility::nilResultError());
  // The session key goes on the chat address before it is wrapped, so it travels inside the
  // service's "url" parameter and not on the service's own query. Without a sites manager the
  // address goes on unchanged.
  auto withKey = hub->manager<KWSitesManager>()
                     ? hub->manager<KWSitesManager>()->addSessionKeyIfNeededToURL(*parsed)
                     : rx::Signal<platform::URL>::just(*parsed);
  // take(1) keeps a later value from pushing a second page. The hub is locked again because the
  // key may arrive after it has gone; the signal then ends without a value instead of failing.
  return withKey.take(1).flattenMap([weak](const platform::URL& address) -> UnitSignal {
    auto h = weak.lock();
    if (!h) return UnitSignal::empty();
    return pushPage(weak, {.url = kwWebFilterServiceURL(address.absoluteString(), h->locale()),
                           .addedSessionKey = true,
                           .useURLAsFallbackTitle = false});
  });
}

// Nothing happens until the signal is subscribed to. The value comes from the completion of the
// presentation, so it means the page is up, not just asked for.
UnitSignal presentPage(const Hub& weak, const std::string& url) {
  return UnitSignal::create([weak, url](const rx::Subscriber<rx::Unit>& subscriber) {
    auto ui = uiOf(weak);
    auto* from = ui ? ui->frontMostNavigationController() : nullptr;
    // The address stays the title until the page names itself.
    auto screen = from ? ui->routes().makeScreen(kKWWebPageRoute, {.url = url}) : nullptr;
    // With no hub, UI manager, front-most navigation controller or screen, the signal completes
    // without a value or an error.
    if (!screen) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    auto nav = KWNavigationViewController::create(screen);
    from->presentViewController(nav, true, [subscriber] {
      subscriber.sendNext(rx::Unit{});
      subscriber.sendCompleted();
    });
    // A screen that is presenting or moving already presents nothing more:
    // the signal ends without a value rather than never.
    if (!nav->presentingViewController()) subscriber.sendCompleted();
    return rx::Disposable();
  });
}

// The page opens by its link route; the comments come on the page that came
// on top for it, when that page offers them.
rx::Signal<rx::Unit> webRouteMakersForumThreadPage(const Hub& hub, const KWWebForumThreadPageParams& params) {
  auto ui = uiOf(hub);
  if (!ui) return rx::Signal<rx::Unit>::empty();
  auto* nav = ui->frontMostNavigationController();
  // Kept only to compare addresses later and never dereferenced, as the screen may be gone by
  // then. When the link route takes the address without opening a page, the top screen is still
  // this one and no comments are added.
  const void* before = nav ? nav->topViewController() : nullptr;
  return ui->navigate(kKWWebLinkRoute, {.url = params.url})
      .take(1)
      .doNext([hub, params, before](const rx::Unit&) {
        auto h = hub.lock();
        auto manager = uiOf(hub);
        auto* front = manager ? manager->frontMostNavigationController() : nullptr;
        auto* top = front ? front->topViewController() : nullptr;
        auto comments = h ? h->ports().find<KWForumThreadComments>() : nullptr;
        if (!top || top == before || !comments) return;
        // The page is the top screen seen as a bridge host: owned as the screen.
        auto* bridged = dynamic_cast<KWJSBridgeViewController*>(top);
        // The aliasing constructor shares ownership with the screen while pointing at its bridge
        // side, so no second owner is made for the same object.
        auto page =
            bridged ? std::shared_ptr<KWJSBridgeViewController>(platform::sharedSelf(top), bridged) : nullptr;
        if (!page || (page->jsBridgeOperations() & KWJSBridgeHostShowCommentsEntryBarAndList) == 0) return;
        page->showCommentsEntryBarAndListWithThreadID(
            comments->commentObjectIDForForumThread(params.threadID, h->region()),
            platform::URL::parse(params.url), params.forumID);
      });
}

}  // namespace

std::string kwWebFilterServiceURL(const std::string& url, const std::optional<std::string>& locale) {
  auto parsed = platform::URL::parse(setting("web.linkFilterURL", kDefaultLinkFilter));
  if (!parsed) return url;
  // The wrapped address carries the session key: the service is reached over
  // https whatever the setting says (a plain-http base would send the key in
  // clear).
  if (parsed->scheme() != "https") parsed->setScheme("https");
  nlohmann::json params = {{"p", "km"}, {"url", url}};
  if (locale) params["lang"] = *locale;
  return kw_URLbyMergingParams(*parsed, params).absoluteString();
}

void kwAddWebRoutes(KWRoutes& routes, const Hub& hub) {
  kwAddWebLinkRoutes(routes, hub);
  routes.addScreen(kKWWebPageRoute,
                   [hub](const KWWebPageParams& params) -> std::shared_ptr<platform::ui::ViewController> {
                     auto h = hub.lock();
                     if (!h) return nullptr;
                     KWWebViewController::Options options;
                     options.preferUIWebView = params.preferUIWebView;
                     options.hideNavigationBar = params.hideBar;
                     options.useURLAsFallbackTitle = params.useURLAsFallbackTitle;
                     auto screen = KWViewController::make<KWWebViewController>(h->screenContext(), options);
                     // An empty address leaves the screen without a load, where the assist page
                     // below passes its address on as it is.
                     if (!params.url.empty()) screen->setLoadURL(params.url, params.addedSessionKey);
                     screen->setHidesBottomBarWhenPushed(true);
                     return screen;
                   });
  routes.addScreen(
      kKWWebAssistPageRoute,
      [hub](const KWWebAssistPageParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto h = hub.lock();
        if (!h) return nullptr;
        auto page = KWViewController::make<KWGameAssistViewController>(h->screenContext());
        page->setLoadURL(params.url, false);
        page->setHidesBottomBarWhenPushed(true);
        return page;
      });
}

void kwAddWebLinkRoutes(KWRoutes& routes, const Hub& hub) {
  // From JSON only "url" and "hideBar" can be set, and "url" must be there. The session key flag
  // and preferUIWebView can be given by native callers alone.
  routes.add(kKWWebLinkRoute, [hub](const KWWebLinkParams& link) { return openLink(hub, link); },
             {.fromJSON = KWJSONFields<KWWebLinkParams>()
                              .field("url", &KWWebLinkParams::url, KWJSONField::Required)
                              .field("hideBar", &KWWebLinkParams::hideBar)});
  routes.add(kKWWebForumThreadPageRoute,
             [hub](const KWWebForumThreadPageParams& p) { return webRouteMakersForumThreadPage(hub, p); });
  routes.add(kKWWebChatLinkRoute,
             [hub](const KWWebChatLinkParams& link) { return openChatLink(hub, link.url); });
  // Goes to pushPage and not openLink: a web address whose "params" name a deep link would
  // otherwise be turned into a request again instead of opening. The classification refuses
  // whatever is not a web address.
  routes.add(kKWWebDeeplinkPageRoute, [hub](const KWWebDeeplinkPageParams& p) {
    if (KWLinkPolicy::classify(p.url) != KWLinkPolicy::Target::Web)
      return UnitSignal::error(KWErrorUtility::wrongParamError());
    return pushPage(hub, {.url = p.url, .useURLAsFallbackTitle = false});
  });
  routes.add(kKWWebPresentRoute, [hub](const KWWebPresentParams& p) { return presentPage(hub, p.url); });
  routes.add(kKWVipMemberRoute, [hub](const KWNoParams&) {
    auto h = hub.lock();
    // The region is read at each navigation, so a change of region counts without registering the
    // routes again.
    if (!h || h->region() != "VN") return UnitSignal::error(KWErrorUtility::nilResultError());
    return openLink(hub, {.url = setting("web.vipMemberURL", kDefaultVipMemberURL), .preferUIWebView = true});
  });
}

}  // namespace tolvan
