#pragma once
// The harness both forums' thread-row benchmarks share: the titles their
// lists show, the limit beside the rows (pango laying out each title at the
// content width and each row's time, author and count texts directly), and
// the run around both: a theme manager in a temporary folder, a fresh text
// layout cache before each pass of rows (a new list lays its texts out
// anew), both sides timed in the same iterations, "ratio" rows / pango.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PairedTiming.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TextLayoutCache.h"
#include "ui/theme/KWThemeManager.h"

namespace bench {

constexpr double kForumRowWidth = 375;

// The i-th row's title: five kinds, one and two lines at 375 points.
inline std::string forumRowTitle(int i) {
  static const char* kTitles[] = {"Patch notes and balance changes", "Looking for a team tonight",
                                  "Guide: ranking up fast with the heroes of the new season, step by step",
                                  "Fan art of the season", "Which map is your favourite?"};
  return std::string(kTitles[i % 5]) + " #" + std::to_string(i);
}

// What pango lays out for one row.
struct ForumRowTexts {
  std::string title;
  std::vector<std::string> smallTexts;  // time, author, counts
};

inline void forumRowsPangoDirect(const std::vector<ForumRowTexts>& rows, cairo_t* cr) {
  PangoContext* context = pango_cairo_create_context(cr);
  PangoFontDescription* titleFont = pango_font_description_new();
  pango_font_description_set_family(
      titleFont, platform::ui::installedFamilies(platform::ui::Font::kHelveticaNeue).c_str());
  pango_font_description_set_absolute_size(titleFont, 16 * PANGO_SCALE);
  PangoFontDescription* smallFont = pango_font_description_copy(titleFont);
  pango_font_description_set_absolute_size(smallFont, 12 * PANGO_SCALE);
  double total = 0;
  for (const auto& row : rows) {
    PangoLayout* title = pango_layout_new(context);
    pango_layout_set_font_description(title, titleFont);
    pango_layout_set_text(title, row.title.c_str(), -1);
    pango_layout_set_width(title, int((kForumRowWidth - 24) * PANGO_SCALE));
    pango_layout_set_wrap(title, PANGO_WRAP_WORD_CHAR);
    int w, h;
    pango_layout_get_pixel_size(title, &w, &h);
    total += h;
    g_object_unref(title);
    for (const std::string& text : row.smallTexts) {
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

// Times `rows` (building and measuring the rows) beside pango on `texts`.
inline void runForumThreadRows(benchmark::State& state, const char* folder, const std::function<void()>& rows,
                               const std::vector<ForumRowTexts>& texts) {
  const auto dir = std::filesystem::temp_directory_path() / folder;
  tolvan::KWThemeManager::setSharedInstance(std::make_shared<tolvan::KWThemeManager>(dir / "theme"));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
  cairo_t* cr = cairo_create(surface);
  runPaired(
      state,
      [&] {
        platform::ui::TextLayoutCache::shared().clear();
        rows();
      },
      [&] { forumRowsPangoDirect(texts, cr); }, "rows_ms", "pango_ms");
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  (void)platform::RunLoop::main().runUntilIdle();
  tolvan::KWThemeManager::sharedInstance()->flush();
  tolvan::KWThemeManager::setSharedInstance(nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace bench
