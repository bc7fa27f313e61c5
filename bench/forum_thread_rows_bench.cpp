// The older forum's thread rows measured: 500 rows of a thread list (titles
// of one and two lines, authors, counts, picture and video markers) asked
// for their heights at 375 points, each on the shared off-screen cell (the
// thread view's content line, author part, time and counts laid out), as a
// list shows them the first time. Beside it, the limit: pango laying out the
// same titles at the content width and the same time and count texts
// directly (ForumThreadRowsHarness.h). "ratio" is rows / pango.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSize.h"
#include "ForumThreadRowsHarness.h"
#include "forum/KWForumThread.h"
#include "forum/KWForumThreadAttachment.h"
#include "forum/screens/KWForumThreadElement.h"
#include "util/DateFormatting.h"

namespace {

using namespace tolvan;

const int kRows = bench::sized(500, 40);

std::vector<KWForumThread> threads() {
  std::vector<KWForumThread> out;
  for (int i = 0; i < kRows; ++i) {
    KWForumThreadBuilder b(KWForumThreadObjectID(101, uint64_t(1000 + i), false));
    b.title = bench::forumRowTitle(i);
    b.ownerUsername = "player" + std::to_string(i % 37);
    b.viewCount = uint64_t(40 + i * 13);
    b.commentCount = uint64_t(i % 11);
    std::vector<KWForumThreadAttachment> attachments;
    if (i % 3 == 0) {
      KWForumThreadAttachment a;
      a.type = "image";
      attachments.push_back(a);
    }
    b.attachments = attachments;
    out.push_back(KWForumThread(b));
  }
  return out;
}

void BM_ForumThreadRowsMeasure500(benchmark::State& state) {
  const auto data = threads();
  std::vector<bench::ForumRowTexts> texts;
  for (const auto& t : data)
    texts.push_back({*t.title(),
                     {formattedDateTimeForForumList(t.updateTime()), t.ownerUsername(),
                      std::to_string(t.viewCount()), std::to_string(t.commentCount())}});
  bench::runForumThreadRows(
      state, "tolvan_forum_thread_rows_bench",
      [&] {
        double total = 0;
        for (const auto& t : data) {
          KWForumThreadElement row(t, {});
          row.setShowUser(true);
          row.setShowViewComment(true);
          total += row.requiredHeightForWidth(bench::kForumRowWidth);
        }
        benchmark::DoNotOptimize(total);
      },
      texts);
}
BENCHMARK(BM_ForumThreadRowsMeasure500)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
