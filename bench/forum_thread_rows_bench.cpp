// The older forum's thread rows measured: 500 rows of a thread list (titles
// of one and two lines, authors, counts, picture and video markers) asked
// for their heights at 375 points, each on the shared off-screen cell (the
// thread view's content line, author part, time and counts laid out), as a
// list shows them the first time. Beside it, the limit: pango laying out the
// same titles at the content width and the same time and count texts
// directly. Both run in the same iterations; "ratio" is rows / pango.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "forum/KWForumThread.h"
#include "forum/KWForumThreadAttachment.h"
#include "forum/screens/KWForumThreadElement.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextLayoutCache.h"
#include "ui/theme/KWThemeManager.h"
#include "util/DateFormatting.h"

namespace {

using namespace tolvan;

const int kRows = bench::sized(500, 40);
constexpr double kWidth = 375;

std::vector<KWForumThread> threads() {
  static const char* kTitles[] = {"Patch notes and balance changes", "Looking for a team tonight",
                                  "Guide: ranking up fast with the heroes of the new season, step by step",
                                  "Fan art of the season", "Which map is your favourite?"};
  std::vector<KWForumThread> out;
  for (int i = 0; i < kRows; ++i) {
    KWForumThreadBuilder b(KWForumThreadObjectID(101, uint64_t(1000 + i), false));
    b.title = std::string(kTitles[i % 5]) + " #" + std::to_string(i);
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

void measureRows(const std::vector<KWForumThread>& data) {
  double total = 0;
  for (const auto& t : data) {
    KWForumThreadElement row(t, {});
    row.setShowUser(true);
    row.setShowViewComment(true);
    total += row.requiredHeightForWidth(kWidth);
  }
  benchmark::DoNotOptimize(total);
}

void pangoDirect(const std::vector<KWForumThread>& data, cairo_t* cr) {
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
    pango_layout_set_text(title, t.title()->c_str(), -1);
    pango_layout_set_width(title, int((kWidth - 24) * PANGO_SCALE));
    pango_layout_set_wrap(title, PANGO_WRAP_WORD_CHAR);
    int w, h;
    pango_layout_get_pixel_size(title, &w, &h);
    total += h;
    g_object_unref(title);
    for (const std::string& text : {formattedDateTimeForForumList(t.updateTime()), t.ownerUsername(),
                                    std::to_string(t.viewCount()), std::to_string(t.commentCount())}) {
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

void BM_ForumThreadRowsMeasure500(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_forum_thread_rows_bench";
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
BENCHMARK(BM_ForumThreadRowsMeasure500)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
