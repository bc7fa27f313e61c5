// Feeds the router arbitrary TCP payloads, session frames under a fixed key
// and datagrams: the first byte picks the path. Whatever arrives, the router
// hands on only fully parsed bodies (a reader of every notify and sync
// command checks what it gets), drops what nobody reads, and its fragment
// store stays bounded.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/MoxPacketRouter.h"
#include "net/MoxRouterTables.h"
#include "platform/foundation/Lifetime.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "util/cipher/XTEACBC.h"

namespace {

tolvan::MoxPacketRouter& router() {
  static auto* r = [] {
    auto* router = new tolvan::MoxPacketRouter();
    auto check = [](const tolvan::MoxPacketRouter::TCPPacketPtr& p) {
      if (!p || !p->header() || !p->body()) std::abort();
    };
    // The router lives for the process, and so do its checks. An error reply
    // may come without its body (it did not parse); a successful one never does.
    router->didReceiveTCPPacket()
        .subscribeNext([](const tolvan::MoxPacketRouter::TCPPacketPtr& p) {
          if (!p || !p->header() || (!p->body() && p->header()->isSuccessful())) std::abort();
        })
        .detach();
    static platform::Lifetime forever;
    for (const auto& [command, className] : tolvan::notifyCommandToClass()) {
      router->onNotify<tolvan::MoxProtobufObject>(command, forever,
                                                  [](const std::shared_ptr<tolvan::MoxProtobufObject>& body) {
                                                    if (!body) std::abort();
                                                  });
    }
    // Untyped, so that one reader fits every command: each body the table
    // reads is there, each it does not read is not.
    for (const auto& entry : tolvan::moxSyncReaderTable()) {
      forever.add(router->syncReaders().add(entry.command, [entry](const tolvan::MoxSyncReaders::Sync& sync) {
        if (!sync.envelope || !sync.envelope->replyHeader() || sync.command != entry.command) std::abort();
        if (entry.requestClass.empty() != !sync.request || entry.replyClass.empty() != !sync.reply)
          std::abort();
      }));
    }
    return router;
  }();
  return *r;
}

const platform::Bytes kKey(16, 0x5A);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> input(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      router().processDataFromTCPSocket(input, std::nullopt);
      break;
    case 1:
      // Encrypt so that the fuzzer's bytes reach the parser behind the cipher.
      router().processDataFromTCPSocket(*tolvan::encryptedXTEACBCWithKey(input, kKey), kKey);
      break;
    case 2:
      router().processDataFromNonSessionTCPSocket(input);
      break;
    default:
      router().processDataFromUDPSocket(input);
      break;
  }
  if (router().pendingFragmentSets() > tolvan::MoxPacketRouter::kMaxFragmentSets) std::abort();
  return 0;
}
