/*
 * Turns links into request objects and requests into navigator calls. The entry points for URLs
 * and activities build a request and pass it to handleRequest, which goes through
 * navigateWhenSignedIn to navigateWithRequest; that one picks the screen by the request's kind.
 * Requests that carry a game open the game page first and continue in navigateWithGameIDRequest,
 * and page addresses go through openPage, which may lead back into navigateWithRequest for a
 * nested deep link. Closures that may run later hold the manager weakly and do nothing for it once
 * it is gone.
 */
#include "deeplink/KWDeeplinkManager.h"

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkNavigator.h"
#include "deeplink/KWDeeplinkTypes.h"
#include "deeplink/KWPushParams.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "hub/KWSession.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using UnitSignal = rx::Signal<rx::Unit>;

KWLogSource logSource() {
  return KWLogSource::ofClass("KWDeeplinkManager");
}

}  // namespace

const KWDeeplinkTypes& KWDeeplinkManager::types() const {
  return *KWDeeplinkTypes::of(stream().ports());
}

std::optional<bool> KWDeeplinkManager::appLaunchHandleAppContinueUserActivity(
    const KWUserActivity& activity) {
  if (activity.activityType != kKWUserActivityTypeBrowsingWeb) return false;
  const std::string& page = activity.webpageURL;
  std::shared_ptr<KWDeeplinkRequest> request;
  // The order sets the precedence: the sites lookup, then a request carried in the page's own
  // address, then the page itself as a plain URL request. The last step leaves no null request, so
  // a web activity is always answered with true.
  if (siteParamsLookup_) request = siteParamsLookup_(page);
  if (!request) request = KWDeeplinkRequest::extractParamsFromURL(page, types());
  if (!request) {
    auto plain = std::make_shared<KWDeeplinkURLRequest>();
    plain->setUrl(page);
    request = plain;
  }
  return handleRequest(request);
}

std::optional<bool> KWDeeplinkManager::appLaunchHandleAppOpenURL(const std::string& url) {
  // Older addresses are tried first because handleNativeURL accepts just the hosts "chat" and
  // "deeplink" and would refuse them.
  if (auto older = KWDeeplinkRequest::requestFromOldNativeUrl(url, types())) return handleRequest(older);
  return handleNativeURL(url);
}

bool KWDeeplinkManager::isValidDeeplinkURL(const std::string& url) const {
  auto parsed = platform::URL::parse(url);
  if (!parsed || !KWClientStream::supportedSchemes().count(parsed->scheme()) || parsed->host() != "deeplink")
    return false;
  return KWDeeplinkRequest::requestFromParams(KWDeeplinkRequest::queryDictionary(url), types()) != nullptr;
}

bool KWDeeplinkManager::handleNativeURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  // A "chat" host with a foreign scheme fails this test and is then refused by the next one, since
  // its host is not "deeplink".
  if (parsed && parsed->host() == "chat" && KWClientStream::supportedSchemes().count(parsed->scheme()))
    return handleChatURL(*parsed);
  if (!parsed || parsed->host() != "deeplink") return false;
  auto request = KWDeeplinkRequest::requestFromParams(KWDeeplinkRequest::queryDictionary(url), types());
  if (!request) return false;
  return handleRequest(request);
}

bool KWDeeplinkManager::needsLogin(const KWDeeplinkRequest& request) const {
  // Compares with the user session type, so a guest and every other kind of session count as not
  // signed in.
  return request.needsUserSession() && stream().sessionType() != KWSessionTypeUser;
}

bool KWDeeplinkManager::handleChatURL(const platform::URL& url) {
  std::string path = url.path();
  // The path lookup takes the path without its leading slash: "/s/42" becomes "s/42".
  if (!path.empty() && path.front() == '/') path.erase(0, 1);
  auto payload = KWPushParams::payloadForPath(path);
  auto params = payload ? KWPushParams::fromJSONDictionary(*payload, types()) : std::nullopt;
  // Rejecting everything but the four chat types here comes before the login step, so a bad chat
  // link does not bring up a login screen.
  if (!params ||
      (params->type != KWPushParams::kPrivateChat && params->type != KWPushParams::kDiscussionChat &&
       params->type != KWPushParams::kClanChat && params->type != KWPushParams::kSystemChat))
    return false;
  // The closure may wait in the navigator's landing block, and this manager owns the navigator; a
  // strong reference here could tie the two into a cycle. The payload is copied because the local
  // one ends with this call.
  auto weak = platform::weakSelf(this);
  navigateWhenSignedIn(true, [weak, chat = *payload]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    if (!self || !self->navigator_) return rx::Signal<rx::Unit>::empty();
    return self->navigator_->navigateToChatPath(chat);
  });
  return true;
}

