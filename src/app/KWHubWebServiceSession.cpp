#include "app/KWHubWebServiceSession.h"

#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"

namespace tolvan {

std::optional<std::string> KWHubWebServiceSession::sessionKey() const {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWLoginManager>()) return std::nullopt;
  // An empty key is no key: nothing to send.
  const std::optional<std::string>& key = hub->manager<KWLoginManager>()->sessionKey();
  if (!key || key->empty()) return std::nullopt;
  return *key;
}

void KWHubWebServiceSession::clearSessionKey() {
  auto hub = hub_.lock();
  if (!hub || !hub->manager<KWLoginManager>()) return;
  hub->manager<KWLoginManager>()->clearSessionKey();
}

}  // namespace tolvan
