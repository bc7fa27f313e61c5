/*
 * Holds the parts of WebService that do not depend on the response type: the optional headers
 * before a request is sent, and the verdict once it ends. decide sorts the outcome into an error,
 * a body-less success or a body, and deliver passes that on to the emitter.
 */
#include "webapi/WebService.h"

#include "webapi/KWWebUtility.h"

namespace tolvan {
namespace {

// Header values must not carry line breaks (they come from callers' data).
bool isHeaderSafe(const std::string& value) {
  return value.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

WebService::~WebService() = default;

std::optional<platform::Error> WebService::errorFromData(const platform::Bytes&) const {
  // Engaged, so without an override decide delivers it in place of the mapped error when a failed
  // reply has a body.
  return webServiceUnknownError("Error: this function should be overrided");
}

void WebService::addHeaders(platform::net::URLRequest& request, const std::optional<std::string>& fields,
                            const std::optional<std::string>& sessionKey) {
  // A value with a line break is left out, and the request still goes without that header.
  if (sessionKey && isHeaderSafe(*sessionKey)) request.setHeader("Session-Key", *sessionKey);
  if (fields && isHeaderSafe(*fields)) request.setHeader("X-Fields", *fields);
}

TypedReply WebService::decide(const std::weak_ptr<const WebService>& self, HTTPMethod method,
                              const std::optional<platform::net::HTTPURLResponse>& response,
                              const platform::Bytes& body, const std::optional<platform::Error>& error) {
  TypedReply reply;
  // The service is held weakly; if it went away during the exchange, even a good answer ends in
  // nilParamError.
  auto service = self.lock();
  if (!service) {
    reply.error = KWErrorUtility::nilParamError();
    return reply;
  }
  KWWebUtility::logResponse(response, error, body);
  auto mapped =
      KWErrorUtility::parseErrorFromURLResponse(KWWebUtility::statusCodeOfResponse(response), error);
  if (mapped) {
    if (method == HTTPMethod::DELETE && KWErrorUtility::httpStatusOfError(*mapped) == 404) {
      reply.okValue = true;  // the thing to delete is gone already
      return reply;
    }
    // A cancelled transfer keeps its cancellation error, so callers can tell it apart.
    if (error && error->isCancelled()) {
      reply.error = *error;
      return reply;
    }
    if (!body.empty()) {
      auto read = service->errorFromData(body);
      reply.error = read ? *read : *mapped;
    } else {
      reply.error = *mapped;
    }
    return reply;
  }
  // A body is ignored here, and deliver fails with nilResultError unless Response is Ok.
  if (method == HTTPMethod::PUT || method == HTTPMethod::DELETE) {
    reply.okValue = true;
    return reply;
  }
  // Unlike in decideDataTaskReply, an empty body passes and is left to the decoder.
  reply.body = body;
  return reply;
}

}  // namespace tolvan
