// The Forum V2 thread rows built and measured: 200 rows of a thread list
// (titles of one and two lines, authors, counts, every tenth with a poll
// badge) made and asked for their heights at 375 points, each on the shared
// off-screen cell, as a list shows a first batch. Beside it, the limit:
// pango laying out the same titles at the content width and the same time
// and count texts directly, in the older forum's rows harness
// (ForumThreadRowsHarness.h). "ratio" is rows / pango.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSize.h"
#include "ForumThreadRowsHarness.h"
#include "forumv2/ForumV2Thread.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "util/DateFormatting.h"

namespace {

using namespace tolvan;

const int kRows = bench::sized(200, 20);

std::vector<ForumV2Thread> threads() {
  std::vector<ForumV2Thread> out;
  for (int i = 0; i < kRows; ++i) {
    ForumV2Thread t;
    t.forumID = 701;
    t.threadID = uint64_t(1000 + i);
    t.title = bench::forumRowTitle(i);
    t.author = ForumV2UserInit(uint64_t(10 + i % 37), "player" + std::to_string(i % 37), std::nullopt);
    t.stats.viewCount = uint64_t(40 + i * 13);
    t.stats.postCount = uint64_t(i % 11);
    std::vector<ForumV2Attachment> attachments;
    if (i % 10 == 0) {
      ForumV2VoteData vote;
      vote.validPeriod = 3 * 86400;
      attachments.push_back(ForumV2Attachment::vote(vote));
    }
    t.attachments = ForumV2AttachmentList(attachments);
    out.push_back(t);
  }
  return out;
}

void BM_ForumV2ThreadRowsBuildAndMeasure200(benchmark::State& state) {
  const auto data = threads();
  std::vector<bench::ForumRowTexts> texts;
  for (const auto& t : data)
    texts.push_back({t.title,
                     {formattedDateTimeForForumList(t.updateTime), t.author.name,
                      std::to_string(t.stats.viewCount), std::to_string(t.stats.postCount)}});
  bench::runForumThreadRows(
      state, "tolvan_forumv2_thread_rows_bench",
      [&] {
        double total = 0;
        for (const auto& t : data) {
          ForumV2ThreadElement row(t, {});
          row.setShowUser(true);
          row.setShowViewComment(true);
          total += row.requiredHeightForWidth(bench::kForumRowWidth);
        }
        benchmark::DoNotOptimize(total);
      },
      texts);
}
BENCHMARK(BM_ForumV2ThreadRowsBuildAndMeasure200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

}  // namespace
