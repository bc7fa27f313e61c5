// Reading a cached first page of 20 older-forum threads from the forum
// manager's threads cache (the file under its key, unarchived into the page
// model with every thread and attachment), beside reading the same file and
// parsing its JSON with nlohmann/json, walking every value by hand: the ratio
// is what the cache's unarchiving costs over a bare read of the same bytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "JSONWalk.h"
#include "PairedTiming.h"
#include "forum/KWForumArchiving.h"
#include "forum/KWForumThreadList.h"
#include "util/KWCache.h"

namespace {

using nlohmann::json;
using tolvan::KWForumThreadList;

KWForumThreadList firstPage(int count) {
  KWForumThreadList page;
  page.forumID = 101;
  page.nextStart = static_cast<uint64_t>(count);
  page.threads = std::vector<tolvan::KWForumThread>{};
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    tolvan::KWForumThreadBuilder b(tolvan::KWForumThreadObjectID(101, 1000 + i, false),
                                   platform::WallTime(std::chrono::seconds(1766800000 + i)));
    b.ownerUserID = 10002 + i % 4;
    b.ownerUsername = "Player " + n;
    b.ownerAvatar = "https://avatar.tolvan.test/" + n + ".png";
    b.likeCount = i;
    b.commentCount = 12;
    b.viewCount = 100 + i;
    b.title = "Thread title number " + n;
    b.content = "Patch notes for week " + n + ": new heroes & fixes, balance changes and a link.";
    std::vector<tolvan::KWForumThreadAttachment> attachments(3);
    attachments[0].type = "image";
    attachments[0].imageURL = "https://img.tolvan.test/" + n + ".png";
    attachments[1].type = "link";
    attachments[1].linkURL = "https://youtu.be/dQw4w9WgXc" + std::string(1, char('a' + i % 26));
    attachments[2].type = "image";
    attachments[2].imageURL = "https://img.tolvan.test/" + n + "b.png";
    b.attachments = attachments;
    page.threads->push_back(tolvan::KWForumThread(b));
  }
  return page;
}

void BM_ForumThreadsCacheFirstPage20(benchmark::State& state) {
  const int count = bench::sized(20, 3);
  const auto dir =
      std::filesystem::temp_directory_path() / ("forum_threads_cache_bench_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto cache = tolvan::KWCache::withFullDirectoryPath(dir);
  const std::string key = "thread_list_0_0_20_0_(null)_(null)_(null)_101";
  auto data = tolvan::kwForumArchivedData(firstPage(count));
  if (!data.ok()) {
    state.SkipWithError("archive failed");
    return;
  }
  const auto path = cache->pathForKey(key);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data->data()), static_cast<std::streamsize>(data->size()));
  }
  const std::vector<std::string> classes{KWForumThreadList::kArchiveClassName};
  bench::runPaired(
      state,
      [&] {
        cache->clearInMemoryDataForKey(key);  // every read goes to the file, as after a launch
        auto object = cache->syncCachedObjectForKey(key, classes);
        auto page = std::dynamic_pointer_cast<tolvan::KWForumArchived<KWForumThreadList>>(object);
        if (!page || !page->value.threads || page->value.threads->size() != static_cast<size_t>(count))
          state.SkipWithError("page lost");
        benchmark::DoNotOptimize(page);
      },
      [&] {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bench::walkJSON(json::parse(bytes)));
      },
      "threads_cache_ms", "file_nlohmann_by_hand_ms");
  cache.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ForumThreadsCacheFirstPage20)->Unit(benchmark::kMillisecond);

}  // namespace
