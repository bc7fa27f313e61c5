#pragma once
// The gift screens' services bound to the hub: the hub's region, the
// session's sign-in state and the login for a guest (the UI manager), the
// crystal top-up entry (the UI manager's pushCrystalTopup), and the gift
// quantities of the session's purchase manager (GiftManager).

namespace tolvan {

class KWClientStream;

void installGiftServices(KWClientStream& hub);

}  // namespace tolvan
