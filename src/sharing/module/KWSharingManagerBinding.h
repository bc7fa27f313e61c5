#pragma once
// What the sharing managers need of the managers beside them, bound to the
// hub: the UI manager's share navigation, front-most screen and guest login
// (a share navigator over the UI manager's current stack); the file server's
// upload for the Facebook link fallback (its download address is shared);
// the login manager's web session key for the video-sharing token (a user
// session only) and the test-server switch.

#include <memory>

#include "sharing/KWFBShareManager.h"
#include "sharing/KWGameShareManager.h"
#include "sharing/KWShareManager.h"
#include "sharing/KWVideoSharingManager.h"

namespace tolvan {

class KWClientStream;

KWShareManager::Hooks makeShareManagerHooks(const std::weak_ptr<KWClientStream>& hub);
KWFBShareManager::Hooks makeFBShareManagerHooks(const std::weak_ptr<KWClientStream>& hub);
KWGameShareManager::Hooks makeGameShareManagerHooks(const std::weak_ptr<KWClientStream>& hub);
KWVideoSharingManager::Hooks makeVideoSharingManagerHooks(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
