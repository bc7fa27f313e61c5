#pragma once
// What the sharing managers and screens need of the managers beside them,
// bound to the hub: the UI manager's share navigation, front-most screen and
// guest login (KWShareNavigator over the UI manager); the file server's
// upload for the Facebook link fallback; the login manager's web session key
// for the video-sharing token (a user session only); and, for the screens,
// the session's share manager, the app's QR code, the live manager's
// channel links, the game rows' game names.

#include <cstdint>
#include <memory>

#include "chat/screens/KWGameShareServices.h"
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
// The chat's game rows: the game manager's names, ranks, call back and the
// portal switch (part of the message list's services).
KWGameShareServices makeGameShareServices(const std::weak_ptr<KWClientStream>& hub);
}  // namespace tolvan
