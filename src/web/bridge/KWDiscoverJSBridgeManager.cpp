/*
 * Turns requests sent by a web page into native actions and answers the page with a reply string
 * through a callback. Text or a JSON dictionary is parsed into a typed request, screened, then
 * offered to four dispatchers in turn until one claims it; a request that none claims gets the
 * unknown error. Screen actions go through the UI operations, app-wide ones through the app
 * operations, and page cache reads and writes through the page store. Work that finishes later is
 * subscribed under the session lifetime, with a shared flag that lets only the first outcome reach
 * the page.
 */
#include "web/bridge/KWDiscoverJSBridgeManager.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/views/ViewHud.h"
#include "util/JSONNumbers.h"
#include "util/KWCache.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "web/bridge/KWDiscoverJSBridgeParser.h"
#include "web/bridge/KWDiscoverJSBridgeResponse.h"
#include "web/bridge/KWJSBridgeAppOperations.h"
#include "web/bridge/KWJSBridgeFlowOperations.h"
#include "web/bridge/KWJSBridgeForumRequests.h"
#include "web/bridge/KWJSBridgePageRequests.h"
#include "web/bridge/KWJSBridgeShareRequests.h"
#include "web/bridge/KWJSBridgeUIOperations.h"
#include "web/bridge/KWJSBridgeViewController.h"

