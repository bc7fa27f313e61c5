#pragma once
// What the sharing managers and screens need of the managers beside them,
// bound to the hub: the UI manager's share navigation, front-most screen and
// guest login (KWShareNavigator over the UI manager); the file server's
// upload for the Facebook link fallback; the login manager's web session key
// for the video-sharing token (a user session only); and, for the screens,
// the session's share manager, the app's QR code, the live manager's
// channel links, the game rows' game names and the stream's share sheet.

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
// The share screens' services, the chat's game rows and the stream's share sheet.
void installSharingServices(KWClientStream& hub);

}  // namespace tolvan
