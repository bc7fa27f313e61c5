#pragma once
// What the user and versions managers ask of the managers above them
// (the buddy, tag, setting, clan, red-dot and landing managers, the
// language), bound to the hub; the session's assembly installs them.

#include <memory>

#include "store/KWUserManager.h"
#include "store/KWVersionsManager.h"

namespace tolvan {

class KWClientStream;

KWUserManager::Hooks makeUserManagerHooks(std::weak_ptr<KWClientStream> hub);
KWVersionsManager::Refreshers makeVersionRefreshers(std::weak_ptr<KWClientStream> hub);
// After a login: the version-based refreshes, then the buddies' missing
// basic info; logs what the store then holds.
void sendPostLoginRequests(std::weak_ptr<KWClientStream> hub, std::shared_ptr<MoxDataLoginInfoGetReply> info);

}  // namespace tolvan
