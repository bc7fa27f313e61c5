/*
 * Decrypts received frames and datagrams, splits them into header and body, and routes the parsed
 * packet by its result and command. Frames of both TCP clients meet in processPayload, which joins
 * fragments and then sends replies to tcp_, sync envelopes to syncReaders_ and notifies to
 * notifyReaders_. Datagrams take a shorter path to udp_. The reply waits filter these signals by
 * request id; since the signals are hot, a wait has to be subscribed before its reply arrives.
 */
#include "net/MoxPacketRouter.h"

#include "net/MoxLogDescription.h"
#include "net/MoxRouterTables.h"
#include "net/MoxTCPClient.h"
#include "net/MoxTCPError.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxWrapperRegistry.h"
#include "util/KWNetworkLog.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {

namespace {

// `body` is a view into the payload that was split, so that buffer has to stay alive until the
// body is parsed.
struct SplitPayload {
  std::shared_ptr<MoxDataClientPacketHeader> header;
  std::span<const std::uint8_t> body;
};

// u16be H | header | body. Null when the ranges do not fit or the header does
// not parse.
std::optional<SplitPayload> splitPayload(std::span<const std::uint8_t> payload) {
  if (payload.size() < 2) return std::nullopt;
  const std::size_t headerLength = (static_cast<std::size_t>(payload[0]) << 8) | payload[1];
  if (payload.size() < 2 + headerLength) return std::nullopt;
  auto header = std::make_shared<MoxDataClientPacketHeader>();
  if (!header->parseFromData(payload.subspan(2, headerLength))) return std::nullopt;
  // With the first two bytes 00 05 and 20 bytes in all, the header is bytes 2 to 6 and the body
  // the 13 bytes from 7 on. A body of no bytes is accepted.
  return SplitPayload{std::move(header), payload.subspan(2 + headerLength)};
}

// The body parsed by `className`; null when it does not parse, so that no
// subscriber acts on a half-read message.
std::shared_ptr<MoxProtobufObject> parseBody(std::string_view className,
                                             std::span<const std::uint8_t> bytes) {
  auto body = makeMoxWrapper(className);
  if (!body || !body->parseFromData(bytes)) return nullptr;
  return body;
}

// An empty view stands for "no class"; callers test for it before they parse.
std::string_view lookup(const MoxClassTable& table, std::uint32_t key) {
  auto it = table.find(key);
  return it == table.end() ? std::string_view() : it->second;
}

constexpr const char* kMoxPacketRouterClass = "MoxPacketRouter";

void logReceived(const void* self, std::string_view operation, const char* format,
                 const MoxNetworkPacket& packet) {
  // Tested here although moxLog tests it too: the two descriptions are arguments and would be
  // built before moxLog is entered.
  if (!KWLog::hasSink()) return;
  moxLog(kMoxPacketRouterClass, self, operation, KWLogLevelInfo, format,
         moxLogDescription(packet.header().get()), moxLogDescription(packet.body().get()));
}

}  // namespace

MoxPacketRouter::MoxPacketRouter() = default;

MoxPacketRouter::~MoxPacketRouter() {
  tcp_.sendCompleted();
  udp_.sendCompleted();
}

// Names a fragment set, so all fragments of one message must agree in these three fields. Type 1,
// command 278 and id 42 give "1:278:42".
std::string MoxPacketRouter::packetKeyFromHeader(const MoxDataClientPacketHeader& header) {
  return std::to_string(header.commandType().value_or(0)) + ":" +
         std::to_string(header.command().value_or(0)) + ":" + std::to_string(header.anId().value_or(0));
}

void MoxPacketRouter::processDataFromTCPSocket(std::span<const std::uint8_t> frame,
                                               const std::optional<platform::Bytes>& key) {
  if (!key) {
    processPayload(frame, frame.size());
    return;
  }
  const auto payload = decryptedXTEACBCWithData(frame, *key);
  if (!payload) return;
  processPayload(*payload, frame.size());
}

void MoxPacketRouter::processDataFromNonSessionTCPSocket(std::span<const std::uint8_t> frame) {
  // The leading key must be complete, as first() and subspan() below require at least that many
  // bytes.
  if (frame.size() < kXTEAKeyLength) return;
  const auto payload = decryptedXTEACBCWithData(frame.subspan(kXTEAKeyLength), frame.first(kXTEAKeyLength));
  if (!payload) return;
  processPayload(*payload, frame.size());
}

