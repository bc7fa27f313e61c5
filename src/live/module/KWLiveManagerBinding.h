#pragma once
// What the live manager needs of the managers beside it, bound to the hub:
// the live app's session key from the login manager (none outside a user
// session), the internal settings' test-server switch, the app manager's
// device token for the chat's device registration, and the UI manager's
// answer whether a screen is still in the current stack.

#include <memory>

#include "live/KWTVManager.h"

namespace tolvan {

class KWClientStream;

KWTVManagerHooks makeTVManagerHooks(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
