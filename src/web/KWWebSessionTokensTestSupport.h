#pragma once
// Test-only: the session tokens of the web tests. The sign-on token and the
// session key come when the test sends them on `token` and `key`; there is
// no current sign-on token.

#include <optional>
#include <string>

#include "rx/Subject.h"
#include "web/KWWebSessionTokens.h"

namespace tolvan::testing {

class KWWebTestSessionTokens : public KWWebSessionTokens {
 public:
  rx::Signal<std::string> ssoToken() override { return token.signal(); }
  std::optional<std::string> currentSSOToken() override { return std::nullopt; }
  rx::Signal<std::string> sessionKey() override { return key.signal(); }

  rx::Subject<std::string> token;
  rx::Subject<std::string> key;
};

}  // namespace tolvan::testing
