#pragma once
// What the login manager asks of the managers above it (the device token,
// the launches after a kick or logout, the remembered tab), bound to the hub.

#include <memory>

#include "net/KWLoginManager.h"

namespace tolvan {

class KWClientStream;

KWLoginManager::Hooks makeLoginHooks(std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