namespace tolvan {
namespace {

using Parser = KWDiscoverJSBridgeParser;

// A null host offers nothing, so a true result also proves that the host can be dereferenced. The
// operations are a bit set: with a host value of 6, asking for 4 gives true and asking for 1 gives
// false.
bool offers(const KWDiscoverJSBridgeManager::Host& host, uint32_t operation) {
  return host && (host->jsBridgeOperations() & operation) != 0;
}

// A missing URL becomes an empty string, so callers that must not act without a URL have to test
// the optional themselves.
std::string urlText(const std::optional<platform::URL>& url) {
  return url ? url->absoluteString() : std::string();
}

bool isHTTP(const std::optional<platform::URL>& url) {
  return url && (url->scheme() == "http" || url->scheme() == "https");
}

// Typed view of a request, chosen by comparing type keys. The match is exact: a type derived from
// R with its own key is not matched. The pointer refers to the caller's request and does not own
// it, so it must not outlive that request.
template <class R>
const R* as(const KWDiscoverJSBridgeRequest& request) {
  // The static cast relies on the key alone, so two request types sharing one kTypeKey would be
  // cast to the wrong type.
  return request.typeKey() == R::kTypeKey ? static_cast<const R*>(&request) : nullptr;
}

}  // namespace

// The flow operations may be left out, in which case a default object is made. The app and UI
// operations may end up null, which is why the methods below test them before use.
KWDiscoverJSBridgeManager::KWDiscoverJSBridgeManager(KWClientStream& stream,
                                                     std::shared_ptr<KWJSBridgeAppOperations> app,
                                                     std::shared_ptr<KWJSBridgeUIOperations> ui,
                                                     std::shared_ptr<KWJSBridgeFlowOperations> flows,
                                                     Stores stores)
    : KWManager(stream, "KWDiscoverJSBridgeManager"),
      app_(std::move(app)),
      ui_(std::move(ui)),
      flows_(flows ? std::move(flows) : std::make_shared<KWJSBridgeFlowOperations>()),
      pageStore_(std::move(stores.cacheWithDirectory)),
      imageLoader_(std::move(stores.fetchPicture)) {
  TOLVAN_DEBUG_CHECK(app_, "the bridge dispatcher is made with the app's operations");
}

KWDiscoverJSBridgeManager::~KWDiscoverJSBridgeManager() = default;

// Parsing failure is not handled here: a null request is passed on, so handleItem is the one place
// that answers malformed input for both entry points.
void KWDiscoverJSBridgeManager::handleData(std::string_view text, const Host& webVC, const Delegate& delegate,
                                           const Callback& callback) {
  handleItem(Parser::requestFromString(text), webVC, delegate, callback);
}

void KWDiscoverJSBridgeManager::handleDictionary(const nlohmann::json& dictionary, const Host& webVC,
                                                 const Delegate& delegate, const Callback& callback) {
  handleItem(Parser::requestFromDictionary(dictionary), webVC, delegate, callback);
}

// Common entry for parsed requests. The checks run in order: callback, request, visibility, then
// picture loading, and only afterwards is the request dispatched.
void KWDiscoverJSBridgeManager::handleItem(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request,
                                           const Host& webVC, const Delegate& delegate,
                                           const Callback& callback) {
  // Without a callback the request is dropped before it has any effect, even if it is one whose
  // action needs no reply.
  if (!callback) return;
  if (!request) return callback(Parser::paramErrorResponse());
  // A hidden page may still report that it has finished loading, but nothing else. A null host
  // skips this test, so requests without a host go on to the dispatchers, where host operations
  // are refused by offers.
  if (webVC && !webVC->jsBridgeIsShown() && request->typeKey() != KWJSBridgeEndLoading::kTypeKey) {
    KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), "handleItem:", KWLogLevelError,
                         "Refused %@ from a page nobody sees", std::string(request->typeKey()));
    return callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
  }
  if (request->typeKey() == KWDiscoverJSBridgeScreenShotShareRequest::kTypeKey) {
    auto share = std::static_pointer_cast<KWDiscoverJSBridgeScreenShotShareRequest>(request);
    // With no sources to load, the share request falls through and is dispatched at once with
    // imageArr as the parser left it.
    if (!share->imageSources.empty()) {
      // The pictures load off the main loop; the page's host and delegate are
      // not kept alive for it.
      auto weak = platform::weakSelf(this);
      std::weak_ptr<KWJSBridgeViewController> weakHost = webVC;
      std::weak_ptr<KWClosableViewControllerDelegate> weakDelegate = delegate;
      // The handler owns the share request and a copy of the callback, so both survive until the
      // pictures arrive. The visibility test is not repeated at that point.
      imageLoader_.load(share->imageSources, [weak, share, weakHost, weakDelegate,
                                              callback](KWJSBridgeImageLoader::Images images) {
        auto me = weak.lock();
        // The page still gets an answer if the manager has gone while the pictures were loading.
        if (!me) return callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
        share->imageArr = std::move(images);
        // Calls dispatch rather than handleItem, because imageSources is still filled and
        // handleItem would start the load again. The host and delegate may be null here if they
        // were released meanwhile.
        me->dispatch(share, weakHost.lock(), weakDelegate.lock(), callback);
      });
      // The load handler does the dispatch; going on from here would dispatch the request twice.
      return;
    }
  }
  dispatch(request, webVC, delegate, callback);
}

// A dispatcher returns true once it has claimed the request, even if it answered with an error,
// and false to pass it on with the callback untouched. Keeping to this matters when adding a
// branch: answering and then returning false would let a later step answer again. The share and
// forum flows receive the shared pointer, so they can keep the request beyond this call.
void KWDiscoverJSBridgeManager::dispatch(const std::shared_ptr<KWDiscoverJSBridgeRequest>& request,
                                         const Host& webVC, const Delegate& delegate,
                                         const Callback& callback) {
  if (dispatchPageAction(*request, webVC, delegate, callback)) return;
  if (dispatchNavigation(*request, webVC, callback)) return;
  if (dispatchShareFlow(request, webVC, callback)) return;
  if (dispatchForumFlow(request, webVC, callback)) return;
  KWLog::KWLogInfoSelf(KWLogSource::instance(className(), this), "handleItem:", KWLogLevelInfo,
                       "No action for %@", std::string(request->typeKey()));
  callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
}

