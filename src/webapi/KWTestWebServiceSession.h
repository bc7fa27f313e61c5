#pragma once
// Test-only: the web service's session as tests without a login manager
// give it: no session key, the live servers.

#include <optional>
#include <string>

#include "webapi/KWWebServiceSession.h"

namespace tolvan::testing {

struct KWTestWebServiceSession : KWWebServiceSession {
  std::optional<std::string> sessionKey() const override { return std::nullopt; }
  void clearSessionKey() override {}
  bool imServerUseTest() const override { return false; }
};

}  // namespace tolvan::testing