// The order of the steps matters: fragments are joined before any body is parsed, and the result
// is tested before the command, so a failed reply gets through even when its command is in no
// table.
void MoxPacketRouter::processPayload(std::span<const std::uint8_t> payload, std::size_t frameLength) {
  if (payload.size() >= 2) {
    const std::size_t headerLength = (static_cast<std::size_t>(payload[0]) << 8) | payload[1];
    // A header longer than the whole frame cannot be real and points to a wrong key. If a 100-byte
    // frame decrypts to a payload starting with 1F 40, the header would take 8000 bytes, and the
    // frame is logged and dropped.
    if (frameLength < headerLength) {
      // The frame's length only: its bytes may be a login exchange.
      moxLog(kMoxPacketRouterClass, this, "processDataFromTCPSocket:withKey:", KWLogLevelInfo,
             "Received Invalid Packet that we can't decrypt: <%@ bytes>", frameLength);
      return;
    }
  }
  auto split = splitPayload(payload);
  if (!split) return;
  const auto& header = *split->header;
  std::span<const std::uint8_t> body = split->body;

  // Declared outside the block because `body` points into it until the parsing below is done.
  platform::Bytes joined;
  // A fragment number that is absent, 0 or 1 means the body is whole.
  if (header.fragmentNumber().value_or(0) >= 2) {
    auto complete = addFragment(header, body);
    if (!complete) return;
    joined = std::move(*complete);
    body = joined;
  }

  if (!header.isSuccessful()) {
    // For a failure the class follows from the result code, not from the command.
    std::string_view className = lookup(errorCodeToResponseClass(), header.result().value_or(0));
    if (className.empty()) className = kEmptyPacketClass;
    // The result is what the waiting caller needs: a body that does not
    // parse is left out, the reply still goes out (and fails its wait with
    // the server's result instead of a time-out).
    auto packet = std::make_shared<MoxTCPPacket>(split->header);
    packet->setBody(parseBody(className, body));
    tcp_.sendNext(packet);
    return;
  }

  const std::uint32_t command = header.command().value_or(0);
  if (command == kCmdRequestSync) {
    auto envelope = std::make_shared<MoxDataRequestSyncRequest>();
    if (!envelope->parseFromData(body)) return;
    // An envelope carries a second result in its reply header, apart from the outer one tested
    // above. Both must report success before a reader sees it.
    if (!envelope->replyHeader() || !envelope->replyHeader()->isSuccessful()) return;
    if (KWLog::hasSink()) {
      moxLog(kMoxPacketRouterClass, this, "processDataFromTCPSocket:withKey:", KWLogLevelInfo,
             "Received Sync Packet with request Header:%@\n reply header: %@",
             moxLogDescription(envelope->requestHeader().get()),
             moxLogDescription(envelope->replyHeader().get()));
    }
    syncReaders_.dispatch(envelope);
    return;
  }

  bool isNotify = true;
  // The notify table is asked first, so a command found in both tables counts as a notify.
  std::string_view className = lookup(notifyCommandToClass(), command);
  if (className.empty()) {
    isNotify = false;
    className = lookup(commandToResponseClass(), command);
  }
  if (className.empty()) {
    if (KWLog::hasSink()) {
      moxLog(kMoxPacketRouterClass, this, "processDataFromTCPSocket:withKey:", KWLogLevelError,
             "Error! No response type for header: %@", moxLogDescription(&header));
    }
    return;
  }
  auto parsed = parseBody(className, body);
  // Unlike a failed reply, a successful one whose body does not parse is dropped whole, so its
  // caller waits until the time-out or a disconnect.
  if (!parsed) return;
  auto packet = std::make_shared<MoxTCPPacket>(split->header);
  packet->setBody(std::move(parsed));
  logReceived(this, "processDataFromTCPSocket:withKey:",
              isNotify ? "Received Notify Packet with Header:%@\n Body: %@"
                       : "Received Packet with Header:%@\n Body: %@",
              *packet);
  // Only replies go out on tcp_; a notify that happens to carry a waiting request's id cannot end
  // that wait.
  if (!isNotify) {
    tcp_.sendNext(packet);
    return;
  }
  if (!notifyReaders_.dispatch(command, packet)) {
    moxLog(kMoxPacketRouterClass, this, "processDataFromTCPSocket:withKey:", KWLogLevelInfo,
           "Notify of command %@ has no reader", command);
  }
}

// Stores one fragment and returns the joined body when it was the last one missing. Nothing is
// returned while the set is incomplete, nor when the fragment is refused or the set dropped.
// fragmentBytes_ stays the sum of the `bytes` of all sets, so each path that changes one changes
// the other.
std::optional<platform::Bytes> MoxPacketRouter::addFragment(const MoxDataClientPacketHeader& header,
                                                            std::span<const std::uint8_t> body) {
  const std::uint32_t number = header.fragmentNumber().value_or(0);
  const std::uint32_t index = header.fragmentIndex().value_or(0);
  // Indexes count from 0: for 3 fragments they are 0, 1 and 2.
  if (index >= number || number > kMaxFragmentNumber) return std::nullopt;
  if (body.size() > kMaxFragmentBytes) return std::nullopt;

  const std::string key = packetKeyFromHeader(header);
  // Room is made only for a new set: a fragment of a pending set (above all
  // the one completing it) must not evict that set or any other.
  auto it = fragments_.find(key);
  if (it == fragments_.end()) {
    evictFragments(body.size());
    it = fragments_.emplace(key, FragmentSet{}).first;
    // The age runs from the first fragment; later ones do not renew it.
    it->second.created = platform::clock().monotonicNow();
  }
  FragmentSet& set = it->second;
  // A repeated index replaces its earlier piece, so only the difference counts against the budget.
  // A piece of 700 bytes over one of 500 grows the store by 200; a smaller one counts as no
  // growth.
  std::size_t replaced = 0;
  if (auto old = set.pieces.find(index); old != set.pieces.end()) replaced = old->second.size();
  const std::size_t growth = body.size() > replaced ? body.size() - replaced : 0;
  if (fragmentBytes_ + growth > kMaxFragmentBytes) {
    // Over the byte budget: older sets give way; a set that alone passes the
    // budget cannot complete and is dropped.
    evictOldestFragmentSets(growth, key);
    // Only this set is left now, and it is still too large. Its bytes are taken off the total
    // before the erase, which ends the life of `set`.
    if (fragmentBytes_ + growth > kMaxFragmentBytes) {
      fragmentBytes_ -= set.bytes;
      fragments_.erase(it);
      return std::nullopt;
    }
  }
  // The old size is subtracted before the new one is added, in both counters: a set of 1200 bytes
  // whose 500-byte piece becomes 700 now holds 1400.
  set.bytes = set.bytes - replaced + body.size();
  fragmentBytes_ = fragmentBytes_ - replaced + body.size();
  set.pieces[index] = platform::Bytes(body.begin(), body.end());
  // The map holds each index once, so repeats do not complete a set.
  if (set.pieces.size() < number) return std::nullopt;

  platform::Bytes joined;
  joined.reserve(set.bytes);
  bool complete = true;
  // The count alone does not prove the set whole, as each fragment states its own total. If index
  // 4 came with a total of 5 and index 0 then says 2, two pieces are there but index 1 is missing,
  // and the set is dropped.
  for (std::uint32_t i = 0; i < set.pieces.size(); ++i) {
    auto piece = set.pieces.find(i);
    if (piece == set.pieces.end()) {
      complete = false;
      break;
    }
    joined.insert(joined.end(), piece->second.begin(), piece->second.end());
  }
  fragmentBytes_ -= set.bytes;
  fragments_.erase(it);
  if (!complete) return std::nullopt;
  return joined;
}

// Runs only when a new set begins, so an expired set stays until then. A set of exactly 60 seconds
// is kept. The count is brought down to 63, which makes the new set the 64th.
void MoxPacketRouter::evictFragments(std::size_t incoming) {
  const auto now = platform::clock().monotonicNow();
  for (auto it = fragments_.begin(); it != fragments_.end();) {
    if (now - it->second.created > kFragmentMaxAge) {
      fragmentBytes_ -= it->second.bytes;
      it = fragments_.erase(it);
    } else {
      ++it;
    }
  }
  // Oldest sets go first when the count or byte budget would be exceeded.
  while (!fragments_.empty() && fragments_.size() >= kMaxFragmentSets) eraseOldestFragmentSet({});
  evictOldestFragmentSets(incoming, {});
}

// Stops when the bytes fit or when no set but `keep` is left, so the caller has to check the
// budget again.
void MoxPacketRouter::evictOldestFragmentSets(std::size_t incoming, const std::string& keep) {
  while (fragmentBytes_ + incoming > kMaxFragmentBytes && eraseOldestFragmentSet(keep)) {
  }
}

// Searches all sets, at most 64, for the earliest creation time. False means there was nothing to
// erase, which ends the loop above.
bool MoxPacketRouter::eraseOldestFragmentSet(const std::string& keep) {
  auto oldest = fragments_.end();
  for (auto it = fragments_.begin(); it != fragments_.end(); ++it) {
    if (it->first == keep) continue;
    if (oldest == fragments_.end() || it->second.created < oldest->second.created) oldest = it;
  }
  if (oldest == fragments_.end()) return false;
  fragmentBytes_ -= oldest->second.bytes;
  fragments_.erase(oldest);
  return true;
}

// Both are reset together; a total left behind would shrink the budget for later fragments.
void MoxPacketRouter::clearBuffers() {
  fragments_.clear();
  fragmentBytes_ = 0;
}

