/*
 * Builds HTTP requests, sends them through a queue of the service's own and returns the answers as
 * signals or through callbacks. Signal calls end in shared(), and calls with a Completion collect
 * in requestMap_; both use requestKey() to let equal requests share one exchange, while the raw
 * calls go straight to the queue. JSON calls are the body calls followed by parsed(). Errors found
 * while mapping JSON to models pass through handleError(), which drops the session key when the
 * server rejects the session. The session may be null, and each use of it checks for that.
 */
#include "webapi/KWWebServiceCore.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Redaction.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HTTPCookie.h"
#include "platform/net/HTTPCookieStorage.h"
#include "util/Collections.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"
#include "webapi/KWURLConnection.h"
#include "webapi/KWWebServiceSession.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

// Takes fractions of a second, which std::chrono::seconds cannot hold; the cast cuts off whatever
// is finer than platform::Duration.
platform::Duration seconds(double s) {
  return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s));
}

// A cookie from outside (a script bridge) must not be able to add header lines or cookies.
bool isSafeCookieText(const std::string& text) {
  // The bytes are read as unsigned so that UTF-8 text passes: 0xC3 as a signed char would be -61,
  // below 0x20, and would be refused.
  for (unsigned char c : text) {
    // The range below 0x20 includes CR and LF, which end a header line, and a semicolon separates
    // one cookie from the next.
    if (c < 0x20 || c == 0x7F || c == ';' || c == ',') return false;
  }
  return true;
}

// Checks each cookie by itself: a refused one is left out and the others are still sent. A missing
// value is sent as an empty one, and a missing path becomes "/".
void applyCookies(platform::net::URLRequest& request, const KWWebServiceCore::Cookies& cookies) {
  if (cookies.empty()) return;
  std::vector<platform::net::HTTPCookie> list;
  for (const auto& c : cookies) {
    platform::net::HTTPCookie cookie;
    cookie.name = c.name.value_or("");
    cookie.value = c.strValue.value_or("");
    cookie.domain = c.domain.value_or("");
    cookie.path = c.path.value_or("/");
    // A missing name has become empty and is refused here. A name with '=' would move the border
    // between name and value: "a=b" with the value "c" gives "a=b=c", which reads as the name "a"
    // with the value "b=c".
    if (cookie.name.empty() || cookie.name.find('=') != std::string::npos || !isSafeCookieText(cookie.name) ||
        !isSafeCookieText(cookie.value)) {
      continue;
    }
    list.push_back(std::move(cookie));
  }
  // When all the cookies were refused, the request keeps its headers as they were instead of
  // getting an empty Cookie line.
  if (!list.empty()) request.setHeader("Cookie", platform::net::HTTPCookie::requestHeaderValue(list));
}

// Looks the service up in the current configuration and appends the path unchanged, without adding
// or removing a slash. The result is an empty string when there is no configuration or it does not
// know the service, so callers have to be ready for that.
std::string baseURLOf(std::string_view service, bool useTest, std::string_view path) {
  auto configuration = platform::Configuration::current();
  auto endpoint = configuration
                      ? configuration->service(
                            useTest ? platform::Environment::Test : platform::Environment::Live, service)
                      : std::nullopt;
  if (!endpoint) return {};
  return endpoint->baseURL() + std::string(path);
}

}  // namespace

KWWebServiceCore::KWWebServiceCore(std::shared_ptr<KWWebServiceSession> session,
                                   platform::net::URLSession* urlSession)
    : session_(std::move(session)), urlConnection_(KWURLConnection::create(urlSession)) {}

// The service's requests end with it: a request still waiting for one of the
// three places in flight would otherwise be dropped unanswered, and a shared
// run waiting on it (kept for its callers until it ends) would never end.
KWWebServiceCore::~KWWebServiceCore() {
  // Weak pointers to the service no longer lock at this point, so a callback answered from here
  // reaches its callers but leaves requestMap_ alone.
  if (urlConnection_) urlConnection_->removeAllRequest();
}

// Returned by reference, so the object must outlive the call; it is an empty object and not JSON
// null.
const nlohmann::json& KWWebServiceCore::noParameters() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

// Puts the cookies on after the request is made, so that the header is in place when requestKey()
// reads it.
platform::net::URLRequest KWWebServiceCore::buildRequest(const platform::URL& url, std::string_view method,
                                                         double timeoutSeconds,
                                                         const nlohmann::json& parameters,
                                                         const Cookies& cookies, std::string_view contentType,
                                                         bool useDefaultCacheBehaviour) {
  auto request = KWWebUtility::requestMethod(method, url, seconds(timeoutSeconds), parameters, contentType,
                                             useDefaultCacheBehaviour);
  applyCookies(request, cookies);
  return request;
}