void KWDeeplinkManager::navigateWhenSignedIn(bool needsUser,
                                             std::function<rx::Signal<rx::Unit>()> navigation) {
  if (!needsUser || stream().sessionType() == KWSessionTypeUser) {
    kw_subscribeEmpty(navigation());
    return;
  }
  // Without a navigator there is neither a login screen nor a place to keep the navigation, so it
  // is dropped; the callers still report the link as taken.
  if (!navigator_) return;
  kw_subscribeEmpty(navigator_->presentLoginViewControllerForGuest());
  // The block holds the function that builds the signal, not a signal, so the request is resolved
  // at the time of the landing.
  navigator_->setCustomLandingBlock([navigation] { kw_subscribeEmpty(navigation()); });
}

bool KWDeeplinkManager::handleRequest(const std::shared_ptr<KWDeeplinkRequest>& request) {
  if (!request) return false;
  auto weak = platform::weakSelf(this);
  // Capturing the shared pointer keeps the request alive until the login is over.
  navigateWhenSignedIn(needsLogin(*request), [weak, request]() -> rx::Signal<rx::Unit> {
    auto self = weak.lock();
    return self ? self->navigateWithRequest(request) : rx::Signal<rx::Unit>::empty();
  });
  return true;
}

rx::Signal<bool> KWDeeplinkManager::signalByHandleRequest(const std::shared_ptr<KWDeeplinkRequest>& request) {
  if (!request) return rx::Signal<bool>::just(false);
  auto weak = platform::weakSelf(this);
  if (!needsLogin(*request)) return navigateWithRequest(request).map([](const rx::Unit&) { return true; });
  // Waits for the landing block: it sends YES once a user session has
  // launched, then the navigation follows and ends with YES.
  auto landed = rx::Signal<bool>::create([weak, request](const rx::Subscriber<bool>& subscriber) {
    auto self = weak.lock();
    if (!self || !self->navigator_) {
      // With no navigator this part completes without a value, and the part after it then ends in
      // the wrong-parameter error of navigateWithRequest. With the manager gone, both parts are
      // empty.
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    kw_subscribeEmpty(self->navigator_->presentLoginViewControllerForGuest());
    self->navigator_->setCustomLandingBlock([subscriber] {
      subscriber.sendNext(true);
      subscriber.sendCompleted();
    });
    return rx::Disposable();
  });
  // defer puts off building the navigation until the landing part has completed. ignoreValues
  // drops the navigation's own values, so map serves just to change the signal's type, and the
  // single true at the end means the navigation completed. A failed navigation passes its error on
  // and that last true is not sent.
  return landed.concat(rx::Signal<bool>::defer([weak, request]() -> rx::Signal<bool> {
    auto self = weak.lock();
    if (!self) return rx::Signal<bool>::empty();
    return self->navigateWithRequest(request)
        .ignoreValues()
        .map([](const rx::Unit&) { return true; })
        .concat(rx::Signal<bool>::just(true));
  }));
}

UnitSignal KWDeeplinkManager::openPage(const std::string& url) {
  switch (KWLinkPolicy::classify(url)) {
    case KWLinkPolicy::Target::Web:
      if (navigator_) return navigator_->navigateToWebViewControllerWithURL(url);
      return UnitSignal::empty();
    case KWLinkPolicy::Target::AppDeeplink: {
      auto request = KWDeeplinkRequest::requestFromParams(KWDeeplinkRequest::queryDictionary(url), types());
      // A deep link that gives no request leaves the switch and is logged and refused like a
      // foreign scheme.
      if (!request) break;
      // A linked request that needs a user goes through the guest login too.
      if (needsLogin(*request)) {
        // The returned signal sends its value at once, while the navigation itself waits for the
        // login; a caller cannot learn its outcome from here.
        handleRequest(request);
        return UnitSignal::just(rx::unit);
      }
      return navigateWithRequest(request);
    }
    case KWLinkPolicy::Target::Refused:
      break;
  }
  KWLog::KWLogInfoSelf(logSource(), "openPage:", KWLogLevelInfo, "Refusing link: %@", url);
  return UnitSignal::error(KWErrorUtility::wrongParamError());
}

UnitSignal KWDeeplinkManager::navigateWithRequest(const std::shared_ptr<KWDeeplinkRequest>& request) {
  if (!request) return UnitSignal::error(KWErrorUtility::wrongParamError());
  KWLog::KWLogInfoSelf(logSource(), "navigateWithRequest:", KWLogLevelInfo, "Navigating with deeplink: %@",
                       request->description());
  if (!navigator_) return UnitSignal::error(KWErrorUtility::wrongParamError());
  auto nav = navigator_;
  // The static casts below rest on kind() matching the request's real class; a new kind needs a
  // case with the right cast.
  switch (request->kind()) {
    case KWDeeplinkKind::Route: {
      // A feature's kind opens its route; without the feature the app has
      // no such kind, so the link never reads into one.
      const auto& routed = static_cast<const KWDeeplinkRouteRequest&>(*request);
      return nav->navigateToRoute(routed.route(), routed.routeParams());
    }
    case KWDeeplinkKind::URL:
      if (auto url = static_cast<const KWDeeplinkURLRequest&>(*request).url()) return openPage(*url);
      break;
    case KWDeeplinkKind::Assist: {
      const auto& assist = static_cast<const KWDeeplinkAssistRequest&>(*request);
      // The assist address goes to its own screen without passing openPage, so the web-only test
      // has to be made here.
      if (!assist.assistURL || KWLinkPolicy::classify(*assist.assistURL) != KWLinkPolicy::Target::Web)
        return UnitSignal::error(KWErrorUtility::wrongParamError());
      return nav->navigateToGameAssistURL(*assist.assistURL);
    }
    case KWDeeplinkKind::GameDetail: {
      auto game = std::static_pointer_cast<KWDeeplinkGameDetailRequest>(request);
      auto weak = platform::weakSelf(this);
      // The page opens once the game navigation sends a value: game 3 with a url shows the game
      // first and the web page over it as a second step. Capturing the request keeps its pageURL
      // alive until then. If that address is refused, the game has already opened and the signal
      // still ends in an error.
      return nav->navigateToGameDeeplink(*game).flattenMap([weak, game](const rx::Unit&) -> UnitSignal {
        auto self = weak.lock();
        if (!self || !game->pageURL) return UnitSignal::just(rx::unit);
        return self->openPage(*game->pageURL);
      });
    }
    case KWDeeplinkKind::HLS:
      if (auto url = static_cast<const KWDeeplinkHLSRequest&>(*request).streamURL) return openPage(*url);
      break;
    case KWDeeplinkKind::QTV:
    case KWDeeplinkKind::QTVAlias:
    case KWDeeplinkKind::TarpoHome:
    case KWDeeplinkKind::TarpoCategories:
    case KWDeeplinkKind::TarpoByCategory: {
      // A reference dynamic_cast throws when the class does not match, so each kind listed above
      // must derive from KWDeeplinkRequestWithGameID.
      const auto& withGame = dynamic_cast<const KWDeeplinkRequestWithGameID&>(*request);
      // Game id 0 means no game page: the link goes straight to its screen.
      if (withGame.gameID() == 0) return navigateWithGameIDRequest(request);
      // This request is a local that ends with the call, so a navigator must take what it needs
      // from it before returning its signal.
      KWDeeplinkGameDetailRequest page(withGame.gameID());
      if (withGame.offersTabKey()) page.tabKey = withGame.tabKey();
      auto weak = platform::weakSelf(this);
      return nav->navigateToGameDeeplink(page).flattenMap([weak, request](const rx::Unit&) -> UnitSignal {
        auto self = weak.lock();
        if (!self) return UnitSignal::empty();
        return self->navigateWithGameIDRequest(request);
      });
    }
    case KWDeeplinkKind::Forum:
      // No screen takes a forum link yet.
      break;
  }
  // Reached by a URL or HLS request without an address and by forum links.
  return UnitSignal::error(KWErrorUtility::wrongParamError());
}

UnitSignal KWDeeplinkManager::navigateWithGameIDRequest(const std::shared_ptr<KWDeeplinkRequest>& request) {
  // Checked again because this method is public and also runs after the game page, when the
  // navigator may have been replaced or removed.
  if (!request || !navigator_) return UnitSignal::error(KWErrorUtility::wrongParamError());
  switch (request->kind()) {
    case KWDeeplinkKind::QTV:
      return navigator_->navigateToTolvanTVWithChannelID(
          static_cast<const KWDeeplinkQTVRequest&>(*request).channel);
    case KWDeeplinkKind::QTVAlias:
      return navigator_->navigateToTolvanTVWithChannelAlias(
          static_cast<const KWDeeplinkQTVAliasRequest&>(*request).alias.value_or(""));
    case KWDeeplinkKind::TarpoHome:
      return navigator_->navigateToTolvanLiveHome();
    case KWDeeplinkKind::TarpoCategories:
      return navigator_->navigateToTolvanLiveCategories();
    case KWDeeplinkKind::TarpoByCategory:
      return navigator_->navigateToTolvanLiveCategoryID(
          static_cast<const KWDeeplinkTarpoByCategoryRequest&>(*request).categoryID);
    // Kinds without a second step after a game page are refused.
    default:
      return UnitSignal::error(KWErrorUtility::wrongParamError());
  }
}

}  // namespace tolvan
