#pragma once
// The toggle file's typed service: one GET of the file on the content host,
// decoded by the declarative mapping into a KWToggleFile. The file is
// public, so no session key goes with it. Main loop only.

#include "config/KWToggleFeature.h"
#include "platform/foundation/URL.h"
#include "rx/SignalProducer.h"
#include "webapi/WebService.h"

namespace tolvan {

class KWToggleWebService : public WebService {
 public:
  using WebService::WebService;

  // A cold producer: each start fetches the file once; it fails with the
  // transport, HTTP or mapping error.
  rx::SignalProducer<KWToggleFile> toggleFile(const platform::URL& url);
};

}  // namespace tolvan