// Two requests count as equal when method, URL, body, content type, cache policy and Cookie header
// agree. A GET without a body starts with the method, the URL and "-", and the body's hash keeps
// the key short however large the body is. The timeout is not part of the key: callers that differ
// only in it share one exchange, which runs with the timeout of the first. A header that changes
// the answer would have to be added here.
std::string KWWebServiceCore::requestKey(const platform::net::URLRequest& request) {
  std::string key = request.method;
  key += ' ';
  key += request.url;
  key += ' ';
  // No body gives "-" while an empty body gives the hash of nothing, so the two stay apart.
  key += request.body ? platform::md5Hex(platform::asStringView(*request.body)) : "-";
  key += ' ';
  key += request.header("Content-Type").value_or("");
  key += ' ';
  // Keeps a request that may be answered from the cache from joining one that must reload, as with
  // the banner calls and the plain ones for the same URL.
  key += request.cachePolicy == platform::net::CachePolicy::UseProtocolCachePolicy ? "cache" : "reload";
  key += ' ';
  // Without the cookies in the key, a caller could receive the answer fetched with someone else's.
  key += request.header("Cookie").value_or("");
  return key;
}

// Wraps one exchange in a signal and passes it with its key to kw_performSideEffect(), which lets
// callers with the same key share the run. A subscriber gets either an error or exactly one value
// followed by completion. T decides whether that value is the body alone or the response together
// with the body.
template <class T>
rx::Signal<T> KWWebServiceCore::shared(platform::net::URLRequest request, bool full) {
  std::string key = requestKey(request);
  // The work holds the queue and not the service, so it never touches a service that has gone.
  std::shared_ptr<KWURLConnection> connection = urlConnection_;
  // The exchange is not stopped when subscribers leave; it answers whoever is still there.
  auto work = rx::Signal<T>::create([connection, request = std::move(request)](const rx::Subscriber<T>& sub) {
    connection->addRequest(request,
                           [sub](const std::optional<platform::net::HTTPURLResponse>& response,
                                 const platform::Bytes& body, const std::optional<platform::Error>& error) {
                             // A request refused before it left (its parameters could not be written) says
                             // so.
                             if (!response && error && error->domain() == kKWClientErrorDomain) {
                               sub.sendError(*error);
                               return;
                             }
                             // The status code and the transport error are judged together, so an
                             // answer whose status counts as a failure ends in an error and its
                             // body is not passed on.
                             if (auto e = KWErrorUtility::parseErrorFromURLResponse(
                                     KWWebUtility::statusCodeOfResponse(response), error)) {
                               sub.sendError(*e);
                               return;
                             }
                             // Has to be decided at compile time: a Subscriber<T> takes only its
                             // own T, so a plain if would not compile with both calls in it.
                             if constexpr (std::is_same_v<T, KWWebResponse>) {
                               sub.sendNext(KWWebResponse{response, body});
                             } else {
                               sub.sendNext(body);
                             }
                             sub.sendCompleted();
                           });
    return rx::Disposable();
  });
  return kw_performSideEffect(work, key, std::chrono::seconds(kRequestTimeoutSeconds));
}

rx::Signal<platform::Bytes> KWWebServiceCore::sharedBody(platform::net::URLRequest request) {
  return shared<platform::Bytes>(std::move(request), false);
}

