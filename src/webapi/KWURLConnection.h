#pragma once
// A request queue that its owner makes for itself (the web service core, the
// image manager, the captcha service): at most three in flight, answers on
// the main loop, each step traced at level 16 and every response logged.

#include <memory>

#include "webapi/URLConnectionQueue.h"

namespace tolvan {

class KWURLConnection : public URLConnectionQueue {
 public:
  // `session` null: the shared URL session (tests and benchmarks pass their own).
  static std::shared_ptr<KWURLConnection> create(platform::net::URLSession* session = nullptr);

 private:
  explicit KWURLConnection(platform::net::URLSession* session);
};

}  // namespace tolvan
