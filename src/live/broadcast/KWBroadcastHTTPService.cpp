/*
 * Sends the broadcast API's calls as JSON POSTs and turns the answers into models, plain JSON or
 * errors. Each endpoint method builds its parameters and passes them to requestTVStreamingAPI,
 * which sends them, checks the HTTP outcome and has readEnvelope take the body apart. Where an
 * endpoint has a model, kwTVMapped then maps the reply object, and a few methods adjust the
 * result. The first stage that finds an error ends the chain, so mapping sees only a reply object
 * that passed the envelope. The service itself holds no request state, just the server switch and
 * the session pointer.
 */
#include "live/broadcast/KWBroadcastHTTPService.h"

#include <nlohmann/json.hpp>

#include "live/KWTVError.h"
#include "live/KWTVHosts.h"
#include "live/KWTVReplySignals.h"
#include "live/broadcast/KWBroadcastHosts.h"
#include "platform/foundation/URL.h"
#include "platform/net/URLSession.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

using nlohmann::json;

constexpr auto kTimeout = std::chrono::seconds(30);

// Gives the model's fields as a JSON object, to which an endpoint may add its own, as the session
// token request does with "uid".
template <KWJSONModelType M>
json bodyOf(const M& model) {
  json body = json::object();
  KWJSONAdaptor::JSONDictionaryFromModel(model, body);
  return body;
}

}  // namespace

// The checks run from the outside in: empty body, JSON, "result", then "reply". A "reply" that is
// not an object counts as absent: {"result":"success","reply":5} is an error when a model is
// expected, and otherwise success with a null reply.
std::optional<platform::Error> KWBroadcastHTTPService::readEnvelope(const platform::Bytes& body,
                                                                    bool expectsModel, json& reply) {
  // Cleared first, so the caller finds null here after an error and not an older value.
  reply = json();
  if (body.empty()) return KWErrorUtility::nilResultError();
  json parsed;
  if (auto e = KWJSONAdaptor::parsePruningNulls(body, parsed)) return *e;
  // Anything but a "result" of "success" (a body that is no object included)
  // is a result error of the live domain.
  std::optional<std::string> result;
  if (parsed.is_object()) {
    auto it = parsed.find("result");
    if (it != parsed.end() && it->is_string()) result = it->get<std::string>();
  }
  // An unset optional is unequal to "success", so a missing or non-string result ends here too.
  // Past this line the body is known to be an object, which the lookup of "reply" relies on.
  if (result != "success") return tv_errorWithServerResult(result);
  auto found = parsed.find("reply");
  const bool hasReply = found != parsed.end() && found->is_object();
  if (!hasReply && expectsModel) return KWErrorUtility::wrongClassParamError();
  if (hasReply) reply = *found;
  return std::nullopt;
}

// The session is kept as a plain pointer and is not owned; it must outlive the signals made here,
// since they capture it.
KWBroadcastHTTPService::KWBroadcastHTTPService(std::function<bool()> useTestServers,
                                               platform::net::URLSession* session)
    : useTestServers_(std::move(useTestServers)), session_(session) {}

bool KWBroadcastHTTPService::useTestServers() const {
  // Calling an empty std::function would throw, hence the test before the call.
  return useTestServers_ ? useTestServers_() : KWTVHosts::useTestServers();
}

std::string KWBroadcastHTTPService::streamingURL() const {
  return KWBroadcastHosts::streamingURL(useTestServers());
}

// The signal copies all it needs and does not capture this object, so it may outlive the service.
// The base is among those copies: it is fixed when the signal is made, and a later subscription to
// the same signal still uses it.
rx::Signal<json> KWBroadcastHTTPService::requestTVStreamingAPI(const std::string& path, const json& params,
                                                               const std::optional<std::string>& sessionKey,
                                                               bool expectsModel) const {
  // The base is read on every request, so a change of servers applies to the next one.
  const std::string base = streamingURL();
  platform::net::URLSession* session = session_;
  return rx::Signal<json>::create([base, session, path, params, sessionKey,
                                   expectsModel](const rx::Subscriber<json>& subscriber) -> rx::Disposable {
    // Leading slashes are dropped because one is added when joining: "/api/heartbeat" and
    // "api/heartbeat" give the same URL.
    std::string_view rest = path;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    auto url = platform::URL::parse(base + "/" + std::string(rest));
    if (!url) {
      // Failures before the sending also arrive through the subscriber, so a caller has one place
      // to handle errors. There is no task yet, and the returned disposable has nothing to cancel.
      subscriber.sendError(KWErrorUtility::wrongParamError());
      return rx::Disposable();
    }
    json body = params.is_object() ? params : json::object();
    // Set after the parameters were copied, so the session key replaces a parameter of the same
    // name.
    if (sessionKey) body["session_token"] = *sessionKey;
    auto request = KWWebUtility::requestMethod("POST", *url, kTimeout, body, kKWJSONContentType);
    // The request is marked when its body could not be written; it is refused here before a task
    // exists.
    if (request.properties.count(kKWUnwritableBodyProperty)) {
      subscriber.sendError(KWErrorUtility::wrongParamError());
      return rx::Disposable();
    }
    // The session travels in the body only: no cookies go out or come in.
    request.shouldHandleCookies = false;
    platform::net::URLSession& s = session ? *session : platform::net::URLSession::shared();
    auto task = s.dataTask(
        std::move(request),
        [subscriber, expectsModel](const std::optional<platform::net::HTTPURLResponse>& response,
                                   const platform::Bytes& data, const std::optional<platform::Error>& error) {
          // The reply's log line passes the redaction: "session_token",
          // "token" and "stream_key" never reach it.
          KWWebUtility::logResponse(response, error, data);
          // The status and transport error are judged before the body, so a failed request reports
          // that failure whatever its body says.
          if (auto e = KWErrorUtility::parseErrorFromURLResponse(KWWebUtility::statusCodeOfResponse(response),
                                                                 error)) {
            subscriber.sendError(*e);
            return;
          }
          json reply;
          if (auto e = readEnvelope(data, expectsModel, reply)) {
            subscriber.sendError(*e);
            return;
          }
          // One value, then completion. For endpoints that expect no model the value may be null.
          subscriber.sendNext(reply);
          subscriber.sendCompleted();
        });
    task->resume();
    // A weak reference keeps the disposable from holding a finished task alive; disposing after
    // the task is gone does nothing.
    std::weak_ptr<platform::net::URLSessionTask> weakTask = task;
    return rx::Disposable::action([weakTask] {
      if (auto t = weakTask.lock()) t->cancel();
    });
  });
}

