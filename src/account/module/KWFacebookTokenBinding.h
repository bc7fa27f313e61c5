#pragma once
// The Facebook token between the user and versions managers and the
// session's Facebook login manager: the token the server keeps for the
// account (command 467) becomes the device's current token, and a login
// whose Facebook version is the stored one asks for it again only when that
// token is no longer valid.

#include <memory>

#include "store/KWUserManager.h"
#include "store/KWVersionsManager.h"

namespace tolvan {

class KWClientStream;

void addFacebookTokenHooks(KWUserManager::Hooks& hooks, std::weak_ptr<KWClientStream> hub);
void addFacebookTokenRefreshers(KWVersionsManager::Refreshers& refreshers, std::weak_ptr<KWClientStream> hub);

}  // namespace tolvan
