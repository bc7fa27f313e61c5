/*
 * Builds an HTTP call from a path, form parameters and a method, sends it through the shared URL
 * session and turns the reply into JSON or an error. start() joins the configured base address
 * with the escaped path, attaches the stored token if there is one, and passes the outcome through
 * decodeReply to the completion. Failures found before sending reach the same completion, by way
 * of the main loop.
 */
#include "platform/facebook/FBGraphRequest.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/facebook/FBAccessToken.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLSession.h"

namespace platform::facebook {

namespace {

// Each segment escaped on its own, so no path can climb out of the service
// or smuggle in a query; "." and ".." segments are refused.
std::optional<std::string> escapedPath(const std::string& graphPath) {
  std::string out;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is seen: "me/" has a last, empty segment at
  // position 3 and is refused, as is an empty path. "a?b/c" becomes "/a%3Fb/c".
  while (start <= graphPath.size()) {
    // find() gives npos for the last segment; min() turns that into the end of the string, and
    // start then moves past it and ends the loop.
    const std::size_t end = std::min(graphPath.find('/', start), graphPath.size());
    const std::string segment = graphPath.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
    out += "/" + percentEncode(segment, CharacterSet::unreserved());
    start = end + 1;
  }
  return out;
}

Error refusal(int statusCode, const nlohmann::json* graphError) {
  nlohmann::json info = {{"statusCode", statusCode}};
  // Only the codes: the service's own message text is not ours to pass on.
  if (graphError && graphError->is_object()) {
    // The reply is outside input, so a code or type of an unexpected JSON type is left out and not
    // converted.
    if (auto code = graphError->find("code"); code != graphError->end() && code->is_number_integer())
      info["graphErrorCode"] = *code;
    if (auto type = graphError->find("type"); type != graphError->end() && type->is_string())
      info["graphErrorType"] = *type;
  }
  return Error(kFBGraphErrorDomain, kFBGraphErrorGraphAPI, info);
}

}  // namespace

FBGraphRequest::FBGraphRequest(std::string graphPath, FormPairs parameters, std::string httpMethod,
                               bool disableErrorRecovery)
    : graphPath_(std::move(graphPath)),
      parameters_(std::move(parameters)),
      httpMethod_(std::move(httpMethod)),
      disableErrorRecovery_(disableErrorRecovery) {}

std::optional<URL> FBGraphRequest::graphBaseURL() {
  auto configuration = Configuration::current();
  // Looked up under Live whatever environment is in use.
  auto endpoint = configuration ? configuration->service(Environment::Live, "facebookGraph") : std::nullopt;
  if (!endpoint || endpoint->host.empty()) return std::nullopt;
  return URL::parse(endpoint->baseURL());
}

std::optional<URL> FBGraphRequest::profilePictureURL(const std::string& fbID) {
  auto url = graphBaseURL();
  if (fbID.empty() || !url) return std::nullopt;
  // The id is escaped whole, so "12/34" becomes "12%2F34" and adds no segment.
  url->setPercentEncodedPath("/" + percentEncode(fbID, CharacterSet::unreserved()) + "/picture");
  url->setQuery(formEncode(FormPairs{{"width", "100"}, {"height", "100"}}));
  return url;
}

Result<nlohmann::json> FBGraphRequest::decodeReply(int statusCode, const Bytes& body) {
  auto parsed = parseBoundedJSON(std::span<const uint8_t>(body.data(), body.size()));
  // A bare value such as true or 5 parses but counts as unreadable.
  const bool readable = parsed && (parsed->is_object() || parsed->is_array());
  // The status is judged before readability, so a 502 with an HTML body is still a refusal
  // carrying its status code. A 400 with {"error":{"code":7,"type":"T"}} gives statusCode 400,
  // graphErrorCode 7 and graphErrorType "T".
  if (statusCode < 200 || statusCode >= 300) {
    const nlohmann::json* graphError = nullptr;
    if (readable && parsed->is_object())
      if (auto e = parsed->find("error"); e != parsed->end()) graphError = &*e;
    return refusal(statusCode, graphError);
  }
  if (!readable) return Error(kFBGraphErrorDomain, kFBGraphErrorUnreadableReply);
  return std::move(*parsed);
}

Disposable FBGraphRequest::start(Completion completion) const {
  // Shared so that the callbacks below can be copied while holding one completion.
  auto done = std::make_shared<Completion>(std::move(completion));
  auto base = graphBaseURL();
  auto path = escapedPath(graphPath_);
  if (!base || !path) {
    const Error error(kFBGraphErrorDomain, kFBGraphErrorCannotSend);
    // Posted, not called directly, so that the failure arrives through the main loop and not from
    // inside start().
    dispatchMain([done, error] {
      if (*done) (*done)(error);
    });
    return Disposable();
  }
  URL url = *base;
  url.setPercentEncodedPath(*path);
  // The comparison is exact: any other spelling, such as "get", sends the parameters in the body.
  const bool inQuery = httpMethod_ == "GET" || httpMethod_ == "DELETE";
  if (inQuery && !parameters_.empty()) url.setQuery(formEncode(parameters_));
  net::URLRequest request(url.absoluteString());
  request.method = httpMethod_;
  if (!inQuery) {
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setBody(formEncode(parameters_));
  }
  // Read at each start, so a request object started again uses the token current by then. Without
  // one the call goes out unauthenticated.
  if (auto token = currentAccessToken(); token && !token->tokenString.empty())
    request.setHeader("Authorization", "Bearer " + token->tokenString);
  request.setHeader("Accept", "application/json");
  request.cachePolicy = net::CachePolicy::ReloadIgnoringLocalCacheData;
  request.shouldHandleCookies = false;
  request.maxResponseBytes = kFBGraphMaxReplyBytes;
  auto task = net::URLSession::shared().dataTask(
      std::move(request), [done](const std::optional<net::HTTPURLResponse>& response, const Bytes& body,
                                 const std::optional<Error>& error) {
        if (!*done) return;
        // A loading error wins over whatever part of the body arrived. With neither error nor
        // response the status is taken as 0, which decodeReply reports as a refusal.
        if (error) return (*done)(*error);
        (*done)(decodeReply(response ? response->statusCode : 0, body));
      });
  task->resume();
  // Held weakly so that a kept handle does not keep the task alive; disposing it after the task is
  // gone does nothing.
  std::weak_ptr<net::URLSessionTask> weak = task;
  return Disposable::action([weak] {
    if (auto t = weak.lock()) t->cancel();
  });
}

}  // namespace platform::facebook