// Handles requests about the page itself, its host, the app and the cache. The chain tests one
// type at a time, and only the final else returns false.
bool KWDiscoverJSBridgeManager::dispatchPageAction(const KWDiscoverJSBridgeRequest& request,
                                                   const Host& webVC, const Delegate& delegate,
                                                   const Callback& callback) {
  // These two lambdas hold the callback by reference, so they may only be used before this method
  // returns. Work that answers later has to copy the callback instead.
  const auto success = [&callback] { callback(Parser::successResponse()); };
  const auto unknown = [&callback] { callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); };

  if (as<KWDiscoverJSBridgeLogRequest>(request)) {
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeDownloadImageRequest>(request)) {
    // Only a picture of the web is fetched and saved; the saver shows on the host how it went.
    if (isHTTP(r->imageURL) && app_) app_->downloadAndSaveImage(*r->imageURL, webVC);
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeLaunchNativeRequest>(request)) {
    // Unlike the deeplink branch, this one reports the outcome: a missing URL, no app operations
    // or a refusal by the app all give the parameter error.
    const bool handled = r->redirectURL && app_ && app_->handleOldNativeURL(*r->redirectURL);
    callback(handled ? Parser::successResponse() : Parser::paramErrorResponse());
  } else if (auto* r = as<KWDiscoverJSBridgeAvailableRequest>(request)) {
    KWDiscoverJSBridgeAvailableResponse reply;
    reply.cmd = r->cmd.value_or("");
    // Tells the page whether a command name is a known request type. A missing name is answered
    // with an empty cmd and available set to false. Known does not mean that the current host
    // offers the operation.
    reply.available = r->cmd && KWDiscoverJSBridgeRequest::isTypeKey(*r->cmd);
    callback(Parser::stringFromResponse(reply));
  } else if (as<KWDiscoverJSBridgeCloseWindowRequest>(request)) {
    // The delegate is told even without a host, and then receives a null view controller. A
    // missing delegate still gives success.
    if (delegate) delegate->closableVCDidTapClose(webVC ? webVC->jsBridgeViewController() : nullptr);
    success();
  } else if (as<KWDiscoverJSBridgeCheckFBInstalledRequest>(request)) {
    KWDiscoverJSBridgeCheckFBInstalledResponse reply;
    reply.installed = app_ && app_->canOpenURL("fb://");
    callback(Parser::stringFromResponse(reply));
  } else if (auto* r = as<KWDiscoverJSBridgeAnalyticsLogRequest>(request)) {
    if (app_) app_->logCmd(r->cmd.value_or(""), r->desc.value_or(""));
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeLoadingHudRequest>(request)) {
    // Showing and hiding arrive as separate requests, and the indicator is shown without a
    // timeout, so a page that shows it has to send a second request to hide it.
    if (auto* screen = webVC ? webVC->jsBridgeViewController() : nullptr) {
      if (r->show) {
        hudShowLoadingInViewWithoutTimeout(*screen);
      } else {
        hudHideInView(*screen);
      }
    }
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeDeeplinkRequest>(request)) {
    // The result of handling the URL is not passed on: the page gets success even when the URL is
    // missing.
    if (r->url && app_) app_->handleNativeURL(*r->url);
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeSetNavStateRequest>(request)) {
    // The comma expression sends the error first and then returns true, which marks the request as
    // claimed and stops dispatch from trying the other steps. The same form is used in the
    // branches below.
    if (!offers(webVC, KWJSBridgeHostSetNavigationState)) return unknown(), true;
    webVC->setWebViewNavigationStateWithTitle(r->title, r->isHome);
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeShowCommentsRequest>(request)) {
    if (!offers(webVC, KWJSBridgeHostShowCommentsEntryBar)) return unknown(), true;
    // Without an object no bar can show: the page hears so, as for the comment lists.
    if (!r->threadID || r->threadID->empty()) return unknown(), true;
    webVC->showCommentsEntryBarWithThreadID(r->threadID, r->shareURL, r->forumID);
    success();
  } else if (as<KWDiscoverJSBridgeHideCommentsRequest>(request)) {
    if (!offers(webVC, KWJSBridgeHostHideCommentsEntryBar)) return unknown(), true;
    webVC->hideCommentsEntryBar();
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeShowLoginRequest>(request)) {
    showLoginWithReq(*r, callback);
  } else if (auto* r = as<KWJSBridgePullToRefresh>(request)) {
    if (!offers(webVC, KWJSBridgeHostPullToRefresh)) return unknown(), true;
    webVC->setEnablePullToRefreshForBridge(r->enable);
    success();
  } else if (auto* r = as<KWJSBridgeCacheGetRequest>(request)) {
    cacheGetWithReq(*r, callback);
  } else if (auto* r = as<KWJSBridgeCacheSetRequest>(request)) {
    cacheSetWithReq(*r, callback);
  } else if (auto* r = as<KWJSBridgeEndLoading>(request)) {
    // Answered like every other host operation the host lacks, so the page
    // never waits for an answer that cannot come.
    if (!offers(webVC, KWJSBridgeHostDidSendEndLoading)) return unknown(), true;
    webVC->jsBridgeDidSendEndLoadingForURL(r->url);
    success();
  } else if (auto* r = as<KWJSBridgeStartTracking>(request)) {
    if (offers(webVC, KWJSBridgeHostWebViewProvider))
      if (auto provider = webVC->jsBridgeWebViewProvider()) provider->startTracking(*r);
  } else if (auto* r = as<KWJSBridgeStopTracking>(request)) {
    if (offers(webVC, KWJSBridgeHostWebViewProvider))
      if (auto provider = webVC->jsBridgeWebViewProvider()) provider->stopTracking(*r);
  } else if (auto* r = as<KWJSBridgeForumV2ShowAuthorOnly>(request)) {
    if (!offers(webVC, KWJSBridgeHostShowAuthorOnlyButton)) return unknown(), true;
    webVC->showAuthorOnlyButton(r->show, r->selected);
    success();
  } else {
    return false;
  }
  return true;
}

