#pragma once
// What the Forum V2 manager needs of the managers beside it, bound to the
// hub: the forum app's session key from the login manager, the test-server
// switch of the internal settings, the signed-in user's picture storage
// (memory, and PNG files in the user's folder, so keys made by one user mean
// nothing in another's session), and uploads to the file server named by the
// server configuration, whose download address is the picture's URL. The
// photo library is not on this machine: no asset identifier resolves.

#include <memory>

#include "forumv2/ForumV2Manager.h"

namespace tolvan {

class KWClientStream;

ForumV2ManagerHooks makeForumV2ManagerHooks(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
