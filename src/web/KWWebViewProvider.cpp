#include "web/KWWebViewProvider.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "config/KWSitesManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWLinkPolicy.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/Redaction.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPCache.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebKitEngine.h"
#include "util/KWLog.h"
#include "web/KWJSLiteral.h"
#include "web/KWPreloadManager.h"
#include "web/KWSitesCaching.h"
#include "web/KWWebScriptMessage.h"
#include "web/KWWebViewProviderLinks.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgePageRequests.h"
#include "webapi/KWWebImageLoadingSetting.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

using platform::webview::NavigationPolicy;

namespace {

constexpr const char* kBridgeChannel = "bridge";
constexpr const char* kCallChannel = "call";
// The page bridge object's global name, shared with the bridge script.
constexpr const char* kPageBridge = "window.KWWebViewBridge";

const KWLogSource& logSource() {
  static const KWLogSource source = KWLogSource::ofClass("KWWebViewProvider");
  return source;
}

std::string readBridgeScript() {
  std::ifstream in(platform::resourcePath("web/KWWebViewProviderBridge.js"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string lowered(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  if (colon == std::string::npos) return {};
  for (size_t i = 0; i < colon; ++i) {
    const char c = url[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
  }
  return lowered(url.substr(0, colon));
}

// Two addresses of one document (they differ in their fragment alone).
bool isSameDocument(const std::string& a, const std::string& b) {
  return a.substr(0, a.find('#')) == b.substr(0, b.find('#'));
}

// A regular-expression text that matches `host` literally.
std::string escapedHost(const std::string& host) {
  std::string out;
  for (char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') out += '\\';
    out += c;
  }
  return out;
}

std::string hostOfSetting(const char* service, const char* fallback) {
  auto configuration = platform::Configuration::current();
  if (!configuration) return fallback;
  auto endpoint = configuration->service(platform::Environment::Live, service);
  return endpoint && !endpoint->host.empty() ? endpoint->host : std::string(fallback);
}

// Reloads a sign-on page once per address and browser session, so a login
// page opened before the cookie took effect finds it. Holds no key.
std::string reloadOnceScript() {
  const std::string sso = escapedHost(hostOfSetting("sso", "sso.tolvan.test"));
  const std::string connect = escapedHost(hostOfSetting("feedback", "connect.tolvan.test"));
  const std::string pattern = "https:\\/\\/(" + sso + "|" + connect + ")\\/(oauth\\/login|ui\\/login)";
  return "(function () { try { var k = 'kw_webview_oauth_reload_' + document.location.href;"
         " if (!window.sessionStorage.getItem(k) && /" +
         pattern +
         "/.test(document.location.href)) { window.sessionStorage.setItem(k, 'true');"
         " document.location.reload(); } } catch (e) {} })();";
}

}  // namespace

std::shared_ptr<KWWebViewProvider> KWWebViewProvider::make(
    std::shared_ptr<platform::webview::WebEngine> engine, std::weak_ptr<KWJSBridgeViewController> host,
    std::weak_ptr<KWClosableViewControllerDelegate> closer, std::optional<std::string> ssoKey,
    std::optional<std::string> userAgent, KWWebViewProviderParts parts) {
  auto provider = std::make_shared<KWWebViewProvider>(std::move(engine), std::move(host), std::move(closer),
                                                      std::move(ssoKey), std::move(parts));
  provider->setUp(userAgent);
  return provider;
}

std::shared_ptr<KWWebViewProvider> KWWebViewProvider::makeOnHub(
    KWClientStream* hub, std::shared_ptr<platform::webview::WebEngine> engine,
    std::weak_ptr<KWJSBridgeViewController> host, std::weak_ptr<KWClosableViewControllerDelegate> closer,
    std::optional<std::string> ssoKey, KWWebViewProviderParts parts) {
  if (hub) {
    parts.bridge = hub->manager<KWDiscoverJSBridgeManager>();
    parts.caching = hub->ports().find<KWSitesCaching>();
  }
  // Pages see the app (and its theme) in the user agent, and the static-file
  // cache knows the loads of a web view by its "WebView".
  auto settings = hub && hub->ports().has<KWWebImageLoadingSetting>()
                      ? hub->ports().get<KWWebImageLoadingSetting>()
                      : nullptr;
  const std::string applicationName =
      KWWebUtility::applicationNameForUserAgentWebView(!settings || settings->enableLoadImageInWebview());
  return make(std::move(engine), std::move(host), std::move(closer), std::move(ssoKey), applicationName,
              std::move(parts));
}

KWWebViewProvider::KWWebViewProvider(std::shared_ptr<platform::webview::WebEngine> engine,
                                     std::weak_ptr<KWJSBridgeViewController> host,
                                     std::weak_ptr<KWClosableViewControllerDelegate> closer,
                                     std::optional<std::string> ssoKey, KWWebViewProviderParts parts)
    : engine_(std::move(engine)),
      host_(std::move(host)),
      closer_(std::move(closer)),
      ssoKey_(std::move(ssoKey)),
      parts_(std::move(parts)) {
  TOLVAN_DEBUG_CHECK(parts_.links, "a page provider is made with where its links go");
}

KWWebViewProvider::~KWWebViewProvider() {
  if (pageTask_) pageTask_->cancel();
  KWLog::KWLogInfoSelf(logSource(), "dealloc", KWLogLevelInfo, "provider released");
}

void KWWebViewProvider::setUp(const std::optional<std::string>& userAgent) {
  engine_->setDelegate(platform::weakSelf(this));
  engine_->addUserScript(readBridgeScript(), true);
  engine_->addScriptMessageChannel(kBridgeChannel);
  engine_->addScriptMessageChannel(kCallChannel);
  if (userAgent && !userAgent->empty()) {
    engine_->setApplicationNameForUserAgent(*userAgent);
    applicationName_ = userAgent;
  }
  if (ssoKey_ && !ssoKey_->empty()) {
    engine_->addUserScript(reloadOnceScript(), true);
    auto configuration = platform::Configuration::current();
    std::string domain =
        configuration ? configuration->string("login.webCookieDomain", ".tolvan.test") : ".tolvan.test";
    if (!domain.empty() && domain.front() != '.') domain = "." + domain;
    platform::webview::WebCookie cookie{"sso_key", *ssoKey_, domain, "/", true, false};
    cookiePending_ = true;
    std::weak_ptr<KWWebViewProvider> weak = platform::weakSelf(this);
    engine_->setCookie(cookie, [weak](bool) {
      auto self = weak.lock();
      if (!self) return;
      self->cookiePending_ = false;
      if (auto load = std::move(self->pendingLoad_)) {
        self->pendingLoad_.reset();
        self->loadRequest(*load);
      }
    });
  }
}

std::filesystem::path KWWebViewProvider::websiteDataDirectory() {
  return platform::appPaths().library() / "WebKit";
}

void KWWebViewProvider::clearAllCookies() {
  platform::net::HTTPCookieStorage::shared().removeAll();
  // A folder that cannot be removed now (busy, no access) is left; nothing
  // else depends on it.
  std::error_code ec;
  std::filesystem::remove_all(websiteDataDirectory(), ec);
  platform::webview::WebKitEngineFactory::clearAllCookies();
}

void KWWebViewProvider::clearCache(KWPreloadManager* preloads) {
  platform::net::HTTPCache::shared().removeAll();
  platform::webview::WebKitEngineFactory::clearCaches();
  // The legacy engine's application cache file has no counterpart here; a
  // folder that cannot go is logged and the rest still runs.
  std::error_code ec;
  std::filesystem::remove_all(platform::appPaths().caches() / "WebKit", ec);
  if (ec)
    KWLog::KWLogInfoSelf(logSource(), "clearCache", KWLogLevelError, "Could not remove the WebKit caches: %@",
                         ec.message());
  if (preloads) preloads->clearRecords();
}

std::string KWWebViewProvider::callbackID() {
  static std::atomic<uint64_t> counter{0};
  return "kw_cb_" + std::to_string(++counter);
}

bool KWWebViewProvider::errorIsSafeToIgnore(const platform::Error& error) {
  const auto& info = error.userInfo();
  if (auto failing = info.find("NSErrorFailingURLKey");
      failing != info.end() && failing->is_string() && schemeOf(failing->get<std::string>()) == "itms-apps")
    return true;
  return error.is(platform::kURLErrorDomain, platform::kURLErrorCancelled) ||
         error.is(platform::webview::kWebEngineErrorDomain,
                  platform::webview::kWebEngineFrameLoadInterrupted) ||
         error.is(platform::webview::kWebEngineErrorDomain,
                  platform::webview::kWebEnginePlugInWillHandleLoad);
}

std::shared_ptr<platform::webview::WebContentView> KWWebViewProvider::view() {
  if (!view_) view_ = platform::webview::WebContentView::create(engine_);
  return view_;
}

platform::ui::View* KWWebViewProvider::jsBridgeView() {
  return view().get();
}

platform::ui::ScrollView* KWWebViewProvider::scrollView() {
  return view().get();
}

std::string KWWebViewProvider::currentURL() const {
  return engine_->url();
}
std::string KWWebViewProvider::title() const {
  return engine_->title();
}

void KWWebViewProvider::loadRequest(const std::string& url) {
  if (cookiePending_) {
    pendingLoad_ = url;
    return;
  }
  // The files of the pages to come that the web caches serve.
  if (auto caching = parts_.caching.lock()) engine_->setStaticFileRules(caching->staticFileRules());
  if (loadThroughWebCaches(url)) return;
  engine_->loadURL(url);
}

bool KWWebViewProvider::loadThroughWebCaches(const std::string& url) {
  auto caching = parts_.caching.lock();
  auto request = caching ? caching->pageRequestForURL(url) : std::nullopt;
  if (!request) return false;
  // The page's own request as far as its server can tell.
  if (applicationName_) request->setHeader("User-Agent", *applicationName_);
  if (pageTask_) pageTask_->cancel();
  lastURLRequest_ = url;
  lastRequestInFrame_ = false;
  std::weak_ptr<KWWebViewProvider> weak = platform::weakSelf(this);
  const uint64_t load = ++pageLoad_;
  auto task = platform::net::URLSession::shared().dataTask(
      std::move(*request),
      [weak, url, load](const std::optional<platform::net::HTTPURLResponse>& response,
                        const platform::Bytes& body, const std::optional<platform::Error>& error) {
        auto self = weak.lock();
        // A later load, or the engine's own navigation, replaced this one.
        if (!self || self->pageLoad_ != load) return;
        self->pageTask_.reset();
        self->didLoadThroughWebCaches(url, response, std::string(body.begin(), body.end()), error);
      });
  pageTask_ = task;
  task->resume();
  return true;
}

void KWWebViewProvider::didLoadThroughWebCaches(const std::string& url,
                                                const std::optional<platform::net::HTTPURLResponse>& response,
                                                const std::string& body,
                                                const std::optional<platform::Error>& error) {
  if (error || !response || response->statusCode >= 500) {
    // As the engine reports a page it could not load (a server error page
    // counts as one, so the screen offers its retry).
    nlohmann::json info = error ? error->userInfo() : nlohmann::json::object();
    if (!info.is_object()) info = nlohmann::json::object();
    info["NSErrorFailingURLKey"] = url;
    const platform::Error failure =
        error ? platform::Error(error->domain(), error->code(), info)
              : platform::Error(platform::kURLErrorDomain, platform::kURLErrorBadServerResponse, info);
    KWLog::KWLogInfoSelf(logSource(), "webView:didFailNavigation:withError:", KWLogLevelError, "%@, error:%@",
                         platform::redact(url), std::to_string(failure.code()) + " " + failure.domain());
    if (auto d = delegate()) d->providerDidFailNavigation(*this, failure);
    return;
  }
  const std::string base = response->url.empty() ? url : response->url;
  const std::string mime = response->mimeType();
  expectedDocument_ = base;
  engine_->loadDocument(body, mime.empty() ? "text/html" : mime, response->textEncodingName(), base);
}

rx::Signal<std::string> KWWebViewProvider::evalJS(const std::string& script) {
  std::weak_ptr<KWWebViewProvider> weak = platform::weakSelf(this);
  return rx::Signal<std::string>::create([weak, script](const rx::Subscriber<std::string>& subscriber) {
    auto self = weak.lock();
    if (!self) {
      subscriber.sendCompleted();
      return rx::Disposable();
    }
    self->engine_->evaluateScript(
        script, [subscriber](std::optional<std::string> result, std::optional<platform::Error> error) {
          if (error) return subscriber.sendError(*error);
          subscriber.sendNext(result ? *result : std::string("null"));
          subscriber.sendCompleted();
        });
    return rx::Disposable();
  });
}

void KWWebViewProvider::callHandler(const std::string& handler, const nlohmann::json& data,
                                    std::function<void(const nlohmann::json&)> reply) {
  if (handler.empty()) return;
  std::string text;
  if (data.is_string()) {
    text = data.get<std::string>();
  } else {
    try {
      text = data.dump();
    } catch (const nlohmann::json::exception&) {
      return;  // data that cannot be written is dropped, and so is its reply
    }
  }
  const std::string id = callbackID();
  if (reply) {
    idToCallbacks_[id] = std::move(reply);
    callbackOrder_.push_back(id);
    while (idToCallbacks_.size() > kMaxWaitingCalls && !callbackOrder_.empty()) {
      auto oldest = idToCallbacks_.find(callbackOrder_.front());
      callbackOrder_.pop_front();
      if (oldest == idToCallbacks_.end()) continue;
      auto given = std::move(oldest->second);
      idToCallbacks_.erase(oldest);
      if (given) given(nlohmann::json());
    }
  }
  const std::string script = std::string(kPageBridge) + "._callHandler(" + kwJSStringLiteral(handler) + ", " +
                             kwJSStringLiteral(text) + ", " + kwJSStringLiteral(id) + ")";
  KWLog::KWLogInfoSelf(logSource(), "callHandler:data:responseCallback:", KWLogLevelInfo, "calling JS: %@",
                       platform::redact(script));
  engine_->evaluateScript(script, {});
}

void KWWebViewProvider::goBack() {
  engine_->goBack();
}
void KWWebViewProvider::goForward() {
  engine_->goForward();
}
bool KWWebViewProvider::canGoBack() const {
  return engine_->canGoBack();
}
void KWWebViewProvider::dismissKeyboard() {
  engine_->evaluateScript("document.activeElement && document.activeElement.blur()", {});
}

rx::Signal<std::string> KWWebViewProvider::readyState() {
  std::weak_ptr<KWWebViewProvider> weak = platform::weakSelf(this);
  auto ticks = rx::Signal<std::string>::create([weak](const rx::Subscriber<std::string>& subscriber) {
    auto last = std::make_shared<std::optional<std::string>>();
    auto task = std::make_shared<platform::ScheduledTask>();
    const auto interval =
        std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(kReadyStateInterval));
    *task = platform::ScheduledTask(
        interval,
        [weak, subscriber, last] {
          auto self = weak.lock();
          if (!self) return subscriber.sendCompleted();
          self->engine_->evaluateScript(
              "document.readyState",
              [subscriber, last](std::optional<std::string> result, std::optional<platform::Error>) {
                if (!result || subscriber.isDisposed()) return;
                auto value = platform::parseBoundedJSON(*result);
                if (!value || !value->is_string()) return;
                const std::string state = value->get<std::string>();
                if (*last == state) return;
                *last = state;
                subscriber.sendNext(state);
              });
        },
        interval);
    return rx::Disposable::action([task] { task->cancel(); });
  });
  return ticks;
}

void KWWebViewProvider::startTracking(const KWJSBridgeStartTracking& request) {
  if (request.trackingURL) startTrackingURL(request.trackingURL->absoluteString());
}

void KWWebViewProvider::stopTracking(const KWJSBridgeStopTracking& request) {
  if (request.trackingURL) stopTrackingURL(request.trackingURL->absoluteString());
}

void KWWebViewProvider::startTrackingURL(const std::string& url) {
  tracker_ = Tracker{url, platform::clock().now()};
}

void KWWebViewProvider::stopTrackingURL(const std::string& url) {
  if (!tracker_ || tracker_->canonicalURL != url) return;
  stopTracking();
}

void KWWebViewProvider::stopTracking() {
  if (!tracker_) return;
  auto tracker = std::move(*tracker_);
  tracker_.reset();
  if (parts_.links) parts_.links->logLoadTime(tracker.canonicalURL, tracker.start, platform::clock().now());
}

bool KWWebViewProvider::isBridgeAllowedForPage(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  return parsed && lowered(parsed->scheme()) == "https" && KWSitesManager::isPublisherHost(parsed->host());
}

void KWWebViewProvider::didReceiveScriptMessage(const platform::webview::ScriptMessage& message) {
  if (message.channel == kBridgeChannel) return bridgeMessage(message);
  if (message.channel == kCallChannel) return callReply(message);
}

void KWWebViewProvider::bridgeMessage(const platform::webview::ScriptMessage& message) {
  if (!isBridgeAllowedForPage(message.pageURL)) {
    KWLog::KWLogInfoSelf(logSource(), "userContentController:didReceiveScriptMessage:", KWLogLevelError,
                         "bridge refused for page %@", platform::redact(message.pageURL));
    return;
  }
  auto parsed = KWWebScriptMessage::parse(message.bodyJSON);
  // Without an id a request could not be answered: it is dropped.
  if (!parsed || !parsed->messageId) return;
  auto bridge = parts_.bridge.lock();
  if (!bridge) return;
  std::weak_ptr<KWWebViewProvider> weak = platform::weakSelf(this);
  const std::string id = *parsed->messageId;
  bridge->handleData(parsed->data, host_.lock(), closer_.lock(), [weak, id](const std::string& reply) {
    auto self = weak.lock();
    if (!self) return;
    nlohmann::json envelope = {{"messageId", id}, {"data", reply}};
    const std::string text = envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    self->engine_->evaluateScript(std::string(kPageBridge) + "._receive(" + kwJSStringLiteral(text) + ")",
                                  {});
  });
}

void KWWebViewProvider::callReply(const platform::webview::ScriptMessage& message) {
  auto parsed = KWWebScriptMessage::parse(message.bodyJSON);
  if (!parsed || !parsed->messageId) return;
  auto it = idToCallbacks_.find(*parsed->messageId);
  if (it == idToCallbacks_.end()) return;
  auto callback = std::move(it->second);
  idToCallbacks_.erase(it);
  std::erase(callbackOrder_, *parsed->messageId);
  nlohmann::json data = parsed->dataIsText
                            ? nlohmann::json(parsed->data)
                            : platform::parseBoundedJSON(parsed->data).value_or(nlohmann::json());
  if (callback) callback(data);
}

NavigationPolicy KWWebViewProvider::decidePolicyForNavigation(
    const platform::webview::NavigationAction& action) {
  KWLog::KWLogInfoSelf(logSource(),
                       "webView:decidePolicyForNavigationAction:decisionHandler:", KWLogLevelInfo,
                       "%@\n navType: %@", platform::redact(action.url), action.navigationType);
  if (action.newWindow) {
    if (parts_.links) parts_.links->openNewWindow(action.url);
    return NavigationPolicy::Cancel;
  }
  if (auto d = delegate(); d && !d->providerShouldBeginNavigation(*this, action.url))
    return NavigationPolicy::Cancel;
  const std::string scheme = schemeOf(action.url);
  if (scheme.empty() || scheme == "http" || scheme == "https" || scheme == "about" || scheme == "data" ||
      scheme == "blob") {
    // The document fetched through the web caches shows as its own page.
    if (!expectedDocument_.empty() && action.url == expectedDocument_) {
      expectedDocument_.clear();
    } else if (action.mainFrame && action.navigationType == "link" &&
               !isSameDocument(action.url, engine_->url()) && loadThroughWebCaches(action.url)) {
      // A link the page follows to a site that caches its pages (a link to a
      // place in the same page stays the engine's).
      return NavigationPolicy::Cancel;
    }
    lastURLRequest_ = action.url;
    lastRequestInFrame_ = !action.mainFrame;
    return NavigationPolicy::Allow;
  }
  // Another scheme never leaves for the desktop: the app's own deep links go
  // to the deep-link manager, the rest is refused.
  if (KWLinkPolicy::classify(action.url) == KWLinkPolicy::Target::AppDeeplink && parts_.links)
    parts_.links->handleDeeplink(action.url);
  return NavigationPolicy::Cancel;
}

void KWWebViewProvider::didStartNavigation() {
  // A navigation of the engine's own (the page's, back, a reload) wins over a
  // page still on its way through the web caches; the document handed over
  // is fetched already when its own navigation starts.
  if (pageTask_) {
    pageTask_->cancel();
    pageTask_.reset();
    ++pageLoad_;
  }
  if (auto d = delegate()) d->providerDidBeginNavigation(*this);
}

void KWWebViewProvider::didCommitNavigation() {
  KWLog::KWLogInfoSelf(logSource(), "webView:didCommitNavigation:", KWLogLevelInfo, "%@",
                       platform::redact(engine_->url()));
}

void KWWebViewProvider::didFinishNavigation() {
  expectedDocument_.clear();
  KWLog::KWLogInfoSelf(logSource(), "webView:didFinishNavigation:", KWLogLevelInfo, "%@",
                       platform::redact(engine_->url()));
  if (auto d = delegate()) d->providerDidEndNavigation(*this);
}

void KWWebViewProvider::didFailNavigation(const platform::Error& error) {
  expectedDocument_.clear();
  KWLog::KWLogInfoSelf(logSource(), "webView:didFailNavigation:withError:", KWLogLevelError, "%@, error:%@",
                       platform::redact(engine_->url()), std::to_string(error.code()) + " " + error.domain());
  if (auto d = delegate()) d->providerDidFailNavigation(*this, error);
}

void KWWebViewProvider::webContentProcessDidTerminate() {
  KWLog::KWLogInfoSelf(logSource(), "webViewWebContentProcessDidTerminate:", KWLogLevelInfo,
                       "Terminating, URL: %@", platform::redact(engine_->url()));
  if (auto d = delegate()) d->providerWebViewDidTerminate(*this);
}

void KWWebViewProvider::didChangeTitle() {
  if (auto d = delegate()) d->providerDidChangeTitle(*this);
}

void KWWebViewProvider::didUpdatePicture() {
  if (view_) view_->pictureDidChange();
}

}  // namespace tolvan