// Handles requests that open another screen. Some branches start the navigation and report success
// at once, whatever comes of it; others hand the callback to navigateAnsweringOnce, and the page
// hears the real outcome.
bool KWDiscoverJSBridgeManager::dispatchNavigation(const KWDiscoverJSBridgeRequest& request,
                                                   const Host& webVC, const Callback& callback) {
  (void)webVC;
  const auto success = [&callback] { callback(Parser::successResponse()); };
  const auto unknown = [&callback] { callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); };
  auto* ui = ui_.get();

  if (auto* r = as<KWDiscoverJSBridgeOpenURLRequest>(request)) {
    // An absent hideBar counts as 0 and keeps the bar, while any other number hides it. Without a
    // URL nothing opens, yet success is still sent.
    if (ui && r->url)
      kw_subscribeEmpty(ui->navigateToWebViewControllerWithURL(urlText(r->url), r->hideBar.value_or(0) != 0));
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeNavigateProfileRequest>(request)) {
    if (ui) kw_subscribeEmpty(ui->navigateToUserProfileWithUserID(r->uid));
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeEnterCommentListRequest>(request)) {
    // The thread ID is needed to build the route, so it is tested before being dereferenced. The
    // forum ID is passed on as it is.
    if (!r->threadID || !ui) return unknown(), true;
    navigateAnsweringOnce(ui->navigateToCommentListWithThreadID(*r->threadID, r->forumID), callback);
  } else if (auto* r = as<KWDiscoverJSBridgeEnterCommentReplyListRequest>(request)) {
    if (!r->threadID || !ui) return unknown(), true;
    navigateAnsweringOnce(ui->navigateToCommentReplyListWithThreadID(*r->threadID, r->commentID), callback);
  } else if (auto* r = as<KWDiscoverJSBridgeShareURLRequest>(request)) {
    // The game id comes as text; anything but a whole 32-bit number is game 0.
    const uint32_t gameID =
        r->gameID ? jsonIntegerOrText<uint32_t>(nlohmann::json(*r->gameID)).value_or(0) : 0;
    // A missing share URL does not stop the share screen: it is passed as an empty string.
    if (ui) kw_subscribeEmpty(ui->presentShareViewControllerWithURL(urlText(r->shareURL), gameID));
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeGameWebViewRequest>(request)) {
    if (ui && r->url)
      kw_subscribeEmpty(ui->navigateToWebViewControllerWithURL(urlText(r->url), r->hideBar.value_or(0) != 0));
    success();
  } else if (auto* r = as<KWDiscoverJSBridgePlayVideoRequest>(request)) {
    if (ui) ui->presentVideoPlayerForJSBridgeReq(*r);
    success();
  } else if (auto* r = as<KWDiscoverJSBridgeTolvanTVRequest>(request)) {
    if (ui) kw_subscribeEmpty(ui->navigateToTolvanTVWithChannelID(r->channelID));
    success();
  } else if (auto* r = as<KWJSBridgeOpenImageModal>(request)) {
    if (!ui) return unknown(), true;
    // A missing image URL is passed on as an empty string, so it is left to the navigation signal
    // to report the outcome.
    navigateAnsweringOnce(ui->presentImageFullScreenWithURL(urlText(r->imageURL)), callback);
  } else if (auto* r = as<KWJSBridgeForumV2UserThreadList>(request)) {
    if (!ui) return unknown(), true;
    navigateAnsweringOnce(ui->navigateToForumV2UserThreadsWithForumID(r->forumID, r->user), callback);
  } else if (auto* r = as<KWJSBridgeForumV2UserForumProfile>(request)) {
    if (!ui) return unknown(), true;
    navigateAnsweringOnce(ui->navigateToForumV2UserProfile(r->userID), callback);
  } else {
    return false;
  }
  return true;
}

