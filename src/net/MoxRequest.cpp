#include "net/MoxRequest.h"

#include "app/core/KWClientStream.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPError.h"

namespace tolvan {

MoxRequest::Transport MoxRequest::of(const KWClientStream& hub, MoxRequestChannel channel) {
  Transport transport;
  transport.client =
      channel == MoxRequestChannel::Session ? hub.moxTCPClient() : hub.moxNonSessionTCPClient();
  transport.router = hub.moxPacketRouter();
  transport.channel = channel;
  return transport;
}

rx::Signal<MoxReply<MoxProtobufObject>> MoxRequest::send(Transport transport, Send send) {
  using S = rx::Signal<MoxReply<MoxProtobufObject>>;
  return S::defer([transport = std::move(transport), send = std::move(send)]() -> S {
    auto client = transport.client.lock();
    auto router = transport.router.lock();
    if (!client || !router || !send) return S::error(tcpDisconnectedError());
    MoxRequestHandle handle = send(*client);
    if (!handle) return S::error(tcpDisconnectedError());
    // Subscribed in the same turn as the send, so no reply can slip past.
    auto wait = transport.channel == MoxRequestChannel::Session
                    ? router->didReceiveTCPPacketWithRequest(handle)
                    : router->didReceiveNonSessionTCPPacketWithRequest(handle);
    return wait.take(1).map([handle](const std::shared_ptr<MoxTCPPacket>& packet) {
      return MoxReply<MoxProtobufObject>{handle, packet, packet ? packet->body() : nullptr};
    });
  });
}

}  // namespace tolvan
