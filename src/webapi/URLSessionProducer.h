#pragma once
// dataTaskProducer: one typed JSON request on the URL session without a
// service object (the payment commit, JSON files from the CDN). Every start
// sends one request; a transport error fails with server error 1, a status
// other than 200, 201 and 304 with server error 2 (the body is not read), an
// empty body with client error 1; otherwise the body is decoded, sent, and
// the producer completes. Interrupting it cancels the request.

#include "rx/SignalProducer.h"
#include "util/KWErrorUtility.h"
#include "webapi/HTTPUtility.h"
#include "webapi/TypedReply.h"

namespace tolvan {

TypedReply decideDataTaskReply(const std::optional<platform::net::HTTPURLResponse>& response,
                               const platform::Bytes& body, const std::optional<platform::Error>& error);

template <class Response>
rx::SignalProducer<Response> dataTaskProducerWithRequest(std::optional<platform::net::URLRequest> request,
                                                         platform::net::URLSession* session) {
  if (!request) return rx::SignalProducer<Response>::error(KWErrorUtility::wrongParamError());
  return rx::SignalProducer<Response>::create(
      [request = std::move(*request), session](const rx::Emitter<Response>& o) {
        return startTypedExchange(
            session, request, [o](const auto& response, const auto& body, const auto& error) {
              TypedReply reply = decideDataTaskReply(response, body, error);
              if (reply.error) {
                o.sendFailed(*reply.error);
                return;
              }
              Response value{};
              if (auto e = ReplyDecoder<Response>::decode(reply.body, value, "[URLSession] ")) {
                o.sendFailed(*e);
                return;
              }
              o.sendValue(value);
              o.sendCompleted();
            });
      });
}

// `json`: the parameters as a JSON body; otherwise form-encoded (GET: the query).
template <class Response, KWJSONModelType Params>
rx::SignalProducer<Response> dataTaskProducer(const platform::URL& url, const Params& params,
                                              HTTPMethod method, bool json,
                                              platform::net::URLSession* session = nullptr) {
  return dataTaskProducerWithRequest<Response>(HTTPUtility::makeRequest(method, url, json, params, 60),
                                               session);
}

}  // namespace tolvan
