#pragma once
// Turns received TCP frames and UDP datagrams into packets and publishes
// them: notifies, request syncs (command 496), TCP replies and UDP replies.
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
  using SyncPtr = std::shared_ptr<MoxDataRequestSyncRequest>;
  using RequestHandle = std::shared_ptr<MoxNetworkRequestResult>;

  static constexpr platform::Duration kReplyTimeout = std::chrono::seconds(20);
  // Bounds of the fragment store: a peer cannot make it grow without limit.
  static constexpr std::uint32_t kMaxFragmentNumber = 1024;
  static constexpr std::size_t kMaxFragmentSets = 64;
  static constexpr std::size_t kMaxFragmentBytes = 16u * 1024 * 1024;
  static constexpr platform::Duration kFragmentMaxAge = std::chrono::seconds(60);

  MoxPacketRouter();
  ~MoxPacketRouter();  // completes the four signals
  MoxPacketRouter(const MoxPacketRouter&) = delete;
  MoxPacketRouter& operator=(const MoxPacketRouter&) = delete;

  rx::Signal<TCPPacketPtr> didReceiveNotifyPacket() const { return notify_.signal(); }
  rx::Signal<SyncPtr> didReceiveSyncPacket() const { return sync_.signal(); }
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
  // Every envelope published on the sync signal is then handed to the reader
  // of its command; the owning subsystems register theirs here.
  MoxSyncReaders& syncReaders() { return syncReaders_; }

  // Reads the notifies of `command` while `lifetime` lasts, with the body the
  // router's table parses for that command (Body must be that class):
  //   router->onNotify<MoxDataBuddyNotifyRequest>(kCmdBuddyNotify, sessionLifetime(),
  //                                               kwBindWeak(this, &KWBuddyManager::didReceiveBuddyNotify));
  // A notify whose body did not parse never reaches a reader.
  template <class Body>
  void onNotify(std::uint32_t command, const platform::Lifetime& lifetime,
                std::function<void(const std::shared_ptr<Body>&)> reader) {
    lifetime.add(notifyReaders_.add(command, [reader = std::move(reader)](const TCPPacketPtr& packet) {
      auto body = moxBodyAs<Body>(packet);
      TOLVAN_DEBUG_CHECK(body != nullptr, "a notify reader names another body class than the router's table");
      if (body) reader(body);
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

  rx::Subject<TCPPacketPtr> notify_;
  rx::Subject<SyncPtr> sync_;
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
