#pragma once
// Shows the login manager's alerts (a kick, a barred account) on the
// front-most presented screen of the hub's UI manager.

namespace tolvan {

class KWClientStream;

// Subscribes for the hub's lifetime (the login manager's alert stream ends
// with it).
void installLoginAlerts(KWClientStream& hub);

}  // namespace tolvan
