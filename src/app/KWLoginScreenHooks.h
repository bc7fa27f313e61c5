#pragma once
// What the login screens ask of the layers above them (account/screens),
// bound to the hub: the launch after a sign-in, the cancel of a pending
// authorisation, and the sign-up and forgotten-password pages of the
// single-sign-on site.

namespace tolvan {

class KWClientStream;

void installLoginScreenServices(KWClientStream& hub);

}  // namespace tolvan
