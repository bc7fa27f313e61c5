#pragma once
// The packet router of the messenger connection. Its feature fills it in.

namespace tolvan {

class MoxPacketRouter {};

}  // namespace tolvan
