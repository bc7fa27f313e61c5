#pragma once
// The user's sign-on token and web session key, which the pages a script
// screen embeds carry: a port of the hub (hub/KWPorts.h) that the web module
// provides over the hub's login manager, held weakly, so once the hub is
// gone the tokens fail with the nil-result error and there is no current one.

#include <optional>
#include <string>

#include "rx/Signal.h"

namespace tolvan {

class KWWebSessionTokens {
 public:
  virtual ~KWWebSessionTokens() = default;
  // The sign-on token, requested when none is held.
  virtual rx::Signal<std::string> ssoToken() = 0;
  // The sign-on token held now, or none.
  virtual std::optional<std::string> currentSSOToken() = 0;
  // The web session key, requested when none is held.
  virtual rx::Signal<std::string> sessionKey() = 0;
};

}  // namespace tolvan