rx::Signal<platform::Bytes> KWWebServiceCore::requestWithURL(const platform::URL& url,
                                                             std::string_view method,
                                                             const nlohmann::json& parameters,
                                                             const Cookies& cookies,
                                                             std::string_view contentType) {
  // The final false turns the default cache behaviour off; bannerRequestWithURL() differs only in
  // passing true.
  return sharedBody(
      buildRequest(url, method, kRequestTimeoutSeconds, parameters, cookies, contentType, false));
}
// Sends no cookies and uses the form content type; the GET and POST shortcuts below come through
// here and so share these defaults.
rx::Signal<platform::Bytes> KWWebServiceCore::requestWithURL(const platform::URL& url,
                                                             std::string_view method,
                                                             const nlohmann::json& parameters) {
  return requestWithURL(url, method, parameters, {}, kKWFormContentType);
}
rx::Signal<platform::Bytes> KWWebServiceCore::requestGETWithURL(const platform::URL& url,
                                                                const nlohmann::json& parameters) {
  return requestWithURL(url, "GET", parameters);
}
rx::Signal<platform::Bytes> KWWebServiceCore::requestPOSTWithURL(const platform::URL& url,
                                                                 const nlohmann::json& parameters) {
  return requestWithURL(url, "POST", parameters);
}
// Sends the bytes as given, without encoding parameters and without cookies. The request still
// goes through the same key, so equal bodies to the same URL share an exchange.
rx::Signal<platform::Bytes> KWWebServiceCore::requestWithURLBody(const platform::URL& url,
                                                                 std::string_view method,
                                                                 const platform::Bytes& body,
                                                                 std::string_view contentType) {
  return sharedBody(KWWebUtility::requestMethodWithBody(
      method, url, std::chrono::seconds(kRequestTimeoutSeconds), body, contentType, false));
}
// For callers that need the status or headers beside the body. A status that maps to an error
// still arrives as an error and not as a KWWebResponse, so receiving a value means that the check
// in shared() has passed.
rx::Signal<KWWebResponse> KWWebServiceCore::requestFullBodyWithURL(const platform::URL& url,
                                                                   std::string_view method,
                                                                   const nlohmann::json& parameters,
                                                                   std::string_view contentType) {
  return shared<KWWebResponse>(
      buildRequest(url, method, kRequestTimeoutSeconds, parameters, {}, contentType, false), true);
}
rx::Signal<KWWebResponse> KWWebServiceCore::requestFullBodyWithURLBody(const platform::URL& url,
                                                                       std::string_view method,
                                                                       const platform::Bytes& body,
                                                                       std::string_view contentType) {
  return shared<KWWebResponse>(
      KWWebUtility::requestMethodWithBody(method, url, std::chrono::seconds(kRequestTimeoutSeconds), body,
                                          contentType, false),
      true);
}

// Uses flattenMap because parsing can fail, and a plain map could not turn a body into an error.
// The parse comes after the shared exchange, so a JSON call and a body call for the same request
// can still share one.
rx::Signal<nlohmann::json> KWWebServiceCore::parsed(const rx::Signal<platform::Bytes>& body) {
  return body.flattenMap([](const platform::Bytes& data) {
    nlohmann::json value;
    if (auto e = KWJSONAdaptor::parsePruningNulls(data, value)) return rx::Signal<nlohmann::json>::error(*e);
    return rx::Signal<nlohmann::json>::just(std::move(value));
  });
}

rx::Signal<nlohmann::json> KWWebServiceCore::requestJSONWithURL(const platform::URL& url,
                                                                std::string_view method,
                                                                const nlohmann::json& parameters,
                                                                const Cookies& cookies,
                                                                std::string_view contentType) {
  return parsed(requestWithURL(url, method, parameters, cookies, contentType));
}
// Same call without cookies; the GET and POST forms below leave them out too.
rx::Signal<nlohmann::json> KWWebServiceCore::requestJSONWithURL(const platform::URL& url,
                                                                std::string_view method,
                                                                const nlohmann::json& parameters,
                                                                std::string_view contentType) {
  return requestJSONWithURL(url, method, parameters, {}, contentType);
}
rx::Signal<nlohmann::json> KWWebServiceCore::requestGETJSONWithURL(const platform::URL& url,
                                                                   const nlohmann::json& parameters,
                                                                   std::string_view contentType) {
  return requestJSONWithURL(url, "GET", parameters, {}, contentType);
}
rx::Signal<nlohmann::json> KWWebServiceCore::requestPOSTJSONWithURL(const platform::URL& url,
                                                                    const nlohmann::json& parameters,
                                                                    std::string_view contentType) {
  return requestJSONWithURL(url, "POST", parameters, {}, contentType);
}
rx::Signal<nlohmann::json> KWWebServiceCore::requestJSONWithURLBody(const platform::URL& url,
                                                                    std::string_view method,
                                                                    const platform::Bytes& body,
                                                                    std::string_view contentType) {
  return parsed(requestWithURLBody(url, method, body, contentType));
}

// The true at the end asks for the default cache behaviour, the only difference from
// requestWithURL().
rx::Signal<platform::Bytes> KWWebServiceCore::bannerRequestWithURL(const platform::URL& url,
                                                                   std::string_view method,
                                                                   const nlohmann::json& parameters,
                                                                   const Cookies& cookies,
                                                                   std::string_view contentType) {
  return sharedBody(
      buildRequest(url, method, kRequestTimeoutSeconds, parameters, cookies, contentType, true));
}
rx::Signal<nlohmann::json> KWWebServiceCore::bannerRequestJSONWithURL(const platform::URL& url,
                                                                      std::string_view method,
                                                                      const nlohmann::json& parameters,
                                                                      const Cookies& cookies,
                                                                      std::string_view contentType) {
  return parsed(bannerRequestWithURL(url, method, parameters, cookies, contentType));
}
rx::Signal<nlohmann::json> KWWebServiceCore::bannerRequestGETJSONWithURL(const platform::URL& url,
                                                                         const nlohmann::json& parameters) {
  return bannerRequestJSONWithURL(url, "GET", parameters, {}, kKWFormContentType);
}

