#pragma once
// The messenger limits between the login manager and the store: the limits
// file of a client data file update goes into the one shared limits object
// (`MoxConstantObj` of the hub's file folder), and the update's own requests
// are cut by the list sizes that object holds. The chat feature binds them
// into the hub's login manager when it installs (before any login).

#include <memory>

#include "net/KWLoginManager.h"

namespace tolvan {

class KWClientStream;

void addMessengerLimitsHooks(KWLoginManager::Hooks& hooks, std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