rx::Signal<std::string> KWBroadcastHTTPService::requestSessionKeyWithRefreshToken(
    const KWTVRefreshToken& token, uint64_t uid) const {
  // This call obtains a session, so it passes none: the refresh token's own fields and the uid
  // identify the user.
  json body = bodyOf(token);
  body["uid"] = uid;
  return requestTVStreamingAPI("/api/session_token_get", body, std::nullopt, true)
      .flattenMap(kwTVMapped<KWTVSessionTokenGetReply>)
      .map([](const KWTVSessionTokenGetReply& reply) { return reply.sessionToken; });
}

rx::Signal<KWTVRefreshToken> KWBroadcastHTTPService::requestRefreshTokenWithSessionKey(
    const std::string& sessionKey) const {
  return requestTVStreamingAPI("/api/refresh_token_get", json::object(), sessionKey, true)
      .flattenMap(kwTVMapped<KWTVRefreshToken>)
      .map([](KWTVRefreshToken token) {
        // The expiry is counted from the local clock at the moment the reply is mapped, and
        // replaces whatever the reply gave.
        token.expiryTime = platform::clock().now() + KWTVRefreshToken::kLifetime;
        return token;
      });
}

rx::Signal<KWTVChannel> KWBroadcastHTTPService::requestCurrentUserChannelWithSessionKey(
    const std::string& sessionKey) const {
  // There are no parameters, so the session token alone tells the server whose channel is meant.
  return requestTVStreamingAPI("/api/channel_info_get", json::object(), sessionKey, true)
      .flattenMap(kwTVMapped<KWTVChannel>);
}

rx::Signal<KWTVChannelRegisterReply> KWBroadcastHTTPService::requestChannelRegister(
    const KWTVChannelRegisterRequest& request, const std::string& sessionKey) const {
  return requestTVStreamingAPI("/api/channel_register", bodyOf(request), sessionKey, true)
      .flattenMap(kwTVMapped<KWTVChannelRegisterReply>);
}

rx::Signal<json> KWBroadcastHTTPService::requestChannelInfoUpdate(const KWTVChannelRegisterRequest& request,
                                                                  const std::string& sessionKey) const {
  // Takes the same request model as registering, but requires no reply object and hands it on
  // unmapped.
  return requestTVStreamingAPI("/api/channel_info_update", bodyOf(request), sessionKey, false);
}

rx::Signal<KWTVStreamInitReply> KWBroadcastHTTPService::requestStreamInit(
    const KWTVStreamInitRequest& request, const std::string& sessionKey) const {
  // Copied now because the mapping runs when the reply arrives, when the caller's request may no
  // longer exist.
  const uint32_t category = request.categoryID;
  return requestTVStreamingAPI("/api/channel_stream_init", bodyOf(request), sessionKey, true)
      .flattenMap(kwTVMapped<KWTVStreamInitReply>)
      .map([category](KWTVStreamInitReply reply) {
        reply.categoryID = category;
        return reply;
      });
}

rx::Signal<KWTVStreamVerifyReply> KWBroadcastHTTPService::requestStreamVerifyWithSessionKey(
    const std::string& sessionKey, const std::optional<std::string>& streamKey) const {
  // Only an absent key stops here; an empty string is a present value and goes on to the server.
  if (!streamKey) return kwTVFailed<KWTVStreamVerifyReply>(KWErrorUtility::wrongParamError());
  return requestTVStreamingAPI("/api/channel_stream_verify", {{"stream_key", *streamKey}}, sessionKey, true)
      .flattenMap(kwTVMapped<KWTVStreamVerifyReply>);
}

rx::Signal<json> KWBroadcastHTTPService::requestStreamStopWithParams(const KWTVStreamStopRequest& request,
                                                                     const std::string& sessionKey) const {
  return requestTVStreamingAPI("/api/channel_stream_stop", bodyOf(request), sessionKey, false);
}

rx::Signal<KWTVHeartbeatReply> KWBroadcastHTTPService::requestHeartbeatWithSessionKey(
    const std::string& sessionKey) const {
  return requestTVStreamingAPI("/api/heartbeat", json::object(), sessionKey, true)
      .flattenMap(kwTVMapped<KWTVHeartbeatReply>);
}

}  // namespace tolvan
