// Chat lists and chat screens run every stored body through the codec and
// into a view model. Each pair is timed in the same iterations over 10,000
// bodies of mixed kinds (ratio = measured / limit):
//  - decoding beside a plain loop that only splits the bodies into runs at
//    the tag brackets (the least any reader of this format must do);
//  - decoding straight into view models beside the same loop (a body as it
//    arrives, shown at once);
//  - view models from the stored element lists beside the same loop (a chat
//    list reading what the store holds);
//  - the whole round: decode, archive, unarchive, view model;
//  - the message view-model cache's hit path (time per lookup).
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageVM.h"
#include "chat/KWMessageVMCache.h"
#include "protocol/body/KWMessageBodyCodec.h"

namespace {

using tolvan::KWMessageBodyCodec;

std::vector<std::string> mixedBodies() {
  const std::string kinds[] = {
      "Hello there, see you at 8? &lt;3",
      "hi<img type=\"0\" path=\"em/12.png\" md5=\"0cc175b9c0f1b6a831c399e269772661\" />you "
      "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
      "<img type=\"2\" md5=\"92eb5ffee6ae2fec3ad71c777531578f\" />",
      "look <lnk href=\"https://example.org/a?b&equal;1\" text=\"this\"/> and tell me &amp; them",
      "<img type=\"1\" path=\"stk/3.gif\" md5=\"4a8a08f09d37b73795649038408b5f33\"/>",
      "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C a longer line of plain chat text to read",
  };
  std::vector<std::string> out;
  for (int i = 0; i < bench::sized(10000, 100); ++i) out.push_back(kinds[i % 6] + std::to_string(i));
  return out;
}

// The limit: split each body into text runs and bracketed stretches. Kept
// out of line and aligned so that its speed does not move with the layout
// of the code around it (inlined, it varied by a third between builds).
[[gnu::noinline, gnu::aligned(64)]] size_t splitRuns(const std::vector<std::string>& bodies) {
  size_t runs = 0;
  for (const auto& b : bodies) {
    size_t start = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      if (b[i] == '<' || b[i] == '>') {
        runs += i > start;
        start = i + 1;
      }
    }
    runs += start < b.size();
  }
  return runs;
}

// The floor of any decoder that hands out what it read as values of their
// own: the same split, each run copied into a string of a body's list (one
// list per body, room for four runs as the decoder keeps). Reported beside
// the split as ratio_to_owned_runs: what decoding costs beyond owning its text.
[[gnu::noinline, gnu::aligned(64)]] size_t ownedRuns(const std::vector<std::string>& bodies) {
  size_t runs = 0;
  for (const auto& b : bodies) {
    std::vector<std::string> out;
    out.reserve(4);
    size_t start = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      if (b[i] == '<' || b[i] == '>') {
        if (i > start) out.emplace_back(b.data() + start, i - start);
        start = i + 1;
      }
    }
    if (start < b.size()) out.emplace_back(b.data() + start, b.size() - start);
    runs += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  return runs;
}

double seconds(bench::ThreadCpuClock::time_point a, bench::ThreadCpuClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Times `measured` beside the limit over the same bodies in every iteration,
// each on the thread's CPU clock: on a shared machine a side descheduled
// for a few milliseconds moved the ratio by a fifth between runs.
template <class F>
void besideSplitRuns(benchmark::State& state, const std::vector<std::string>& bodies, F measured) {
  double measuredTime = 0, limit = 0, owned = 0;
  for (auto _ : state) {
    auto t0 = bench::ThreadCpuClock::now();
    benchmark::DoNotOptimize(splitRuns(bodies));
    auto t1 = bench::ThreadCpuClock::now();
    measured();
    auto t2 = bench::ThreadCpuClock::now();
    benchmark::DoNotOptimize(ownedRuns(bodies));
    auto t3 = bench::ThreadCpuClock::now();
    limit += seconds(t0, t1);
    measuredTime += seconds(t1, t2);
    owned += seconds(t2, t3);
  }
  state.counters["ratio"] = measuredTime / limit;
  state.counters["ratio_to_owned_runs"] = measuredTime / owned;
}

void BM_Decode10kBodies(benchmark::State& state) {
  const auto bodies = mixedBodies();
  const KWMessageBodyCodec codec;
  const KWMessageBodyCodec::ImageMap images;
  besideSplitRuns(state, bodies, [&] {
    for (const auto& b : bodies) benchmark::DoNotOptimize(codec.decodeRichTextBody(b, images));
  });
}
BENCHMARK(BM_Decode10kBodies)->Unit(benchmark::kMillisecond);

void BM_DecodeIntoViewModels10k(benchmark::State& state) {
  const auto bodies = mixedBodies();
  const KWMessageBodyCodec codec;
  const KWMessageBodyCodec::ImageMap images;
  besideSplitRuns(state, bodies, [&] {
    uint64_t n = 0;
    for (const auto& b : bodies) {
      tolvan::KWMessageVM vm({{5, 1}, ++n, 0}, codec.decodeRichTextBody(b, images));
      benchmark::DoNotOptimize(vm.elements().data());
    }
  });
}
BENCHMARK(BM_DecodeIntoViewModels10k)->Unit(benchmark::kMillisecond);

void BM_StoredIntoViewModels10k(benchmark::State& state) {
  const auto bodies = mixedBodies();
  const KWMessageBodyCodec codec;
  const KWMessageBodyCodec::ImageMap images;
  std::vector<std::vector<uint8_t>> stored;
  for (const auto& b : bodies)
    stored.push_back(tolvan::kwArchiveElements(codec.decodeRichTextBody(b, images)));
  besideSplitRuns(state, bodies, [&] {
    uint64_t n = 0;
    for (const auto& s : stored) {
      tolvan::KWMessageVM vm({{5, 1}, ++n, 0}, tolvan::kwUnarchiveElements(s));
      benchmark::DoNotOptimize(vm.elements().data());
    }
  });
}
BENCHMARK(BM_StoredIntoViewModels10k)->Unit(benchmark::kMillisecond);

void BM_DecodeAndViewModels10k(benchmark::State& state) {
  const auto bodies = mixedBodies();
  const KWMessageBodyCodec codec;
  const KWMessageBodyCodec::ImageMap images;
  besideSplitRuns(state, bodies, [&] {
    uint64_t n = 0;
    for (const auto& b : bodies) {
      auto stored = tolvan::kwArchiveElements(codec.decodeRichTextBody(b, images));
      tolvan::KWMessageVM vm({{5, 1}, ++n, 0}, tolvan::kwUnarchiveElements(stored));
      benchmark::DoNotOptimize(vm.elements().data());
    }
  });
}
BENCHMARK(BM_DecodeAndViewModels10k)->Unit(benchmark::kMillisecond);

void BM_MessageVMCacheHit(benchmark::State& state) {
  tolvan::KWMessageVMCache cache(1, 20000);
  std::vector<tolvan::KWMessageObjectID> ids;
  for (uint64_t i = 1; i <= bench::sized<uint64_t>(10000, 100); ++i) {
    ids.push_back({{i % 50, 1}, i, 0});
    cache.insert(std::make_shared<tolvan::KWMessageVM>(ids.back(), std::vector<tolvan::KWMessageElement>{}));
  }
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.find(ids[k]));
    if (++k == ids.size()) k = 0;
  }
}
BENCHMARK(BM_MessageVMCacheHit);

}  // namespace
