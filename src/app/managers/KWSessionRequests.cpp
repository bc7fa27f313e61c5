/*
 * Wraps a request on the messenger connection and a write to the user's store as signals. Both
 * start work on subscription and hold their targets weakly, so an unused signal does not keep a
 * closed session's objects alive.
 */
#include "app/managers/KWSessionRequests.h"

#include "app/core/KWClientStream.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPError.h"
#include "store/KWCoreDataScheduler.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {

rx::Signal<std::shared_ptr<MoxTCPPacket>> sendSessionRequest(
    KWClientStream& hub, std::function<MoxRequestHandle(MoxTCPClient&)> send) {
  using S = rx::Signal<std::shared_ptr<MoxTCPPacket>>;
  // The client and router are chosen now but locked on subscription; if either has gone by then,
  // the result is a disconnected error.
  std::weak_ptr<MoxTCPClient> weakClient = hub.moxTCPClient();
  std::weak_ptr<MoxPacketRouter> weakRouter = hub.moxPacketRouter();
  return S::defer([weakClient, weakRouter, send]() -> S {
    auto client = weakClient.lock();
    auto router = weakRouter.lock();
    if (!client || !router) return S::error(tcpDisconnectedError());
    // Runs once per subscription, so subscribing twice sends two requests.
    auto handle = send(*client);
    if (!handle) return S::error(tcpDisconnectedError());
    return router->didReceiveTCPPacketWithRequest(handle).take(1);
  });
}

rx::Signal<rx::Unit> writePrivateContext(std::weak_ptr<MoxCoreDataStack> weakStack,
                                         std::function<void(MoxCoreDataStack&)> write) {
  return rx::Signal<rx::Unit>::create([weakStack, write](const rx::Subscriber<rx::Unit>& s) {
    auto stack = weakStack.lock();
    if (!stack) {
      // No stack means nothing to write: the signal completes without a value.
      s.sendCompleted();
      return rx::Disposable();
    }
    return stack->privateScheduler().schedule([weakStack, write, s] {
      auto stack = weakStack.lock();
      if (!stack) return;
      write(*stack);
      (void)stack->savePrivateContext();
      // Subscribers are called on the main scheduler, after the write and the save call.
      stack->mainScheduler().schedule([s] {
        s.sendNext(rx::Unit());
        s.sendCompleted();
      });
    });
  });
}

}  // namespace tolvan
