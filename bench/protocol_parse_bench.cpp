// Parsing a chat message body through its wrapper, beside the generated
// protobuf parse of the same bytes (the limit the wrapper layer adds to).

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "PairedTiming.h"

#include "MoxData.pb.h"
#include "protocol/MoxDataMessageInfo.h"

namespace {

std::vector<std::uint8_t> chatMessageBytes() {
  tolvan::MoxDataMessageInfo message;
  message.setSessionType(1u);
  message.setSessionId(100000123u);
  message.setMessageId(0x1000000abcull);
  message.setFromUid(100000456u);
  message.setMessageType(0u);
  message.setMessage(std::vector<std::uint8_t>(200, 'a'));
  message.setFlag(0u);
  message.setCreateTime(1700000000u);
  message.setUniqueId(0x10000000001ull);
  return message.convertToData();
}

const std::vector<std::uint8_t>& bytes() {
  static const std::vector<std::uint8_t> b = chatMessageBytes();
  return b;
}

void rawParse() {
  MoxData::MessageInfo message;
  message.ParseFromArray(bytes().data(), static_cast<int>(bytes().size()));
  benchmark::DoNotOptimize(message);
}

void wrapperParse() {
  auto wrapper = tolvan::MoxDataMessageInfo::objectFromData(bytes());
  benchmark::DoNotOptimize(wrapper);
}

void BM_MessageInfoRawProtobufParse(benchmark::State& state) {
  for (auto _ : state) rawParse();
}
BENCHMARK(BM_MessageInfoRawProtobufParse);

void BM_MessageInfoWrapperParse(benchmark::State& state) {
  for (auto _ : state) wrapperParse();
}
BENCHMARK(BM_MessageInfoWrapperParse);

// Both in one run, interleaved, so the figure is a ratio, on the thread's CPU
// clock (a shared machine's descheduling belongs to neither side).
void BM_MessageInfoWrapperOverRaw(benchmark::State& state) {
  using Clock = bench::ThreadCpuClock;
  constexpr int kBatch = 256;
  Clock::duration raw{}, wrapped{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) rawParse();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) wrapperParse();
    const auto t2 = Clock::now();
    raw += t1 - t0;
    wrapped += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations()) * kBatch;
  state.counters["raw_ns"] = std::chrono::duration<double, std::nano>(raw).count() / n;
  state.counters["wrapper_ns"] = std::chrono::duration<double, std::nano>(wrapped).count() / n;
  state.counters["ratio"] =
      std::chrono::duration<double>(wrapped).count() / std::chrono::duration<double>(raw).count();
}
BENCHMARK(BM_MessageInfoWrapperOverRaw);

}  // namespace
