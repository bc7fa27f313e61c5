// One 200-byte chat message notify through the whole receive and send path:
// build the packet, frame it under the session key (XTEA-CBC), cut the frame
// from the stream, decrypt, split, and parse the body in the router. Beside
// it the limit: the raw protobuf serialise and parse of the same message plus
// XTEA-CBC both ways over its bytes (the protocol's cipher, so part of the floor).
// Counters: packets/s of both and "ratio" = transport time / limit time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "MoxData.pb.h"
#include "net/MoxFrameDecoder.h"
#include "net/MoxPacketRouter.h"
#include "protocol/MoxDataMessageInfo.h"
#include "protocol/MoxDataMessageNotifyRequest.h"
#include "util/cipher/XTEACBC.h"

namespace {

void BM_MessengerPacket_200B(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const platform::Bytes key(16, 0x42);
  const std::string text(200, 'm');

  auto info = std::make_shared<tolvan::MoxDataMessageInfo>();
  info->setSessionType(1);
  info->setSessionId(123456789);
  info->setMessageId(987654321);
  info->setFromUid(42);
  info->setMessage(platform::toBytes(text));
  auto body = std::make_shared<tolvan::MoxDataMessageNotifyRequest>();
  body->setMessages({info});

  MoxData::MessageNotifyRequest raw;
  auto* m = raw.add_messages();
  m->set_session_type(1);
  m->set_session_id(123456789);
  m->set_message_id(987654321);
  m->set_from_uid(42);
  m->set_message(text);

  tolvan::MoxPacketRouter router;
  std::size_t received = 0;
  platform::Lifetime reading;
  router.onNotify<tolvan::MoxDataMessageNotifyRequest>(
      356, reading, [&](const std::shared_ptr<tolvan::MoxDataMessageNotifyRequest>&) { ++received; });
  tolvan::MoxFrameDecoder decoder;

  Clock::duration transportTime{}, rawTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    auto packet =
        std::make_shared<tolvan::MoxTCPPacket>(std::make_shared<tolvan::MoxDataClientPacketHeader>());
    packet->header()->setCommand(356);
    packet->header()->setCommandType(4);
    packet->header()->setAnId(0);
    packet->setBody(body);
    const platform::Bytes frame = packet->convertToDataWithKey(key);
    decoder.append(frame, [&](std::span<const std::uint8_t> f) { router.processDataFromTCPSocket(f, key); });
    auto t1 = Clock::now();
    std::string bytes;
    raw.SerializeToString(&bytes);
    const auto sealed = tolvan::encryptedXTEACBCWithKey(platform::toBytes(bytes), key);
    const auto opened = tolvan::decryptedXTEACBCWithData(*sealed, key);
    MoxData::MessageNotifyRequest parsed;
    parsed.ParseFromArray(opened->data(), static_cast<int>(opened->size()));
    benchmark::DoNotOptimize(parsed);
    auto t2 = Clock::now();
    transportTime += t1 - t0;
    rawTime += t2 - t1;
  }
  if (received != static_cast<std::size_t>(state.iterations())) state.SkipWithError("packets lost");
  const double n = double(state.iterations());
  state.counters["transport_packets_per_s"] = n / std::chrono::duration<double>(transportTime).count();
  state.counters["cipher_protobuf_packets_per_s"] = n / std::chrono::duration<double>(rawTime).count();
  state.counters["ratio"] = double(transportTime.count()) / double(std::max<Clock::rep>(rawTime.count(), 1));
}
BENCHMARK(BM_MessengerPacket_200B);

}  // namespace
