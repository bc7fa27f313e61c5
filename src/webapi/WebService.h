#pragma once
// The base of the typed HTTP services (Forum V2, forum profiles, stream
// quality reports). A subclass knows its hosts and paths, and reads its own
// error bodies (errorFromData); the base turns a URL, a typed parameter value
// and a method into a cold producer that runs one request, maps transport
// and HTTP failures, decodes the reply and delivers on the main loop.
//  - GET puts the parameters in the query, POST, PUT and DELETE in a JSON body.
//  - "Session-Key" and "X-Fields" headers when given.
//  - PUT and DELETE (and a DELETE answered 404) yield the shared Ok, then complete.
//  - Interrupting the producer cancels the request.
// Main loop only.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/WeakSelf.h"
#include "rx/SignalProducer.h"
#include "util/KWErrorUtility.h"
#include "webapi/HTTPUtility.h"
#include "webapi/TypedReply.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

class WebService : public std::enable_shared_from_this<WebService> {
 public:
  // `session` null: the shared URL session.
  explicit WebService(platform::net::URLSession* session = nullptr) : session_(session) {}
  virtual ~WebService();

  // The error to deliver for a failed reply's body; nullopt when the body
  // cannot be read (the HTTP error is delivered then).
  virtual std::optional<platform::Error> errorFromData(const platform::Bytes& data) const;

  template <class Response, KWJSONModelType Params>
  rx::SignalProducer<Response> request(const platform::URL& url, const Params& params, HTTPMethod method,
                                       const std::optional<std::string>& fields = std::nullopt,
                                       const std::optional<std::string>& sessionKey = std::nullopt) {
    return requestWithRequest<Response>(
        HTTPUtility::makeRequest(method, url, method != HTTPMethod::GET, params, 60), method, fields,
        sessionKey);
  }
  // The same for a parameter object (anything but a JSON object fails with client error 8).
  template <class Response>
  rx::SignalProducer<Response> requestJSONParams(
      const platform::URL& url, const nlohmann::json& params, HTTPMethod method,
      const std::optional<std::string>& fields = std::nullopt,
      const std::optional<std::string>& sessionKey = std::nullopt) {
    return requestWithRequest<Response>(
        HTTPUtility::makeRequest(method, url, method != HTTPMethod::GET, params, 60), method, fields,
        sessionKey);
  }

 private:
  template <class Response>
  rx::SignalProducer<Response> requestWithRequest(std::optional<platform::net::URLRequest> request,
                                                  HTTPMethod method, const std::optional<std::string>& fields,
                                                  const std::optional<std::string>& sessionKey) {
    if (!request) return rx::SignalProducer<Response>::error(KWErrorUtility::wrongParamError());
    addHeaders(*request, fields, sessionKey);
    std::weak_ptr<const WebService> self = platform::weakSelf(this);
    platform::net::URLSession* session = session_;
    return rx::SignalProducer<Response>::create(
        [self, session, request = std::move(*request), method](const rx::Emitter<Response>& o) {
          return startTypedExchange(
              session, request, [self, method, o](const auto& response, const auto& body, const auto& error) {
                TypedReply reply = decide(self, method, response, body, error);
                deliver<Response>(reply, o);
              });
        });
  }

  template <class Response>
  static void deliver(const TypedReply& reply, const rx::Emitter<Response>& o) {
    if (reply.error) {
      o.sendFailed(*reply.error);
      return;
    }
    if (reply.okValue) {
      if constexpr (std::is_same_v<Response, Ok>) {
        o.sendValue(*Ok::sharedOkResponse());
        o.sendCompleted();
      } else {
        o.sendFailed(KWErrorUtility::nilResultError());
      }
      return;
    }
    Response value{};
    if (auto e = ReplyDecoder<Response>::decode(reply.body, value, "[ForumV2WebService] ")) {
      o.sendFailed(*e);
      return;
    }
    o.sendValue(value);
    o.sendCompleted();
  }

  static void addHeaders(platform::net::URLRequest& request, const std::optional<std::string>& fields,
                         const std::optional<std::string>& sessionKey);
  static TypedReply decide(const std::weak_ptr<const WebService>& self, HTTPMethod method,
                           const std::optional<platform::net::HTTPURLResponse>& response,
                           const platform::Bytes& body, const std::optional<platform::Error>& error);

  platform::net::URLSession* session_;
};

}  // namespace tolvan
