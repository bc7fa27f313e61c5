/*
 * Announces a guest logout; willLogout is synchronous, so its live listeners have all returned
 * before notifyDidLogout runs.
 */
#include "app/managers/KWLoginManager.h"

#include "app/core/KWClientStream.h"
#include "app/core/KWNotify.h"

namespace tolvan {

void KWLoginManager::logoutGuest() {
  stream().multicastDelegate().syncMulticast([](KWEvents& l) { l.willLogout(); });
  KWNotify::sharedInstance().notifyDidLogout();
  stream().multicastDelegate().multicast([](KWEvents& l) { l.didLogout(); });
}

}  // namespace tolvan
