// Decoding a Forum V2 thread page of 50 threads, each with its author, its
// stats and three attachments (two pictures and a link), through the strict
// record decoder the web service uses, beside nlohmann/json reading the same
// fields by hand into plain structs (no checks beyond the types): the ratio
// is what the strict coding (required keys, URL and range checks, coding
// paths for errors, lenient list) costs over a bare read.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "forumv2/ForumV2ThreadList.h"

namespace {

using nlohmann::json;

// Builds the reply text once, outside the timed work, with values that depend only on the index,
// so each run reads the same bytes. Thread 1, for example, gets id 1001, author 71, view count
// 101, like count 1 and liked false, since only even indexes are liked.
std::string pageText(int threads) {
  // Starting from an explicit array keeps "threads" a JSON array even for a count of zero, where a
  // default json value would be written as null.
  json list = json::array();
  for (int i = 0; i < threads; ++i) {
    json attachments = json::array(
        {{{"type", "image"}, {"image_url", "https://img.tolvan.test/" + std::to_string(i) + "a.png"}},
         {{"type", "image"}, {"image_url", "https://img.tolvan.test/" + std::to_string(i) + "b.png"}},
         {{"type", "link"}, {"link_url", "https://tolvan.test/news/" + std::to_string(i)}}});
    // Each key that readByHand asks for with at() has to be written here, because at() throws on a
    // missing key. The content's placeholders 0 to 2 match the three attachments in number.
    list.push_back({{"thread_id", 1000 + i},
                    {"author",
                     {{"uid", 70 + i},
                      {"name", "Player " + std::to_string(i)},
                      {"avatar", "https://avatar.tolvan.test/" + std::to_string(i) + ".png"}}},
                    {"attachments", attachments},
                    {"create_time", 1700000000 + i},
                    {"update_time", 1700000100 + i},
                    {"title", "Thread title number " + std::to_string(i)},
                    {"content", "Some content {{0}} with pictures {{1}} and a link {{2}} of thread " +
                                    std::to_string(i)},
                    {"stats",
                     {{"view_count", 100 + i},
                      {"liked", i % 2 == 0},
                      {"like_count", i},
                      {"score", 3},
                      {"favorited", false},
                      {"post_count", 12},
                      {"is_recommended", false},
                      {"disliked", false}}}});
  }
  return json{{"threads", list}, {"next_offset", 50}}.dump();
}

// The hand-read side's records.
struct PlainAttachment {
  // One url field serves both kinds: it holds image_url for a picture and link_url for a link,
  // with type telling which.
  std::string type, url;
};
struct PlainThread {
  uint64_t threadID = 0, authorID = 0, viewCount = 0, likeCount = 0, score = 0, postCount = 0;
  int64_t createTime = 0, updateTime = 0;
  std::string authorName, authorAvatar, title, content;
  bool liked = false, favorited = false, recommended = false, disliked = false;
  std::vector<PlainAttachment> attachments;
};

// Parses the whole text into a json tree first, then copies the fields out, so the parse is part
// of this side's time just as fv2ParseBytes is part of the other's. Nothing is caught here:
// malformed text, a missing key or a value of the wrong type throws out of the function.
std::vector<PlainThread> readByHand(const std::string& text) {
  json page = json::parse(text);
  std::vector<PlainThread> out;
  for (const auto& t : page.at("threads")) {
    PlainThread p;
    p.threadID = t.at("thread_id").get<uint64_t>();
    const auto& a = t.at("author");
    p.authorID = a.at("uid").get<uint64_t>();
    p.authorName = a.at("name").get<std::string>();
    // The avatar is the one key treated as optional; without it the string stays empty.
    if (a.contains("avatar")) p.authorAvatar = a.at("avatar").get<std::string>();
    p.createTime = t.at("create_time").get<int64_t>();
    p.updateTime = t.at("update_time").get<int64_t>();
    p.title = t.at("title").get<std::string>();
    p.content = t.at("content").get<std::string>();
    const auto& s = t.at("stats");
    p.viewCount = s.at("view_count").get<uint64_t>();
    p.liked = s.at("liked").get<bool>();
    p.likeCount = s.at("like_count").get<uint64_t>();
    p.score = s.at("score").get<uint64_t>();
    p.favorited = s.at("favorited").get<bool>();
    p.postCount = s.at("post_count").get<uint64_t>();
    p.recommended = s.at("is_recommended").get<bool>();
    p.disliked = s.at("disliked").get<bool>();
    for (const auto& at : t.at("attachments")) {
      std::string type = at.at("type").get<std::string>();
      // The key depends on the type, and any type other than "link" is read through image_url, so
      // a new kind of attachment in pageText needs its own case here.
      std::string url = at.at(type == "link" ? "link_url" : "image_url").get<std::string>();
      p.attachments.push_back({std::move(type), std::move(url)});
    }
    out.push_back(std::move(p));
  }
  return out;
}

void BM_ThreadPage50(benchmark::State& state) {
  const std::string text = pageText(bench::sized(50, 5));
  // This is a view into text, not a copy, so text has to stay alive and unchanged until runPaired
  // returns.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  bench::runPaired(
      state,
      [&] {
        // Both objects are made anew in each pass, so no pass starts with threads left over from
        // the one before.
        json value;
        tolvan::ForumV2ThreadList list;
        // A true result from fv2ParseBytes skips the decoding, which leaves the list empty for the
        // size check below to report.
        if (!tolvan::fv2ParseBytes({bytes, text.size()}, value))
          benchmark::DoNotOptimize(tolvan::fv2Decode(value, list, tolvan::DecodeContext()));
        // The decode result itself is not examined, so this count is what notices dropped threads.
        // Its sized() arguments must stay equal to those given to pageText above.
        if (list.threads.size() != static_cast<size_t>(bench::sized(50, 5)))
          state.SkipWithError("threads lost");
        benchmark::DoNotOptimize(list);
      },
      [&] { benchmark::DoNotOptimize(readByHand(text)); }, "forumv2_ms", "nlohmann_by_hand_ms");
}
BENCHMARK(BM_ThreadPage50)->Unit(benchmark::kMillisecond);

}  // namespace
