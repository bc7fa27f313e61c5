#pragma once
// The messenger login's part in broadcasting: after every messenger login the
// app makes sure the shared store holds a broadcast refresh token that is not
// due for renewal (more than 7 days left), so the broadcast extensions can
// open a session without asking the streamer to sign in. A token with time
// left is delivered without any request; otherwise the live app's session key
// buys a new one, which is written (encrypted) to the user's refresh-token
// file and delivered. A failure leaves the old file as it was.

#include <memory>

#include "live/broadcast/KWBroadcastHTTPService.h"
#include "live/broadcast/KWTVRefreshToken.h"
#include "rx/Signal.h"

namespace tolvan {

class KWLoginManager;

// Cold: evaluated on subscription, on the main loop.
rx::Signal<KWTVRefreshToken> requestAndSaveBroadcastRefreshTokenIfNeeded(
    const std::weak_ptr<KWLoginManager>& loginManager, const KWBroadcastHTTPService& service);

}  // namespace tolvan
