#pragma once
// What the contacts and settings managers share until their features fill
// them in: one request on the session client with its reply, and one write
// on the store's private context that saves and answers on the main
// scheduler.

#include <functional>
#include <memory>

#include "net/MoxTCPClientLogin.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;
class MoxCoreDataStack;
class MoxTCPPacket;

// Sends on subscription; fails with the disconnected error when nothing was sent.
rx::Signal<std::shared_ptr<MoxTCPPacket>> sendSessionRequest(
    KWClientStream& hub, std::function<MoxRequestHandle(MoxTCPClient&)> send);
// Runs `write` on the private context, saves, and sends one value on the
// main scheduler; completes without a value when the store is gone.
rx::Signal<rx::Unit> writePrivateContext(std::weak_ptr<MoxCoreDataStack> stack,
                                         std::function<void(MoxCoreDataStack&)> write);

}  // namespace tolvan
