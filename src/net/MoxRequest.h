#pragma once
// The one way a manager asks the messenger something: on subscription it
// sends one request on a TCP client of the hub and awaits the reply with the
// request's id. It answers exactly once: one reply then completion, or an
// error —
// - the disconnected error (tcpDisconnectedError) when the client or the
//   router is gone, nothing was sent, or the connection drops while waiting;
// - rx::timedOutError() when no reply comes within the router's 20 s;
// - the header-domain error of a reply with a non-zero result;
// - platform::Error::cancelled() when the session it was made for has ended
//   (a manager's request, of(manager)) before the reply: an answer meant for
//   one user's session never reaches the next one's store.
// Main loop only, like the router it waits on.

#include <functional>
#include <memory>
#include <optional>

#include "net/MoxNetworkPacket.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"

namespace tolvan {

class KWClientStream;
class KWManager;
class MoxPacketRouter;
class MoxTCPClient;

using MoxRequestHandle = std::shared_ptr<MoxNetworkRequestResult>;

// Which of the hub's TCP clients carries the request.
enum class MoxRequestChannel { Session, NonSession };

// A reply with the request it answers. `body` is never null: a reply without
// a body of the awaited class reads as a message with every field absent.
template <class Reply>
struct MoxReply {
  MoxRequestHandle request;
  std::shared_ptr<MoxTCPPacket> packet;
  std::shared_ptr<Reply> body;

  // The body that was sent, as the class the request was made with; null
  // when it was sent with another.
  template <class Request>
  std::shared_ptr<Request> sent() const {
    return request ? std::dynamic_pointer_cast<Request>(request->requestBody) : nullptr;
  }
};

class MoxRequest {
 public:
  // Builds and sends the request on the client; null when nothing was sent.
  using Send = std::function<MoxRequestHandle(MoxTCPClient&)>;

  struct Transport {
    std::weak_ptr<MoxTCPClient> client;
    std::weak_ptr<MoxPacketRouter> router;
    MoxRequestChannel channel = MoxRequestChannel::Session;
    // The session the request belongs to; none for a request of no session.
    std::optional<platform::Lifetime::Token> session;
  };
  // The hub's client of that channel and its router, held weakly: a request
  // subscribed after they are gone fails with the disconnected error.
  static Transport of(const KWClientStream& hub, MoxRequestChannel channel = MoxRequestChannel::Session);
  // The same on the manager's hub, bound to the manager's session.
  static Transport of(const KWManager& manager, MoxRequestChannel channel = MoxRequestChannel::Session);

  // The untyped form: the reply packet as the router published it.
  static rx::Signal<MoxReply<MoxProtobufObject>> send(Transport transport, Send send);
};

// The typed form every manager uses.
template <class Reply>
rx::Signal<MoxReply<Reply>> moxRequest(MoxRequest::Transport transport, MoxRequest::Send send) {
  return MoxRequest::send(std::move(transport), std::move(send))
      .map([](const MoxReply<MoxProtobufObject>& reply) {
        return MoxReply<Reply>{reply.request, reply.packet, moxBodyOrEmpty<Reply>(reply.packet)};
      });
}

template <class Reply>
rx::Signal<MoxReply<Reply>> moxRequest(const KWClientStream& hub, MoxRequest::Send send) {
  return moxRequest<Reply>(MoxRequest::of(hub), std::move(send));
}

template <class Reply>
rx::Signal<MoxReply<Reply>> moxRequest(const KWManager& manager, MoxRequest::Send send) {
  return moxRequest<Reply>(MoxRequest::of(manager), std::move(send));
}

}  // namespace tolvan
