// Keyed archive round trip (encode + decode of a message-like object list)
// beside the natural limit: writing and parsing the same data as plain JSON.
// The "ratio" counter is archive time over plain-JSON time, measured in one run.
#include <chrono>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace {

using platform::ArchiveValue;

// Builds a list of small messages and times two round trips over it in each iteration: through the
// keyed archiver and back, then through JSON text and back. The message type serves both sides,
// with its coder methods for the archive and plain() for the JSON. Its class name has to be
// registered before the first unarchive.
class Message : public platform::Archivable {
 public:
  Message(int64_t id, std::string text) : id(id), text(std::move(text)) {}
  // Reads the same five keys that encodeWithCoder writes, so a key renamed in one must be renamed
  // in the other. An absent text becomes an empty string.
  explicit Message(platform::KeyedUnarchiver& c)
      : id(c.decodeInt64("id")),
        sender(c.decodeUInt64("sender")),
        text(c.decodeString("text").value_or("")),
        read(c.decodeBool("read")),
        score(c.decodeDouble("score")) {}
  // Must stay equal to the name registered and the name in the unarchiver's class list below.
  std::string archiveClassName() const override { return "KWBenchMessage"; }
  void encodeWithCoder(platform::KeyedArchiver& c) const override {
    c.encodeInt64(id, "id");
    c.encodeUInt64(sender, "sender");
    c.encodeString(text, "text");
    c.encodeBool(read, "read");
    c.encodeDouble(score, "score");
  }
  nlohmann::json plain() const {
    return {{"id", id}, {"sender", sender}, {"text", text}, {"read", read}, {"score", score}};
  }
  int64_t id;
  uint64_t sender = 123456789;
  std::string text;
  bool read = true;
  double score = 0.75;
};

void BM_KeyedArchiveRoundTrip(benchmark::State& state) {
  platform::registerArchivable<Message>("KWBenchMessage");
  ArchiveValue::Array list;
  nlohmann::json plainList = nlohmann::json::array();
  for (int i = 0; i < state.range(0); ++i) {
    auto m = std::make_shared<Message>(i, "message text number " + std::to_string(i));
    plainList.push_back(m->plain());
    // The move empties m, so plain() has to be called before it.
    list.emplace_back(std::move(m));
  }
  const ArchiveValue root(std::move(list));
  using Clock = std::chrono::steady_clock;
  Clock::duration archiveTime{}, plainTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(root);
    auto back = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {"KWBenchMessage"});
    benchmark::DoNotOptimize(back);
    const auto t1 = Clock::now();
    // The limit: the same fields as plain JSON, dumped and parsed.
    nlohmann::json copy = nlohmann::json::array();
    // Building the JSON values falls inside the timed span, as encoding the objects does on the
    // archive side.
    for (const auto& m : *root.as<ArchiveValue::Array>()) copy.push_back(m.objectAs<Message>()->plain());
    auto text = copy.dump();
    auto parsed = nlohmann::json::parse(text);
    std::vector<Message> rebuilt;
    rebuilt.reserve(parsed.size());
    // Sender, read and score keep their member initialisers, which are also the values that were
    // written.
    for (const auto& p : parsed) rebuilt.emplace_back(p["id"].get<int64_t>(), p["text"].get<std::string>());
    benchmark::DoNotOptimize(rebuilt);
    // Taken before the loop's locals are destroyed, so freeing them counts for neither side.
    const auto t2 = Clock::now();
    archiveTime += t1 - t0;
    plainTime += t2 - t1;
  }
  // Both counts are in the same clock ticks, so 6,000,000 over 2,000,000 gives 3; the floor of 1
  // prevents division by zero.
  state.counters["ratio"] = double(archiveTime.count()) / double(std::max<int64_t>(1, plainTime.count()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeyedArchiveRoundTrip)->Arg(100)->Arg(2000);

}  // namespace
