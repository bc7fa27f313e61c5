#pragma once
// What the contact screens ask of the layers above them, bound to the hub:
// the chat engine's chat creation and mute state, the UI manager's
// navigations and the profile screens (KWContactsScreenServices).

namespace tolvan {

class KWClientStream;

void installContactsScreenServices(KWClientStream& hub);

}  // namespace tolvan
