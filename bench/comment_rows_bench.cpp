// The comment rows built and measured: 100 rows of a comment list (texts of
// one to four lines, every third with a mention of another user, each with
// two top replies whose authors lead their text) made and asked for their
// heights at 375 points on the shared sizing cell, as a list shows a first
// page. Beside it, the limit: pango laying out the texts those rows show, in
// the fonts and at the widths the rows give them (the message in 15 points
// at 305, the top replies in 15 at 279 with their two-line height read from
// the same layout, the name in 14, the time, reply pill and like count in
// their small sizes, "Read all replies" where more replies wait), each
// distinct text once: the rows' own layout cache starts empty at each pass
// but lays a text out once however many rows show it (the 26 reply texts
// and 37 names of this page), and a limit that laid every repeat out again
// (as the forums' shared harness does for its all-distinct titles) was a
// floor the rows could pass, not one. "ratio" is rows / pango.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BenchSize.h"
#include "ForumThreadRowsHarness.h"
#include "PairedTiming.h"
#include "comments/KWComment.h"
#include "comments/screens/KWCommentElement.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextLayoutCache.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"
#include "util/ui/NumberFormatting.h"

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

// One text a row lays out: its points, and the width it wraps at (0: one
// line at its natural width). Ordered so that a set keeps each once.
using PangoText = std::tuple<std::string, double, double>;

// The widths of the rows at 375 points: the text column right of the avatar,
// the top replies inside their box, the name left of the like button.
constexpr double kMessageWidth = 375 - 12 - (12 + 36 + 10);
constexpr double kReplyWidth = kMessageWidth - 26;
constexpr double kNameWidth = (375 - 60) - (12 + 36) - 10;

std::set<PangoText> shownTexts(const std::vector<KWCommentPtr>& data) {
  std::set<PangoText> texts;
  for (const auto& c : data) {
    texts.insert({c->message, 15, kMessageWidth});
    texts.insert({c->userDisplayName, 14, kNameWidth});
    texts.insert({formattedTimeInterval(c->createdTime), 11, 0});
    texts.insert({c->likeCount == 0 ? std::string("0") : formattedTextForUnsignedInt(c->likeCount), 13, 0});
    texts.insert(
        {std::to_string(c->totalCommentReplyCount) + " " + localizedPhraseForKey("ky_reply"), 11, 0});
    for (const auto& r : c->topReplyComments)
      texts.insert({r->userDisplayName + " : " + r->message, 15, kReplyWidth});
    if (c->totalCommentReplyCount > c->topReplyComments.size())
      texts.insert({localizedPhraseForKey("ky_read_all_reply"), 14, kReplyWidth});
  }
  return texts;
}

// Each text laid out once; a wrapped one gives its whole height and that of
// its first two lines from the one layout.
void layOutOnce(const std::vector<PangoText>& texts, cairo_t* cr) {
  PangoContext* context = pango_cairo_create_context(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(
      font, platform::ui::installedFamilies(platform::ui::Font::kHelveticaNeue).c_str());
  double total = 0;
  for (const auto& [text, points, width] : texts) {
    pango_font_description_set_absolute_size(font, points * PANGO_SCALE);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), int(text.size()));
    if (width > 0) {
      pango_layout_set_width(layout, int(width * PANGO_SCALE));
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    total += width > 0 ? h : w;
    if (width > 0 && pango_layout_get_line_count(layout) > 2) {
      PangoLayoutIter* iter = pango_layout_get_iter(layout);
      pango_layout_iter_next_line(iter);
      int top, bottom;
      pango_layout_iter_get_line_yrange(iter, &top, &bottom);
      total += bottom / double(PANGO_SCALE);
      pango_layout_iter_free(iter);
    }
    g_object_unref(layout);
  }
  pango_font_description_free(font);
  g_object_unref(context);
  benchmark::DoNotOptimize(total);
}

void BM_CommentRowsBuildAndMeasure100(benchmark::State& state) {
  const auto data = comments();
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_comment_rows_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  const auto distinct = shownTexts(data);
  const std::vector<PangoText> texts(distinct.begin(), distinct.end());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
  cairo_t* cr = cairo_create(surface);
  bench::runPaired(
      state,
      [&] {
        platform::ui::TextLayoutCache::shared().clear();
        double total = 0;
        for (const auto& c : data) {
          auto row = KWCommentElement::create();
          row->commentContent = c;
          row->showTopComments = true;
          total += row->requiredHeightForWidth(bench::kForumRowWidth);
        }
        benchmark::DoNotOptimize(total);
      },
      [&] { layOutOnce(texts, cr); }, "rows_ms", "pango_ms");
  state.counters["distinct_texts"] = double(texts.size());
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  (void)platform::RunLoop::main().runUntilIdle();
  KWThemeManager::sharedInstance()->flush();
  KWThemeManager::setSharedInstance(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CommentRowsBuildAndMeasure100)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
