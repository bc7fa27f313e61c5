// Laying out and drawing a 1,000-row list of labelled cells (a title on the
// left, a subtitle on the right, as settings rows show them) through Label,
// beside the same drawing done with pango and cairo directly: the limit.
// Run both in one go and read the ratio of their times.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/DrawContext.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

using namespace platform::ui;

constexpr int kRows = 1000;
constexpr double kWidth = 375;
constexpr double kRowHeight = 44;
constexpr double kPadding = 15;

struct Row {
  std::string title;
  std::string subtitle;
};

std::vector<Row> rows() {
  std::vector<Row> out;
  for (int i = 0; i < kRows; ++i) {
    out.push_back({"Row title number " + std::to_string(i) + (i % 3 ? "" : " with a longer tail that wraps"),
                   i % 2 ? "On" : "Subtitle " + std::to_string(i * 7)});
  }
  return out;
}

struct Surface {
  Surface() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * 2), int(kRowHeight * 2));
    cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void clear() {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

// One reused cell of two labels, laid out by hand like a settings row: the
// subtitle as wide as its text at the right, the title in what is left.
void BM_LabelCells(benchmark::State& state) {
  auto data = rows();
  Surface s;
  DrawContext ctx(s.cr, 2);
  auto cell = std::make_shared<View>(Rect(0, 0, kWidth, kRowHeight));
  auto title = std::make_shared<Label>();
  auto subtitle = std::make_shared<Label>();
  title->setFont(Font::named("HelveticaNeue", 15));
  title->setNumberOfLines(2);
  subtitle->setFont(Font::named("HelveticaNeue", 14));
  subtitle->setTextColor(Color::gray());
  cell->addSubview(title);
  cell->addSubview(subtitle);
  for (auto _ : state) {
    for (const Row& row : data) {
      title->setText(row.title);
      subtitle->setText(row.subtitle);
      double half = (kWidth - 2 * kPadding - 10) / 2;
      Rect sub = subtitle->textRectForBounds(Rect(0, 0, half, 1e9), 1);
      subtitle->setFrame(Rect(kWidth - kPadding - sub.width(), 12, sub.width(), sub.height()));
      double titleWidth = subtitle->frame().x() - 10 - kPadding;
      Size t = title->sizeThatFits({titleWidth, 1e9});
      title->setFrame(Rect(kPadding, 12, titleWidth, t.height));
      s.clear();
      cairo_save(s.cr);
      cairo_translate(s.cr, title->frame().x(), title->frame().y());
      title->drawContent(ctx);
      cairo_restore(s.cr);
      cairo_save(s.cr);
      cairo_translate(s.cr, subtitle->frame().x(), subtitle->frame().y());
      subtitle->drawContent(ctx);
      cairo_restore(s.cr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows with one pango layout per text, made and drawn directly.
void BM_PangoCairoDirect(benchmark::State& state) {
  auto data = rows();
  Surface s;
  PangoContext* context = pango_cairo_create_context(s.cr);
  PangoFontDescription* titleFont = pango_font_description_new();
  pango_font_description_set_family(titleFont, installedFamilies(Font::kHelveticaNeue).c_str());
  pango_font_description_set_absolute_size(titleFont, 15 * PANGO_SCALE);
  PangoFontDescription* subFont = pango_font_description_copy(titleFont);
  pango_font_description_set_absolute_size(subFont, 14 * PANGO_SCALE);
  for (auto _ : state) {
    for (const Row& row : data) {
      double half = (kWidth - 2 * kPadding - 10) / 2;
      PangoLayout* sub = pango_layout_new(context);
      pango_layout_set_font_description(sub, subFont);
      pango_layout_set_text(sub, row.subtitle.c_str(), -1);
      pango_layout_set_width(sub, int(half * PANGO_SCALE));
      pango_layout_set_ellipsize(sub, PANGO_ELLIPSIZE_END);
      int sw, sh;
      pango_layout_get_pixel_size(sub, &sw, &sh);
      double subX = kWidth - kPadding - sw;
      PangoLayout* title = pango_layout_new(context);
      pango_layout_set_font_description(title, titleFont);
      pango_layout_set_text(title, row.title.c_str(), -1);
      pango_layout_set_width(title, int((subX - 10 - kPadding) * PANGO_SCALE));
      pango_layout_set_height(title, -2);
      pango_layout_set_wrap(title, PANGO_WRAP_WORD);
      pango_layout_set_ellipsize(title, PANGO_ELLIPSIZE_END);
      int tw, th;
      pango_layout_get_pixel_size(title, &tw, &th);
      s.clear();
      cairo_set_source_rgb(s.cr, 0, 0, 0);
      cairo_move_to(s.cr, kPadding, 12);
      pango_cairo_show_layout(s.cr, title);
      cairo_set_source_rgb(s.cr, 0.5, 0.5, 0.5);
      cairo_move_to(s.cr, subX, 12);
      pango_cairo_show_layout(s.cr, sub);
      g_object_unref(title);
      g_object_unref(sub);
      benchmark::DoNotOptimize(tw + th);
    }
  }
  pango_font_description_free(titleFont);
  pango_font_description_free(subFont);
  g_object_unref(context);
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_LabelCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PangoCairoDirect)->Unit(benchmark::kMillisecond);

}  // namespace
