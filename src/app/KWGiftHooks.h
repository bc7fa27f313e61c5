#pragma once
// The gift screens' services bound to the hub: the hub's region, the
// session's sign-in state and the login for a guest (the UI manager), the
// crystal top-up entry, and the gift quantity configuration from the content
// CDN ("live_content/gift_send_quantity.json" of the environment in use).

namespace tolvan {

class KWClientStream;

void installGiftServices(KWClientStream& hub);

}  // namespace tolvan
