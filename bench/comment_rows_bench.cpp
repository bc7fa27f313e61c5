// The comment rows built and measured: 100 rows of a comment list (texts of
// one to four lines, every third with a mention of another user, each with
// two top replies whose authors lead their text) made and asked for their
// heights at 375 points on the shared sizing cell, as a list shows a first
// page. Beside it, the limit: pango laying out the same messages and reply
// texts at the content width and the same name, time and count texts
// directly, in the forums' rows harness (ForumThreadRowsHarness.h). "ratio"
// is rows / pango.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchSize.h"
#include "ForumThreadRowsHarness.h"
#include "comments/KWComment.h"
#include "comments/screens/KWCommentElement.h"
#include "util/DateFormatting.h"

namespace {

using namespace tolvan;

const int kRows = bench::sized(100, 10);

KWCommentReplyPtr topReply(int i, int k) {
  auto r = std::make_shared<KWCommentReply>();
  r->commentID = uint64_t(90000 + i * 10 + k);
  r->userID = uint64_t(20 + (i + k) % 13);
  r->userDisplayName = "fan" + std::to_string((i + k) % 13);
  r->message = k == 0 ? "Agreed, the new map is great" : "Same here, see you in ranked tonight";
  return r;
}

std::vector<KWCommentPtr> comments() {
  std::vector<KWCommentPtr> out;
  for (int i = 0; i < kRows; ++i) {
    auto c = std::make_shared<KWComment>();
    c->commentID = uint64_t(5000 + i);
    c->userID = uint64_t(10 + i % 37);
    c->userDisplayName = "player" + std::to_string(i % 37);
    c->message =
        bench::forumRowTitle(i) + (i % 2 ? " and a few more words to fold the text onto more lines" : "");
    c->likeCount = uint64_t(i * 37);
    c->totalCommentReplyCount = 2 + uint64_t(i % 4);
    if (i % 3 == 0) {
      c->contentTemplate = c->message + " {{0}}";
      c->message += " @buddy" + std::to_string(i);
      c->setScopes(
          {{"0", std::make_shared<KWCommentTemplateUser>("0", "user", 77, "@buddy" + std::to_string(i))}});
    }
    c->topReplyComments = {topReply(i, 0), topReply(i, 1)};
    out.push_back(c);
  }
  return out;
}

void BM_CommentRowsBuildAndMeasure100(benchmark::State& state) {
  const auto data = comments();
  std::vector<bench::ForumRowTexts> texts;
  for (const auto& c : data) {
    texts.push_back({c->message,
                     {c->userDisplayName, formattedTimeInterval(c->createdTime), std::to_string(c->likeCount),
                      std::to_string(c->totalCommentReplyCount) + " Replies"}});
    for (const auto& r : c->topReplyComments) texts.push_back({r->userDisplayName + " : " + r->message, {}});
  }
  bench::runForumThreadRows(
      state, "tolvan_comment_rows_bench",
      [&] {
        double total = 0;
        for (const auto& c : data) {
          auto row = KWCommentElement::create();
          row->commentContent = c;
          row->showTopComments = true;
          total += row->requiredHeightForWidth(bench::kForumRowWidth);
        }
        benchmark::DoNotOptimize(total);
      },
      texts);
}
BENCHMARK(BM_CommentRowsBuildAndMeasure100)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
