// An element table of 1,000 mixed rows (title rows, title and subtitle rows,
// switch rows, checkmark rows, spacers): built from its block, measured,
// laid out and drawn screen by screen while scrolling through it once,
// beside drawing the same texts and separator rectangles with pango and
// cairo directly (the limit). Both paths run in the same iterations; the
// counter "ratio" is element table time / direct time.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayoutCache.h"
#include "platform/ui/ViewRenderer.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/theme/KWThemeManager.h"

namespace {

using namespace tolvan;
using platform::ui::Rect;
// The thread's CPU time: on a shared machine, time spent descheduled
// belongs to neither side of the ratio.
using Clock = bench::ThreadCpuClock;

const int kRows = bench::sized(1000, 50);
constexpr double kWidth = 375;
constexpr double kHeight = 667;

struct Row {
  int kind;  // 0 title, 1 title and subtitle, 2 switch, 3 checkmark, 4 spacer
  std::string title;
  std::string subtitle;
};

std::vector<Row> rows() {
  std::vector<Row> out;
  for (int i = 0; i < kRows; ++i) {
    out.push_back({i % 5,
                   "Setting number " + std::to_string(i) + (i % 7 ? "" : " with a longer title that wraps"),
                   "Value " + std::to_string(i * 3)});
  }
  return out;
}

RZElement::Elements elements(const std::vector<Row>& data) {
  RZElement::Elements out;
  for (const auto& r : data) {
    switch (r.kind) {
      case 0:
        out.push_back(KWLabelElement::create(r.title));
        break;
      case 1:
        out.push_back(KWLabelElement::create(r.title, r.subtitle));
        break;
      case 2:
        out.push_back(RZSwitchElement::create(r.title));
        break;
      case 3:
        out.push_back(RZLabelCheckmarkElement::create(r.title, true));
        break;
      default:
        out.push_back(KWSpacingElement::create());
        break;
    }
  }
  return out;
}

struct Surface {
  Surface() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * 2), int(kHeight * 2));
    cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void clear() {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

// Builds, lays out and draws the table one screen at a time; `buildShare`
// gets the part spent before the first screen is drawn (building the rows,
// measuring every row's height, placing the first cells).
double elementTable(const std::vector<Row>& data, Surface& s, double& buildShare) {
  const auto t0 = Clock::now();
  auto table = std::make_shared<platform::ui::TableView>(Rect{0, 0, kWidth, kHeight},
                                                         platform::ui::TableViewStyle::Plain);
  auto ds = RZElementsDatasource::create(
      table, [&](RZRootElement& root) { root.setSections({RZSectionElement::create(elements(data))}); });
  ds->refresh();
  table->layoutIfNeeded();
  buildShare += std::chrono::duration<double>(Clock::now() - t0).count();
  platform::ui::DrawContext ctx(s.cr, 2);
  const double content = table->contentSize().height;
  for (double y = 0; y < content; y += kHeight) {
    table->setContentOffset({0, y});
    table->layoutIfNeeded();
    s.clear();
    platform::ui::ViewRenderer::drawView(ctx, *table);
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The same texts and separators drawn with one pango layout per text, at
// the positions of the rows' fixed paddings.
double direct(const std::vector<Row>& data, Surface& s) {
  const auto t0 = Clock::now();
  PangoContext* context = pango_cairo_create_context(s.cr);
  PangoFontDescription* titleFont = pango_font_description_new();
  pango_font_description_set_family(
      titleFont, platform::ui::installedFamilies(platform::ui::Font::kHelveticaNeue).c_str());
  pango_font_description_set_absolute_size(titleFont, 15 * PANGO_SCALE);
  PangoFontDescription* subFont = pango_font_description_copy(titleFont);
  pango_font_description_set_absolute_size(subFont, 14 * PANGO_SCALE);
  double y = 0;
  double screenTop = 0;
  s.clear();
  for (const auto& r : data) {
    double height = 10;
    if (r.kind != 4) {
      PangoLayout* title = pango_layout_new(context);
      pango_layout_set_font_description(title, titleFont);
      pango_layout_set_text(title, r.title.c_str(), -1);
      pango_layout_set_width(title, int((r.kind == 1 ? 150 : 300) * PANGO_SCALE));
      pango_layout_set_wrap(title, PANGO_WRAP_WORD);
      int tw, th;
      pango_layout_get_pixel_size(title, &tw, &th);
      height = 28 + th;
      if (y + height - screenTop > kHeight) {
        screenTop = y;
        s.clear();
      }
      cairo_set_source_rgb(s.cr, 0.15, 0.15, 0.15);
      cairo_move_to(s.cr, 15, y - screenTop + 14);
      pango_cairo_show_layout(s.cr, title);
      g_object_unref(title);
      if (r.kind == 1) {
        PangoLayout* sub = pango_layout_new(context);
        pango_layout_set_font_description(sub, subFont);
        pango_layout_set_text(sub, r.subtitle.c_str(), -1);
        int sw, sh;
        pango_layout_get_pixel_size(sub, &sw, &sh);
        cairo_set_source_rgb(s.cr, 0.5, 0.5, 0.5);
        cairo_move_to(s.cr, kWidth - 15 - sw, y - screenTop + 14);
        pango_cairo_show_layout(s.cr, sub);
        g_object_unref(sub);
      }
      cairo_set_source_rgb(s.cr, 0.9, 0.9, 0.9);
      cairo_rectangle(s.cr, 15, y - screenTop + height - 0.5, kWidth - 30, 0.5);
      cairo_fill(s.cr);
    }
    y += height;
  }
  pango_font_description_free(titleFont);
  pango_font_description_free(subFont);
  g_object_unref(context);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_ElementTableScroll(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_ui_elements_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  auto data = rows();
  Surface s;
  double tableTotal = 0;
  double directTotal = 0;
  double buildTotal = 0;
  for (auto _ : state) {
    // Every pass lays its texts out anew, as a new list does: the rows are
    // the same texts each time, which layouts kept from the pass before
    // would not have to measure.
    platform::ui::TextLayoutCache::shared().clear();
    // The two sides share pango's font and glyph caches, so whichever runs
    // second finds them warmer: the floor is drawn before and after the
    // table and counts with the mean of the two.
    const double directBefore = direct(data, s);
    tableTotal += elementTable(data, s, buildTotal);
    directTotal += (directBefore + direct(data, s)) / 2;
    (void)platform::RunLoop::main().runUntilIdle();
  }
  const double n = double(state.iterations());
  state.counters["table_ms"] = tableTotal / n * 1e3;
  state.counters["direct_ms"] = directTotal / n * 1e3;
  state.counters["table_build_ms"] = buildTotal / n * 1e3;
  state.counters["ratio"] = tableTotal / directTotal;
  KWThemeManager::sharedInstance()->flush();
  KWThemeManager::setSharedInstance(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ElementTableScroll)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace
