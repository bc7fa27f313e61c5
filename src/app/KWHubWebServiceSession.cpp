#include "app/KWHubWebServiceSession.h"

#include "app/core/KWClientStream.h"
#include "net/KWLoginManager.h"

namespace tolvan {
namespace {

// The login manager keeps the web session key once its session-key store is
// built; until then there is no key to send and none to clear. Written
// against the login manager's operations so that either form compiles.
template <class Login>
std::optional<std::string> sessionKeyOf(const Login& login) {
  if constexpr (requires { login.sessionKey(); }) {
    std::optional<std::string> key = login.sessionKey();
    if (key && key->empty()) key.reset();
    return key;
  } else {
    return std::nullopt;
  }
}

template <class Login>
void clearSessionKeyOf(Login& login) {
  if constexpr (requires { login.clearSessionKey(); }) login.clearSessionKey();
}

}  // namespace

std::optional<std::string> KWHubWebServiceSession::sessionKey() const {
  auto hub = hub_.lock();
  if (!hub || !hub->managerLogin()) return std::nullopt;
  return sessionKeyOf(*hub->managerLogin());
}

void KWHubWebServiceSession::clearSessionKey() {
  auto hub = hub_.lock();
  if (!hub || !hub->managerLogin()) return;
  clearSessionKeyOf(*hub->managerLogin());
}

}  // namespace tolvan
