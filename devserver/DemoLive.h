#pragma once
// The live side of the demo world `make run` shows: the live web API's
// channels (the demo channel answers to the alias "demo"), gifts, balances,
// panels and the room's second viewer, and the broadcast API's channel of the
// streaming user. The server must have started (its services exist only
// then); false when they are missing.

#include <cstdint>

namespace devserver {

class DevServer;

bool addDemoLive(DevServer& server, uint64_t uid);

}  // namespace devserver
