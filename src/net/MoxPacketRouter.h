#pragma once
// Turns received TCP frames and UDP datagrams into packets and hands them on:
// notifies and request syncs (command 496) to the readers registered for
// their command, TCP and UDP replies on their signals.
// Joins fragmented bodies, parses each body with the one class the dispatch
// tables name, and offers the reply wait every request uses: the first reply
// with the request's header id, failing with the reply's result code or after
// 20 s. Main loop only; the signals are hot.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

#include "net/MoxNetworkLogGate.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxNotifyReaders.h"
#include "net/MoxSyncReaders.h"
#include "net/MoxUDPPacket.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugChecks.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"

namespace tolvan {

class MoxTCPClient;
class MoxDataRequestSyncRequest;

class MoxPacketRouter {
 public:
  using TCPPacketPtr = std::shared_ptr<MoxTCPPacket>;
  using UDPPacketPtr = std::shared_ptr<MoxUDPPacket>;
  using RequestHandle = std::shared_ptr<MoxNetworkRequestResult>;

  static constexpr platform::Duration kReplyTimeout = std::chrono::seconds(20);
  // Bounds of the fragment store: a peer cannot make it grow without limit.
  static constexpr std::uint32_t kMaxFragmentNumber = 1024;
  static constexpr std::size_t kMaxFragmentSets = 64;
  static constexpr std::size_t kMaxFragmentBytes = 16u * 1024 * 1024;
  static constexpr platform::Duration kFragmentMaxAge = std::chrono::seconds(60);

  MoxPacketRouter();
  ~MoxPacketRouter();  // completes the two signals
  MoxPacketRouter(const MoxPacketRouter&) = delete;
  MoxPacketRouter& operator=(const MoxPacketRouter&) = delete;

  rx::Signal<TCPPacketPtr> didReceiveTCPPacket() const { return tcp_.signal(); }
  rx::Signal<UDPPacketPtr> didReceiveUDPPacket() const { return udp_.signal(); }

  // A frame of the session client; without a key it is read as plain.
  void processDataFromTCPSocket(std::span<const std::uint8_t> frame,
                                const std::optional<platform::Bytes>& key);
  // A frame of the non-session client: 16-byte key, then the ciphertext.
  void processDataFromNonSessionTCPSocket(std::span<const std::uint8_t> frame);
  void processDataFromUDPSocket(std::span<const std::uint8_t> datagram);
  void clearBuffers();
  std::size_t pendingFragmentSets() const { return fragments_.size(); }
  std::size_t pendingFragmentBytes() const { return fragmentBytes_; }

  // "command_type:command:id", absent fields as 0.
  static std::string packetKeyFromHeader(const MoxDataClientPacketHeader& header);

  void setSessionClient(std::weak_ptr<MoxTCPClient> client) { sessionClient_ = std::move(client); }
  // The client lost (or dropped) its connection: every reply wait on it
  // fails at once with the disconnected error, as no reply can come on a
  // later connection.
  // Only the address of `client` is used.
  void tcpClientDidDrop(const MoxTCPClient* client, std::uint64_t generation) {
    drops_.sendNext(Drop{client, generation});
  }
  void setNonSessionClient(std::weak_ptr<MoxTCPClient> client) { nonSessionClient_ = std::move(client); }
  // Slow replies: the reply wait closes the handle's network log and offers it
  // here (the login manager is the sink; the server configuration gives the
  // threshold).
  MoxNetworkLogGate& networkLogGate() { return networkLogGate_; }
  // Every envelope it accepts goes to the reader of its command (untyped:
  // onSync is the way a subsystem registers).
  MoxSyncReaders& syncReaders() { return syncReaders_; }

  // Reads the notifies of `command` while `lifetime` lasts, with the body the
  // router's table parses for that command (Body must be that class):
  //   router->onNotify<MoxDataBuddyNotifyRequest>(kCmdBuddyNotify, sessionLifetime(),
  //                                               platform::bindWeak(this,
  //                                               &KWBuddyManager::didReceiveBuddyNotify));
  // A notify whose body did not parse never reaches a reader; one of a
  // command nobody reads is dropped with a log line.
  template <class Body>
  void onNotify(std::uint32_t command, const platform::Lifetime& lifetime,
                std::function<void(const std::shared_ptr<Body>&)> reader) {
    lifetime.add(notifyReaders_.add(command, [reader = std::move(reader)](const TCPPacketPtr& packet) {
      auto body = moxBodyAs<Body>(packet);
      TOLVAN_DEBUG_CHECK(body != nullptr, "a notify reader names another body class than the router's table");
      if (body) reader(body);
    }));
  }