// Fills the model and returns the read error, which is empty on success. The model comes as an
// untyped pointer, so it must point to the very type that the schema describes; nothing here can
// check it. The service is passed weakly: if it has gone, the mapping is still done and its error
// still returned, and only handleError() is left out.
KWJSONReadError KWWebServiceCore::mapJSON(const std::weak_ptr<KWWebServiceCore>& service,
                                          const nlohmann::json& json, const KWJSONSchema& schema,
                                          void* model) {
  auto e = KWJSONAdaptor::modelFromJSONDictionary(json, schema, model);
  if (e) {
    if (auto self = service.lock()) self->handleError(e);
  }
  return e;
}

// Works like mapJSON() for a list: append supplies the address of a model to fill, which again
// must be of the schema's type.
KWJSONReadError KWWebServiceCore::mapJSONArray(const std::weak_ptr<KWWebServiceCore>& service,
                                               const nlohmann::json& json, const KWJSONSchema& schema,
                                               const std::function<void*()>& append) {
  auto e = KWJSONAdaptor::modelsFromJSONArray(json, schema, append);
  if (e) {
    if (auto self = service.lock()) self->handleError(e);
  }
  return e;
}

// Lets equal requests in progress share one exchange. The first caller for a key leads and sends
// the request; later ones only add their callback to its list. If three calls with the same key
// come before the answer, one request goes out and the three callbacks run in the order of the
// calls, all with the same result. A call made after the answer leads again, as nothing is kept.
void KWWebServiceCore::requestWithURL(const platform::URL& url, std::string_view method,
                                      double timeoutSeconds, const nlohmann::json& parameters,
                                      const Cookies& cookies, std::string_view contentType,
                                      Completion completion) {
  auto request = buildRequest(url, method, timeoutSeconds, parameters, cookies, contentType, false);
  const std::string key = requestKey(request);
  // A new key yields a null pointer here, which the next two lines treat like an empty list:
  // nobody is leading.
  auto& waiting = requestMap_[key];
  // Must be worked out before the callback is added, as the list is never empty after that.
  const bool leads = !waiting || waiting->empty();
  if (!waiting) waiting = std::make_shared<std::vector<Completion>>();
  if (leads) {
    // The leader answers the callers it collected, even after didLogout replaced the map.
    waiting->clear();
  }
  // A caller that joins without a callback adds nothing; it has no answer to receive.
  if (completion) waiting->push_back(std::move(completion));
  if (!leads) {
    KWLog::KWLogInfoSelf(
        KWLogSource::instance("KWWebService", this),
        "requestWithURL:method:timeout:parameters:cookies:contentType:completion:", KWLogLevelInfo,
        "Added %@ to request completion", platform::redact(url.absoluteString()));
    return;
  }
  // A leader without a callback keeps the key taken while it runs.
  if (waiting->empty()) waiting->push_back(nullptr);
  // The reference above points into the map, whose entry is erased when the answer comes or at
  // logout, so the callback below needs its own pointer to the list.
  std::shared_ptr<std::vector<Completion>> list = waiting;
  std::weak_ptr<KWWebServiceCore> weak = platform::weakSelf(this);
  urlConnection_->addRequest(
      std::move(request),
      [list, weak, key](const std::optional<platform::net::HTTPURLResponse>& response,
                        const platform::Bytes& body, const std::optional<platform::Error>& error) {
        auto mapped =
            KWErrorUtility::parseErrorFromURLResponse(KWWebUtility::statusCodeOfResponse(response), error);
        // The callers are taken out and the key is freed before the first callback runs. A
        // callback may then start the same request again: it becomes a new leader with a new list
        // and does not change the vector being walked.
        std::vector<Completion> callers;
        callers.swap(*list);
        // The key is free again (unless didLogout gave it to a newer leader already).
        if (auto self = weak.lock()) {
          auto it = self->requestMap_.find(key);
          // The pointers are compared because the key alone is not enough. Leader A sends, a
          // logout clears the map, and leader B takes the same key with a new list; when A's
          // answer arrives, erasing by key would remove B's entry, and the next equal call would
          // send again instead of joining B.
          if (it != self->requestMap_.end() && it->second == list) self->requestMap_.erase(it);
        }
        for (const auto& callback : callers) {
          if (!callback) continue;
          // Each callback gets either a body or an error, never both; on an error the body is
          // dropped.
          if (mapped) {
            callback(std::nullopt, mapped);
          } else {
            callback(body, std::nullopt);
          }
        }
      });
}

