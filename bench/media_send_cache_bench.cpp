// The image manager's send-cache resize (the transfer copy and the thumbnail
// of a picture being sent, each fitted from the picture itself) of a
// 4000 × 3000 photograph-like picture, beside its natural limit: one direct
// cairo scaling of the same pixels to the same two sizes (640 × 480 and
// 300 × 225) with the same filter, no image objects around it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "media/KWImageManager.h"
#include "platform/ui/Image.h"

namespace {

std::shared_ptr<platform::ui::Image> picture(int w, int h) {
  auto image = std::make_shared<platform::ui::Image>(w, h);
  uint32_t* p = image->mutableData();
  uint32_t state = 2463534242u;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      const uint32_t r = (x * 255 / w + (state & 15)) & 0xFF, g = (y * 255 / h) & 0xFF,
                     b = (state >> 8) & 0xFF;
      p[size_t(y) * w + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  return image;
}

void cairoScale(cairo_surface_t* source, int sw, int sh, int w, int h) {
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(target);
  cairo_scale(cr, double(w) / sw, double(h) / sh);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
  cairo_surface_destroy(target);
}

void BM_SendCacheResize4000x3000(benchmark::State& state) {
  const int w = bench::sized(4000, 400), h = bench::sized(3000, 300);
  auto image = picture(w, h);
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image->mutableData()), CAIRO_FORMAT_ARGB32, w, h, image->stride());
  const auto sizes = tolvan::KWImageManager::makeSendCopies(image);
  const int tw = sizes.resized->pixelWidth(), th = sizes.resized->pixelHeight();
  const int nw = sizes.thumb->pixelWidth(), nh = sizes.thumb->pixelHeight();
  bench::runPaired(
      state,
      [&] {
        auto copies = tolvan::KWImageManager::makeSendCopies(image);
        benchmark::DoNotOptimize(copies.thumb.get());
      },
      [&] {
        cairoScale(source, w, h, tw, th);
        cairoScale(source, w, h, nw, nh);
      },
      "send_cache_ms", "cairo_ms");
  cairo_surface_destroy(source);
}
BENCHMARK(BM_SendCacheResize4000x3000)->Unit(benchmark::kMillisecond);

}  // namespace
