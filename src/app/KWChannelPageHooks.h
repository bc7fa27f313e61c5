#pragma once
// What the live channel pages need of the app (KWTVChannelPageServices),
// bound to the hub: the session, the live navigation entries, the in-app web
// page behind the web layer's allow-list (http(s) on the publisher's
// domains), the guest login that reopens the channel, the share sheet, the
// portal's game and the UI stack's question whether a screen is in it.

namespace tolvan {

class KWClientStream;

void installChannelPageServices(KWClientStream& hub);

}  // namespace tolvan