// Turns a navigation signal into one reply. If the signal emits a value and then completes, the
// value sends success and the completion finds the flag already set and does nothing.
void KWDiscoverJSBridgeManager::navigateAnsweringOnce(const rx::Signal<rx::Unit>& navigation,
                                                      const Callback& callback) {
  // The page waits for its answer: the screen opened is success, a route
  // that refuses (an error) or ends with nothing done is the unknown error.
  auto answered = std::make_shared<bool>(false);
  // The three handlers copy this lambda, so the flag lives on the heap and is shared; a plain bool
  // captured by value would be separate in each copy.
  auto answer = [answered, callback](const std::string& reply) {
    // The flag is set before the callback runs, so a signal event raised from inside the callback
    // cannot answer again.
    if (*answered) return;
    *answered = true;
    callback(reply);
  };
  navigation.subscribe(
      sessionLifetime(), [answer](const rx::Unit&) { answer(Parser::successResponse()); },
      [answer](const platform::Error&) { answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); },
      [answer] { answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); });
}

// Success means that the request was accepted, not that the user has logged in: the reply goes out
// without waiting for the login screen.
void KWDiscoverJSBridgeManager::showLoginWithReq(const KWDiscoverJSBridgeShowLoginRequest& request,
                                                 const Callback& callback) {
  if (app_ && app_->sessionType() == 1) return callback(Parser::paramErrorResponse());
  if (ui_) kw_subscribeEmpty(ui_->presentLoginViewControllerForGuest());
  if (app_) {
    // The block runs later and may outlast the manager. A strong pointer in a block kept by app_,
    // which this manager holds, would also form a cycle.
    auto weak = platform::weakSelf(this);
    // Copied because the request is only borrowed for this call. When the page sent no parameters,
    // the block passes on a JSON null.
    nlohmann::json params = request.deeplinkParams.value_or(nlohmann::json());
    app_->setCustomLandingBlock([weak, params] {
      auto me = weak.lock();
      if (me && me->app_) me->app_->handleDeeplinkParams(params);
    });
  }
  callback(Parser::successResponse());
}

