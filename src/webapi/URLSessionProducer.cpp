/*
 * Sorts the end of one exchange into a TypedReply holding either an error or a body for
 * dataTaskProducerWithRequest to decode.
 */
#include "webapi/URLSessionProducer.h"

#include "webapi/KWWebUtility.h"

namespace tolvan {

TypedReply decideDataTaskReply(const std::optional<platform::net::HTTPURLResponse>& response,
                               const platform::Bytes& body, const std::optional<platform::Error>& error) {
  TypedReply reply;
  KWWebUtility::logResponse(response, error, body);
  // Tested before the body, so a failed exchange without a body keeps its own error instead of
  // nilResultError.
  if (auto mapped =
          KWErrorUtility::parseErrorFromURLResponse(KWWebUtility::statusCodeOfResponse(response), error)) {
    reply.error = *mapped;
  } else if (body.empty()) {
    reply.error = KWErrorUtility::nilResultError();
  } else {
    reply.body = body;
  }
  return reply;
}

}  // namespace tolvan
