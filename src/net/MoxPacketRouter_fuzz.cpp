// Feeds the router arbitrary TCP payloads, session frames under a fixed key
// and datagrams: the first byte picks the path. Whatever arrives, the router
// publishes only fully parsed bodies and its fragment store stays bounded.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "net/MoxPacketRouter.h"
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
    router->didReceiveNotifyPacket().subscribeNext(check).detach();
    router->didReceiveSyncPacket()
        .subscribeNext([](const auto& s) {
          if (!s || !s->replyHeader()) std::abort();
        })
        .detach();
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