// The user ID is read on each call, so a cache request after a change of user goes to the new
// user's cache. Without app operations the ID is 0.
std::shared_ptr<KWCache> KWDiscoverJSBridgeManager::userCacheForCurrentUser() {
  return pageStore_.cacheForUserID(app_ ? app_->currentUserID() : 0);
}

std::shared_ptr<KWCache> KWDiscoverJSBridgeManager::cacheFor(bool userSpecific) {
  return userSpecific ? userCacheForCurrentUser() : pageStore_.sharedCache();
}

// Stores one page value under a key. A missing key gives the unknown error, while a key that is
// too long or an entry that cannot be built gives the parameter error.
void KWDiscoverJSBridgeManager::cacheSetWithReq(const KWJSBridgeCacheSetRequest& request,
                                                const Callback& callback) {
  if (!request.key) return callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
  // The limit counts bytes, not characters, so a key with non-ASCII text in UTF-8 reaches it
  // sooner. A key of exactly the maximum length is accepted.
  if (request.key->size() > kKWJSBridgeMaxKeyBytes) return callback(Parser::paramErrorResponse());
  // A missing value is stored as JSON null rather than refused.
  auto entry = KWJSBridgePageStore::entryData(*request.key, request.value.value_or(nlohmann::json()));
  if (!entry) return callback(Parser::paramErrorResponse());
  auto answered = std::make_shared<bool>(false);
  KWJSBridgeCacheSetResponse reply;
  reply.key = *request.key;
  // The reply is built before the write starts, so the value and completion handlers can share one
  // text without needing the request, which may be gone by then.
  auto text = std::make_shared<const std::string>(Parser::stringFromResponse(reply));
  auto answer = [answered, callback](const std::string& reply) {
    if (*answered) return;
    *answered = true;
    callback(reply);
  };
  // A write counts as done when the signal emits a value or simply completes; only an error makes
  // it fail.
  cacheFor(request.userSpecific)
      ->storeData(*entry, *request.key)
      .subscribe(
          sessionLifetime(), [answer, text](const rx::Unit&) { answer(*text); },
          [answer](const platform::Error&) {
            answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
          },
          [answer, text] { answer(*text); });
}

// Reads one page value. The key rules match those of cacheSetWithReq, so a key refused on writing
// is refused with the same error on reading.
void KWDiscoverJSBridgeManager::cacheGetWithReq(const KWJSBridgeCacheGetRequest& request,
                                                const Callback& callback) {
  if (!request.key) return callback(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
  if (request.key->size() > kKWJSBridgeMaxKeyBytes) return callback(Parser::paramErrorResponse());
  auto answered = std::make_shared<bool>(false);
  // The handlers need the key after this method has returned, so they hold a copy instead of a
  // reference into the request.
  const std::string key = *request.key;
  auto answer = [answered, callback](const std::string& reply) {
    if (*answered) return;
    *answered = true;
    callback(reply);
  };
  cacheFor(request.userSpecific)
      ->cachedDataForKey(key)
      .subscribe(
          sessionLifetime(),
          [answer, key](const std::optional<platform::Bytes>& data) {
            KWJSBridgeCacheGetResponse reply;
            reply.key = key;
            // No stored data is not an error: the reply then carries the key and leaves value as
            // the response type initialises it. The key is passed along with the bytes, just as it
            // was when the entry was built.
            if (data) reply.value = KWJSBridgePageStore::valueOfEntry(key, *data);
            answer(Parser::stringFromResponse(reply));
          },
          [answer](const platform::Error&) {
            answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown));
          },
          [answer] { answer(Parser::errorResponseWithType(kKWJSBridgeErrorUnknown)); });
}

}  // namespace tolvan
