/*
 * Works out the report address afresh for each send and posts the parameters there; with no usable
 * address the producer fails and no request is built.
 */
#include "live/qos/TVQoSWebService.h"

#include "platform/foundation/Configuration.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

std::optional<platform::URL> TVQoSWebService::reportURL() const {
  // The function is tested before the call because calling an empty std::function throws; an empty
  // one means the live entry.
  const bool test = useTestServers_ && useTestServers_();
  auto config = platform::Configuration::current();
  auto endpoint = config ? config->service(test ? platform::Environment::Test : platform::Environment::Live,
                                           "liveQuality")
                         : std::nullopt;
  // No configuration, no entry and an empty host all end here, and sendReport turns the nullopt
  // into its wrong-parameter error.
  if (!endpoint || endpoint->host.empty()) return std::nullopt;
  return platform::URL::parse(
      platform::URL::originString(endpoint->scheme.empty() ? "https" : endpoint->scheme, endpoint->host,
                                  endpoint->port) +
      "/speedapi/v1/events");
}

rx::SignalProducer<TVQoSReply> TVQoSWebService::sendReport(const TVQoSReportParams& params) {
  auto url = reportURL();
  if (!url) return rx::SignalProducer<TVQoSReply>::error(KWErrorUtility::wrongParamError());
  // No session key and no field selection: the report names no account.
  return request<TVQoSReply>(*url, params, HTTPMethod::POST);
}

std::optional<platform::Error> TVQoSWebService::errorFromData(const platform::Bytes&) const {
  return KWErrorUtility::nilResultErrorWithDescription("Send report failed with unknown error");
}

}  // namespace tolvan
