#pragma once
// What the authorisation manager (account/authorize) asks of the root UI
// manager, bound to the hub: queue a request, clear it, rebuild the root.
// The UI manager's cancel of a pending request goes back to the manager of
// the session in force.

#include <memory>

#include "account/authorize/KWAuthorizeManager.h"

namespace tolvan {

class KWClientStream;

KWAuthorizeManager::Hooks makeAuthorizeHooks(std::weak_ptr<KWClientStream> hub);
void installAuthorizationCancel(KWClientStream& hub);

}  // namespace tolvan