// Fills in the standard timeout, no cookies and the form content type.
void KWWebServiceCore::requestWithURL(const platform::URL& url, std::string_view method,
                                      const nlohmann::json& parameters, Completion completion) {
  requestWithURL(url, method, kRequestTimeoutSeconds, parameters, {}, kKWFormContentType,
                 std::move(completion));
}

void KWWebServiceCore::requestPOSTWithURL(const platform::URL& url, const nlohmann::json& parameters,
                                          Completion completion) {
  requestWithURL(url, "POST", parameters, std::move(completion));
}

// Hands the queue's answer to the completion as it comes, without turning a status into an error.
// Nothing is shared: two equal calls put two requests in the queue. Meant for callers that judge
// the response, body and error themselves.
void KWWebServiceCore::rawRequestWithURL(const platform::URL& url, std::string_view method,
                                         double timeoutSeconds, const nlohmann::json& parameters,
                                         const Cookies& cookies, std::string_view contentType,
                                         KWURLConnectionCompletion completion,
                                         bool useDefaultCacheBehaviour) {
  urlConnection_->addRequest(
      buildRequest(url, method, timeoutSeconds, parameters, cookies, contentType, useDefaultCacheBehaviour),
      std::move(completion));
}

// The raw call for a ready-made body; it takes no cookies and leaves the default cache behaviour
// off.
void KWWebServiceCore::rawRequestWithURLBody(const platform::URL& url, std::string_view method,
                                             double timeoutSeconds, const platform::Bytes& body,
                                             std::string_view contentType,
                                             KWURLConnectionCompletion completion) {
  urlConnection_->addRequest(
      KWWebUtility::requestMethodWithBody(method, url, seconds(timeoutSeconds), body, contentType, false),
      std::move(completion));
}

// Reacts only to the server error with the code KWServerErrorSession and ignores an absent error
// and all others, so callers can pass on whatever they have. It drops the stored key but neither
// repeats the request nor tells the caller.
void KWWebServiceCore::handleError(const std::optional<platform::Error>& error) {
  if (!error || !KWErrorUtility::isErrorServerErrorOfCode(*error, KWServerErrorSession)) return;
  if (session_) session_->clearSessionKey();
}

// Without a session, or without a key in it, the parameters are built with an absent session key;
// the call itself does not fail.
KWWebRequestParams KWWebServiceCore::webRequestParamsWithCurrentSession() const {
  return KWWebRequestParams(std::string(kAppId), session_ ? session_->sessionKey() : std::nullopt);
}

// Takes nothing from the session, so the result is the same before and after a login.
KWWebRequestParams KWWebServiceCore::webAppRequestParams() const {
  KWWebRequestParams params;
  params.setObject("platform", 1);
  params.setObject("client_type", 1);
  return params;
}

// A missing session selects the live servers, here and in the two methods below. The result is
// empty when the service is not configured, as described at baseURLOf().
std::string KWWebServiceCore::ssoWebServiceUrlForCurrentEnv() const {
  return baseURLOf("sso", session_ && session_->imServerUseTest(), "/");
}

std::string KWWebServiceCore::tolvanAppServiceURLForCurrentEnv() const {
  return baseURLOf("appService", session_ && session_->imServerUseTest(), "/api/");
}

// The path is empty, so this is the bare base URL, unlike the two above.
std::string KWWebServiceCore::feedbackServiceURLForCurrentEnv() const {
  return baseURLOf("feedback", session_ && session_->imServerUseTest(), "");
}

// Reads the process-wide cookie storage. Cookies passed along with a single request go only into
// its header in applyCookies() and are not written there.
std::vector<platform::net::HTTPCookie> KWWebServiceCore::checkCookies() const {
  return platform::net::HTTPCookieStorage::shared().cookies();
}

// Forgets the keys but stops nothing. A running exchange still answers the callers it has
// collected, because its callback holds their list. An equal call made after the logout finds no
// entry and sends its own request, and so does not receive an answer asked for before the logout.
// Only callback requests are kept in this map; runs started through shared() are not affected.
void KWWebServiceCore::didLogout() {
  requestMap_.clear();
}

}  // namespace tolvan
