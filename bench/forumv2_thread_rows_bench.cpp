// The Forum V2 thread rows built and measured: 200 rows of a thread list
// (titles of one and two lines, authors, counts, picture markers, every
// tenth with a poll badge) made and asked for their heights at 375 points,
// each on the shared off-screen cell, as a list shows a first batch. Beside it, the limit: pango laying out
// the same titles at the content width and the same time and count texts directly. Both run in the same
// iterations; "ratio" is rows / pango.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "forumv2/ForumV2Thread.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextLayoutCache.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"

namespace {

using namespace tolvan;

const int kRows = bench::sized(200, 20);
constexpr double kWidth = 375;

std::vector<ForumV2Thread> threads() {
  static const char* kTitles[] = {"Patch notes and balance changes", "Looking for a team tonight",
                                  "Guide: ranking up fast with the heroes of the new season, step by step",
                                  "Fan art of the season", "Which map is your favourite?"};
  std::vector<ForumV2Thread> out;
  for (int i = 0; i < kRows; ++i) {
    ForumV2Thread t;
    t.forumID = 701;
    t.threadID = uint64_t(1000 + i);
    t.title = std::string(kTitles[i % 5]) + " #" + std::to_string(i);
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

void measureRows(const std::vector<ForumV2Thread>& data) {
  double total = 0;
  for (const auto& t : data) {
    ForumV2ThreadElement row(t, {});
    row.setShowUser(true);
    row.setShowViewComment(true);
    total += row.requiredHeightForWidth(kWidth);
  }
  benchmark::DoNotOptimize(total);
}

void pangoDirect(const std::vector<ForumV2Thread>& data, cairo_t* cr) {
  PangoContext* context = pango_cairo_create_context(cr);
  PangoFontDescription* titleFont = pango_font_description_new();
  pango_font_description_set_family(
      titleFont, platform::ui::installedFamilies(platform::ui::Font::kHelveticaNeue).c_str());
  pango_font_description_set_absolute_size(titleFont, 16 * PANGO_SCALE);
  PangoFontDescription* smallFont = pango_font_description_copy(titleFont);
  pango_font_description_set_absolute_size(smallFont, 12 * PANGO_SCALE);
  double total = 0;
  for (const auto& t : data) {
    PangoLayout* title = pango_layout_new(context);
    pango_layout_set_font_description(title, titleFont);
    pango_layout_set_text(title, t.title.c_str(), -1);
    pango_layout_set_width(title, int((kWidth - 24) * PANGO_SCALE));
    pango_layout_set_wrap(title, PANGO_WRAP_WORD_CHAR);
    int w, h;
    pango_layout_get_pixel_size(title, &w, &h);
    total += h;
    g_object_unref(title);
    for (const std::string& text : {formattedDateTimeForForumList(t.updateTime), t.author.name,
                                    std::to_string(t.stats.viewCount), std::to_string(t.stats.postCount)}) {
      PangoLayout* small = pango_layout_new(context);
      pango_layout_set_font_description(small, smallFont);
      pango_layout_set_text(small, text.c_str(), -1);
      pango_layout_get_pixel_size(small, &w, &h);
      total += w;
      g_object_unref(small);
    }
  }
  pango_font_description_free(titleFont);
  pango_font_description_free(smallFont);
  g_object_unref(context);
  benchmark::DoNotOptimize(total);
}

void BM_ForumV2ThreadRowsBuildAndMeasure200(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_forumv2_thread_rows_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  const auto data = threads();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
  cairo_t* cr = cairo_create(surface);
  bench::runPaired(
      state,
      [&] {
        // A new list lays its texts out anew.
        platform::ui::TextLayoutCache::shared().clear();
        measureRows(data);
      },
      [&] { pangoDirect(data, cr); }, "rows_ms", "pango_ms");
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  (void)platform::RunLoop::main().runUntilIdle();
  KWThemeManager::sharedInstance()->flush();
  KWThemeManager::setSharedInstance(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ForumV2ThreadRowsBuildAndMeasure200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(5));

}  // namespace