// Each datagram brings its own key in front of the ciphertext. Nothing is joined here, and the
// header's result is not examined: a failed reply is parsed by its command's class, and the reply
// wait turns its result into an error.
void MoxPacketRouter::processDataFromUDPSocket(std::span<const std::uint8_t> datagram) {
  if (datagram.size() < kXTEAKeyLength) return;
  const auto payload =
      decryptedXTEACBCWithData(datagram.subspan(kXTEAKeyLength), datagram.first(kXTEAKeyLength));
  if (!payload) return;
  auto split = splitPayload(*payload);
  if (!split) return;
  const std::string_view className = lookup(udpCmdToResponseClass(), split->header->command().value_or(0));
  if (className.empty()) return;
  auto parsed = parseBody(className, split->body);
  if (!parsed) return;
  auto packet = std::make_shared<MoxUDPPacket>(split->header);
  packet->setBody(std::move(parsed));
  logReceived(this, "processDataFromUDPSocket:", "Received Notify Packet with Header:%@\n Body: %@", *packet);
  udp_.sendNext(packet);
}

namespace {

template <class P>
rx::Signal<std::shared_ptr<P>> replyWait(const void* router,
                                         const std::shared_ptr<MoxNetworkRequestResult>& handle,
                                         const rx::Signal<std::shared_ptr<P>>& source,
                                         const MoxNetworkLogGate& gate) {
  using Ptr = std::shared_ptr<P>;
  // Without a handle the wait looks for id 0, which also matches a packet that has no id.
  const std::uint64_t id = handle ? handle->requestID : 0;
  return source.filter([id](const Ptr& p) { return p->header()->anId().value_or(0) == id; })
      .take(1)
      .timeout(MoxPacketRouter::kReplyTimeout)
      .flattenMap([router, handle, gate](const Ptr& p) -> rx::Signal<Ptr> {
        // The log is closed before the result is examined, so failed replies are measured as well.
        // A time-out does not pass through here and leaves the log open.
        if (handle && handle->networkLog) {
          handle->networkLog->logEndTime();
          gate.offer(handle->networkLog, handle->networkLog->timeElasped());
        }
        if (auto error = tcp_errorWithHeader(p->header(), p->body())) {
          moxLog(kMoxPacketRouterClass, router, "didReceivePacketWithRequest:fromSignal:", KWLogLevelError,
                 "%@", *error);
          return rx::Signal<Ptr>::error(*error);
        }
        return rx::Signal<Ptr>::just(p);
      });
}

}  // namespace

// Knows nothing of a connection: on the given source it ends with the reply, an error or the
// time-out. waitOnClient adds the disconnect.
rx::Signal<MoxPacketRouter::TCPPacketPtr> MoxPacketRouter::didReceivePacketWithRequest(
    const RequestHandle& handle, const rx::Signal<TCPPacketPtr>& source) const {
  return replyWait(this, handle, source, networkLogGate_);
}

// Combines the reply wait with the drop notices of one connection, told apart by client and
// generation. If generation 3 is noted here, a late notice for generation 2 leaves the wait alone.
// The client is not kept alive; its address is only compared.
rx::Signal<MoxPacketRouter::TCPPacketPtr> MoxPacketRouter::waitOnClient(
    const std::weak_ptr<MoxTCPClient>& client, const RequestHandle& handle) const {
  auto c = client.lock();
  if (!c || !c->isConnected()) return rx::Signal<TCPPacketPtr>::error(tcpDisconnectedError());
  const MoxTCPClient* which = c.get();
  const std::uint64_t generation = c->connectionGeneration();
  auto wait = didReceivePacketWithRequest(handle, didReceiveTCPPacket());
  auto drops = drops_.signal();
  return rx::Signal<TCPPacketPtr>::create(
      [wait, drops, which, generation](const rx::Subscriber<TCPPacketPtr>& s) {
        // Drops are subscribed before the wait, so a disconnect is heard from the moment the wait
        // runs.
        drops.subscribeObserver({[s, which, generation](const Drop& drop) {
                                   if (drop.client == which && drop.generation == generation)
                                     s.sendError(tcpDisconnectedError());
                                 },
                                 {},
                                 {}},
                                rx::Signal<Drop>::attachTo(s));
        wait.subscribe(s);
        return rx::Disposable();
      });
}

rx::Signal<MoxPacketRouter::TCPPacketPtr> MoxPacketRouter::didReceiveTCPPacketWithRequest(
    const RequestHandle& handle) const {
  return waitOnClient(sessionClient_, handle);
}

rx::Signal<MoxPacketRouter::TCPPacketPtr> MoxPacketRouter::didReceiveNonSessionTCPPacketWithRequest(
    const RequestHandle& handle) const {
  return waitOnClient(nonSessionClient_, handle);
}

// Not tied to a client, so no disconnect can end it early; a lost datagram shows only as the
// time-out.
rx::Signal<MoxPacketRouter::UDPPacketPtr> MoxPacketRouter::didReceiveUDPPacketWithRequest(
    const RequestHandle& handle) const {
  return replyWait(this, handle, didReceiveUDPPacket(), networkLogGate_);
}

}  // namespace tolvan