  // Reads the sync envelopes of `command` while `lifetime` lasts, with the
  // bodies the sync table parses for that command (MoxSyncNoBody where it
  // reads none):
  //   router->onSync<MoxDataTagAddRequest, MoxDataTagAddReply>(kCmdTagAdd, sessionLifetime(), reader);
  //   router->onSync<MoxSyncNoBody, MoxDataUserInfoUpdateReply>(kCmdUserInfoUpdate, ...);
  // One reader per command: a second while the first lasts, a command
  // outside the table or other body classes than the table's stop a debug
  // build at the registration, which the managers make at the session's
  // start. A body that does not parse reaches no reader.
  template <class Request, class Reply = MoxSyncNoBody>
  void onSync(std::uint32_t command, const platform::Lifetime& lifetime,
              std::type_identity_t<std::function<void(const MoxSync<Request, Reply>&)>> reader) {
    TOLVAN_DEBUG_CHECK(syncBodyFits<Request>(command, true) && syncBodyFits<Reply>(command, false),
                       "a sync reader names other body classes than the sync table");
    lifetime.add(syncReaders_.add(command, [reader = std::move(reader)](const MoxSyncReaders::Sync& sync) {
      reader(MoxSync<Request, Reply>{sync.envelope, syncBodyAs<Request>(sync.request),
                                     syncBodyAs<Reply>(sync.reply)});
    }));
  }

  // The reply wait on the session (or non-session) client; fails at once with
  // the disconnected error when that client is not connected at the call or
  // when its connection drops while the wait runs.
  rx::Signal<TCPPacketPtr> didReceiveTCPPacketWithRequest(const RequestHandle& handle) const;
  rx::Signal<TCPPacketPtr> didReceiveNonSessionTCPPacketWithRequest(const RequestHandle& handle) const;
  rx::Signal<UDPPacketPtr> didReceiveUDPPacketWithRequest(const RequestHandle& handle) const;
  rx::Signal<TCPPacketPtr> didReceivePacketWithRequest(const RequestHandle& handle,
                                                       const rx::Signal<TCPPacketPtr>& source) const;

 private:
  template <class Body>
  static std::shared_ptr<Body> syncBodyAs(const std::shared_ptr<MoxProtobufObject>& body) {
    if constexpr (std::is_same_v<Body, MoxSyncNoBody>)
      return nullptr;
    else
      return std::dynamic_pointer_cast<Body>(body);
  }
  template <class Body>
  static bool syncBodyFits(std::uint32_t command, bool request) {
    if (!moxSyncReaderEntry(command)) return true;  // the registry refuses it, naming why
    auto prototype = MoxSyncReaders::bodyPrototype(command, request);
    if constexpr (std::is_same_v<Body, MoxSyncNoBody>)
      return prototype == nullptr;
    else
      return syncBodyAs<Body>(prototype) != nullptr;
  }

  struct FragmentSet {
    std::map<std::uint32_t, platform::Bytes> pieces;
    std::size_t bytes = 0;
    platform::MonoTime created{};
  };
  // `frameLength`: the size of the frame the payload came in.
  void processPayload(std::span<const std::uint8_t> payload, std::size_t frameLength);
  // The joined body once the set is complete.
  std::optional<platform::Bytes> addFragment(const MoxDataClientPacketHeader& header,
                                             std::span<const std::uint8_t> body);
  // Before a new set: drops sets past their age, then the oldest while the
  // count or the byte budget (with `incoming` more bytes) would be exceeded.
  void evictFragments(std::size_t incoming);
  // Oldest first, sparing `keep`, until `incoming` more bytes fit.
  void evictOldestFragmentSets(std::size_t incoming, const std::string& keep);
  bool eraseOldestFragmentSet(const std::string& keep);
  rx::Signal<TCPPacketPtr> waitOnClient(const std::weak_ptr<MoxTCPClient>& client,
                                        const RequestHandle& handle) const;

  rx::Subject<TCPPacketPtr> tcp_;
  rx::Subject<UDPPacketPtr> udp_;
  struct Drop {
    const MoxTCPClient* client;
    std::uint64_t generation;
  };
  rx::Subject<Drop> drops_;
  std::map<std::string, FragmentSet> fragments_;
  std::size_t fragmentBytes_ = 0;
  std::weak_ptr<MoxTCPClient> sessionClient_;
  std::weak_ptr<MoxTCPClient> nonSessionClient_;
  MoxNetworkLogGate networkLogGate_;
  MoxSyncReaders syncReaders_;
  MoxNotifyReaders notifyReaders_;
};

}  // namespace tolvan
