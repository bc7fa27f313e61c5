// Laying out and drawing a 1,000-row list of labelled cells (a title on the
// left, a subtitle on the right, as settings rows show them) through Label,
// beside the same drawing done with pango and cairo directly: the limit.
// BM_LabelCellsBesideDirect times both in one run; counter "ratio" = label / direct.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include "PairedTiming.h"

#include <chrono>
#include <ctime>

#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "platform/ui/DrawContext.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

using namespace platform::ui;

const int kRows = bench::sized(1000, 50);
constexpr double kWidth = 375;
// Also the height of the surface: both sides draw each row over the last one on a single-row
// image, not on a whole screen.
constexpr double kRowHeight = 44;
constexpr double kPadding = 15;

struct Row {
  std::string title;
  std::string subtitle;
};

// Long titles come every third row and "On" every second, so six rows cover all pairings: row 0 is
// long with "Subtitle 0", row 1 short with "On", row 2 short with "Subtitle 14", row 3 long with
// "On".
std::vector<Row> rows() {
  std::vector<Row> out;
  for (int i = 0; i < kRows; ++i) {
    out.push_back({"Row title number " + std::to_string(i) + (i % 3 ? "" : " with a longer tail that wraps"),
                   i % 2 ? "On" : "Subtitle " + std::to_string(i * 7)});
  }
  return out;
}

// Owns both cairo objects through raw pointers, so it must not be copied: the copy's destructor
// would release them a second time.
struct Surface {
  Surface() {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kWidth * 2), int(kRowHeight * 2));
    cr = cairo_create(surface);
    // Two pixels per point: the image is 750 by 88 pixels, while drawing code keeps to 375 by 44
    // coordinates.
    cairo_scale(cr, 2, 2);
  }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  void clear() {
    // The restore brings back the normal operator; left at CLEAR, the texts drawn next would erase
    // instead of paint.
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
struct LabelCells {
  // ctx takes s.cr, so s must stay declared before ctx: members are initialised in declaration
  // order, whatever this list says.
  LabelCells() : ctx(s.cr, 2) {
    title->setFont(Font::named("HelveticaNeue", 15));
    title->setNumberOfLines(2);
    subtitle->setFont(Font::named("HelveticaNeue", 14));
    subtitle->setTextColor(Color::gray());
    cell->addSubview(title);
    cell->addSubview(subtitle);
  }
  void draw(const std::vector<Row>& data) {
    for (const Row& row : data) {
      title->setText(row.title);
      subtitle->setText(row.subtitle);
      // The subtitle may take up to half of what the paddings and the gap of 10 leave: (375 - 30 -
      // 10) / 2 = 167.5.
      double half = (kWidth - 2 * kPadding - 10) / 2;
      Rect sub = subtitle->textRectForBounds(Rect(0, 0, half, 1e9), 1);
      subtitle->setFrame(Rect(kWidth - kPadding - sub.width(), 12, sub.width(), sub.height()));
      // Needs the subtitle's frame set first. A subtitle 60 wide starts at 375 - 15 - 60 = 300,
      // which leaves the title 300 - 10 - 15 = 275.
      double titleWidth = subtitle->frame().x() - 10 - kPadding;
      Size t = title->sizeThatFits({titleWidth, 1e9});
      title->setFrame(Rect(kPadding, 12, titleWidth, t.height));
      s.clear();
      // drawContent is called on the label alone, without its superview, so the label's origin is
      // applied here. Save and restore keep one label's shift from adding to the next.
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
  Surface s;
  DrawContext ctx;
  std::shared_ptr<View> cell = std::make_shared<View>(Rect(0, 0, kWidth, kRowHeight));
  std::shared_ptr<Label> title = std::make_shared<Label>();
  std::shared_ptr<Label> subtitle = std::make_shared<Label>();
};

// The same rows with one pango layout per text, made and drawn directly.
struct DirectCells {
  DirectCells() {
    context = pango_cairo_create_context(s.cr);
    titleFont = pango_font_description_new();
    // Pango copies the family name, so the temporary string may die at the end of this statement.
    pango_font_description_set_family(titleFont, installedFamilies(Font::kHelveticaNeue).c_str());
    pango_font_description_set_absolute_size(titleFont, 15 * PANGO_SCALE);
    // The copy carries the family over, so the family has to be set before this point; just the
    // size differs.
    subFont = pango_font_description_copy(titleFont);
    pango_font_description_set_absolute_size(subFont, 14 * PANGO_SCALE);
  }
  ~DirectCells() {
    pango_font_description_free(titleFont);
    pango_font_description_free(subFont);
    g_object_unref(context);
  }
  // Follows the steps of LabelCells::draw with the same paddings, gap and offsets. A change to the
  // geometry there belongs here too, or the two sides no longer draw the same rows.
  void draw(const std::vector<Row>& data) {
    for (const Row& row : data) {
      double half = (kWidth - 2 * kPadding - 10) / 2;
      PangoLayout* sub = pango_layout_new(context);
      pango_layout_set_font_description(sub, subFont);
      pango_layout_set_text(sub, row.subtitle.c_str(), -1);
      // Pango widths are in units of 1/PANGO_SCALE, hence the factor; without it the limit would
      // be a fraction of a point.
      pango_layout_set_width(sub, int(half * PANGO_SCALE));
      pango_layout_set_ellipsize(sub, PANGO_ELLIPSIZE_END);
      int sw, sh;
      pango_layout_get_pixel_size(sub, &sw, &sh);
      // sw is the width of the text as laid out, not the limit set above, so short subtitles still
      // end at the right padding.
      double subX = kWidth - kPadding - sw;
      PangoLayout* title = pango_layout_new(context);
      pango_layout_set_font_description(title, titleFont);
      pango_layout_set_text(title, row.title.c_str(), -1);
      pango_layout_set_width(title, int((subX - 10 - kPadding) * PANGO_SCALE));
      // A negative height is a number of lines, here at most two, and takes effect because the
      // title is ellipsized; a positive one would be a height in Pango units.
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
      // Layouts live for one row, so each pass lays out every text again.
      g_object_unref(title);
      g_object_unref(sub);
      benchmark::DoNotOptimize(tw + th);
    }
  }
  Surface s;
  PangoContext* context;
  PangoFontDescription* titleFont;
  PangoFontDescription* subFont;
};

void BM_LabelCells(benchmark::State& state) {
  auto data = rows();
  LabelCells cells;
  for (auto _ : state) cells.draw(data);
  // Counts rows, not passes: 10 iterations over 1,000 rows report 10,000 items.
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_PangoCairoDirect(benchmark::State& state) {
  auto data = rows();
  DirectCells cells;
  for (auto _ : state) cells.draw(data);
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Both in one run, pass by pass.
void BM_LabelCellsBesideDirect(benchmark::State& state) {
  auto data = rows();
  // Each side has its own surface, and both draw the same data; building them stays outside the
  // timed lambdas.
  LabelCells labels;
  DirectCells direct;
  bench::runPaired(
      state, [&] { labels.draw(data); }, [&] { direct.draw(data); }, "label_ms", "direct_ms");
}

BENCHMARK(BM_LabelCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PangoCairoDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelCellsBesideDirect)->Unit(benchmark::kMillisecond);

}  // namespace
