#pragma once
// What the live channel pages need of the app (live/channel's port
// KWTVChannelPageServices), bound to the hub: the session, the live
// navigation entries, the in-app web page behind the web layer's allow-list
// (http(s) on the publisher's domains), the guest login that reopens the
// channel, the stream's share sheet over the front-most screen, the portal's
// game and the UI stack's question whether a screen is in it.

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWTVChannelPageServices;

std::shared_ptr<KWTVChannelPageServices> makeChannelPageServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
