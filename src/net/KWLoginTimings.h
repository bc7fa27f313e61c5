#pragma once
// The moments one login passed its stages, and the tracking attributes made
// from them: each stage's duration in milliseconds (0 when a mark or its
// reference is missing), `end` the whole login.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWLoginTimings {
  using Mark = std::optional<platform::WallTime>;
  Mark start, tcpInitConnect, appInitInfo, dnsAfterDelay, tcpConnect, loginPrepare, login, fbLogin, token,
      loginInfo, end;

  // Mark name -> elapsed milliseconds; empty without `start`.
  nlohmann::json trackingAttribs() const;
  // Adds the entry of `name` (a mark of this record) measured from `from`.
  void addDiffToAccum(nlohmann::json& accum, const std::string& name, const Mark& from) const;
  const Mark* markNamed(const std::string& name) const;
};

}  // namespace tolvan
