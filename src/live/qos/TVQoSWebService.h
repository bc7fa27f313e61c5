#pragma once
// Posts stream-quality reports to the quality host ("liveQuality" of the
// deployment configuration, the test or live entry by the internal
// settings' switch) at "/speedapi/v1/events": JSON, 60 s, no session key.

#include <functional>
#include <optional>

#include "live/qos/TVQoSModels.h"
#include "platform/foundation/URL.h"
#include "rx/SignalProducer.h"
#include "webapi/WebService.h"

namespace tolvan {

class TVQoSWebService : public WebService {
 public:
  explicit TVQoSWebService(std::function<bool()> useTestServers, platform::net::URLSession* session = nullptr)
      : WebService(session), useTestServers_(std::move(useTestServers)) {}

  std::optional<platform::URL> reportURL() const;
  rx::SignalProducer<TVQoSReply> sendReport(const TVQoSReportParams& params);
  // Any failure body reads as this one error.
  std::optional<platform::Error> errorFromData(const platform::Bytes& data) const override;

 private:
  std::function<bool()> useTestServers_;
};

}  // namespace tolvan
