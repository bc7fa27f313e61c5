#include "net/MoxRequest.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPError.h"
#include "platform/foundation/Error.h"

namespace tolvan {

MoxRequest::Transport MoxRequest::of(const KWClientStream& hub, MoxRequestChannel channel) {
  Transport transport;
  transport.client =
      channel == MoxRequestChannel::Session ? hub.moxTCPClient() : hub.moxNonSessionTCPClient();
  transport.router = hub.moxPacketRouter();
  transport.channel = channel;
  return transport;
}

MoxRequest::Transport MoxRequest::of(const KWManager& manager, MoxRequestChannel channel) {
  Transport transport = of(manager.stream(), channel);
  transport.session = manager.sessionLifetime().token();
  return transport;
}

rx::Signal<MoxReply<MoxProtobufObject>> MoxRequest::send(Transport transport, Send send) {
  using S = rx::Signal<MoxReply<MoxProtobufObject>>;
  return S::defer([transport = std::move(transport), send = std::move(send)]() -> S {
    if (transport.session) {
      bool ended = false;
      transport.session->observeEnd([&ended] { ended = true; }).dispose();
      if (ended) return S::error(platform::Error::cancelled());
    }
    auto client = transport.client.lock();
    auto router = transport.router.lock();
    if (!client || !router || !send) return S::error(tcpDisconnectedError());
    MoxRequestHandle handle = send(*client);
    if (!handle) return S::error(tcpDisconnectedError());
    // Subscribed in the same turn as the send, so no reply can slip past.
    auto wait = transport.channel == MoxRequestChannel::Session
                    ? router->didReceiveTCPPacketWithRequest(handle)
                    : router->didReceiveNonSessionTCPPacketWithRequest(handle);
    auto reply = wait.take(1).map([handle](const std::shared_ptr<MoxTCPPacket>& packet) {
      return MoxReply<MoxProtobufObject>{handle, packet, packet ? packet->body() : nullptr};
    });
    if (!transport.session) return reply;
    return S::create(
        [reply, session = *transport.session](const rx::Subscriber<MoxReply<MoxProtobufObject>>& s) {
          s.add(session.observeEnd([s] { s.sendError(platform::Error::cancelled()); }));
          reply.subscribe(s);
          return rx::Disposable();
        });
  });
}

}  // namespace tolvan
