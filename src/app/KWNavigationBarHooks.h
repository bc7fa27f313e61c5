#pragma once
// What the themed navigation bar (ui/screens) asks of the managers above it,
// bound to the hub: the chat red dot from the session's red-dot manager,
// told again whenever the red-dot store changes, and the chat button's way to
// the chats through the UI manager (a guest gets the login instead).

namespace tolvan {

class KWClientStream;

void installNavigationBarServices(KWClientStream& hub);

}  // namespace tolvan
