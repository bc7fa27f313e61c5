// 10,000 incoming live chat push frames (one room message each, as a busy
// room sends them) read the way the chat client reads them (depth-bounded
// JSON parse, the push packet with its messages: numbers from numbers or
// numeric text, white space folded, names' character references decoded)
// and appended to the chat list's queue (intake and trimming), beside
// nlohmann/json parsing the same frames alone: the ratio is what reading and
// queueing cost over the bare parse.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "live/KWTVChatNetworkClient.h"
#include "live/chat/KWTVChatMessageList.h"
#include "platform/foundation/BoundedJSON.h"

namespace {

using nlohmann::json;

std::vector<std::string> frames(int count) {
  std::vector<std::string> out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    json message = {{"uid", 5000 + i % 40},
                    {"username", "viewer " + std::to_string(i % 40)},
                    {"message", "hello there [0] number " + std::to_string(i)},
                    {"type", 1},
                    {"create_time", 1700000000 + i},
                    {"role", i % 7 == 0 ? 0x1003 : 0},
                    {"data", {{"emotes", {"smile"}}, {"color", "#62b44b"}}}};
    out.push_back(json{{"cmd", 2048}, {"time", 1700000000 + i}, {"data", {message}}}.dump());
  }
  return out;
}

void BM_ChatFrames10000(benchmark::State& state) {
  const auto text = frames(bench::sized(10000, 50));
  bench::runPaired(
      state,
      [&] {
        auto list = tolvan::KWTVChatMessageList::create(42, {});
        size_t messages = 0;
        for (const auto& frame : text) {
          auto parsed = platform::parseBoundedJSON(std::string_view(frame));
          if (!parsed) continue;
          auto packet = tolvan::KWTVChatNetworkClient::notifyPacketWithJSON(*parsed);
          if (!packet) continue;
          messages += packet->messages.size();
          list->intake(tolvan::KWTVChatLines(packet->messages.begin(), packet->messages.end()));
        }
        if (messages != text.size()) state.SkipWithError("messages lost");
        benchmark::DoNotOptimize(list);
      },
      [&] {
        size_t objects = 0;
        for (const auto& frame : text) objects += json::parse(frame).size();
        benchmark::DoNotOptimize(objects);
      },
      "client_and_list_ms", "nlohmann_parse_ms");
}
BENCHMARK(BM_ChatFrames10000)->Unit(benchmark::kMillisecond);

}  // namespace
