// The photo picker's thumbnails: the 256-point aspect-fill thumbnails of 90
// library pictures (two thirds JPEG, one third PNG, 1280 x 960 camera-sized
// gradients) as the library makes them for the grid (the header read, the
// checked decode, the cover scaling with cairo), beside decoding the same
// files with libjpeg and libpng directly and scaling them to the same size
// with a plain box average: the ratio is what the library's checks and its
// drawing cost over the bare decode and scale.

#include <benchmark/benchmark.h>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/foundation/AppPaths.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageContext.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 256;

std::shared_ptr<platform::ui::Image> gradient(int w, int h, int seed) {
  auto image = std::make_shared<platform::ui::Image>(w, h);
  uint32_t* px = image->mutableData();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t r = (x + seed * 13) & 0xFF, g = (y + seed * 7) & 0xFF, b = ((x ^ y) + seed) & 0xFF;
      px[y * w + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  return image;
}

struct Library {
  ~Library() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  fs::path root;
  std::vector<platform::photos::PhotoLibraryAsset> assets;
  std::vector<fs::path> files;
};

Library& library() {
  static Library lib = [] {
    Library l;
    l.root = fs::temp_directory_path() / ("tolvan-photo-bench-" + std::to_string(::getpid()));
    platform::setDataRoot(l.root);
    auto& photos = platform::photos::PhotoLibrary::shared();
    fs::create_directories(photos.folder());
    const int count = bench::sized(90, 6);
    const int w = bench::sized(1280, 320), h = bench::sized(960, 240);
    for (int i = 0; i < count; ++i) {
      auto image = gradient(w, h, i);
      const bool png = i % 3 == 2;
      const auto path = photos.folder() / ("IMG_" + std::to_string(1000 + i) + (png ? ".png" : ".jpg"));
      platform::ui::writeImageFile(*image, path,
                                   png ? platform::ui::ImageFormat::PNG : platform::ui::ImageFormat::JPEG);
      l.files.push_back(path);
    }
    photos.libraryDidChange();
    l.assets = photos.assets("all", platform::photos::kMediaMaskImages);
    return l;
  }();
  return lib;
}

// RGB rows of a JPEG through libjpeg.
bool decodeJPEG(const fs::path& path, std::vector<uint8_t>& rgb, int& w, int& h) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  w = static_cast<int>(cinfo.output_width);
  h = static_cast<int>(cinfo.output_height);
  rgb.resize(static_cast<size_t>(w) * h * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return true;
}

bool decodePNG(const fs::path& path, std::vector<uint8_t>& rgb, int& w, int& h) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  w = static_cast<int>(png.width);
  h = static_cast<int>(png.height);
  rgb.resize(PNG_IMAGE_SIZE(png));
  const bool ok = png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

// The centred cover crop of `rgb` box-averaged into kSide x kSide.
void boxScale(const std::vector<uint8_t>& rgb, int w, int h, std::vector<uint8_t>& out) {
  const int crop = std::min(w, h);
  const int x0 = (w - crop) / 2, y0 = (h - crop) / 2;
  out.assign(static_cast<size_t>(kSide) * kSide * 3, 0);
  for (int oy = 0; oy < kSide; ++oy) {
    const int sy0 = y0 + oy * crop / kSide, sy1 = std::max(sy0 + 1, y0 + (oy + 1) * crop / kSide);
    for (int ox = 0; ox < kSide; ++ox) {
      const int sx0 = x0 + ox * crop / kSide, sx1 = std::max(sx0 + 1, x0 + (ox + 1) * crop / kSide);
      uint32_t sum[3] = {0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy)
        for (int sx = sx0; sx < sx1; ++sx)
          for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<size_t>(sy) * w + sx) * 3 + c];
      const uint32_t n = static_cast<uint32_t>((sy1 - sy0) * (sx1 - sx0));
      for (int c = 0; c < 3; ++c)
        out[(static_cast<size_t>(oy) * kSide + ox) * 3 + c] = static_cast<uint8_t>(sum[c] / n);
    }
  }
}

void BM_LibraryThumbnailsBesideLibjpegAndLibpng(benchmark::State& state) {
  auto& lib = library();
  auto& photos = platform::photos::PhotoLibrary::shared();
  bench::runPaired(
      state,
      [&] {
        for (const auto& a : lib.assets) benchmark::DoNotOptimize(photos.image(a, {kSide, kSide}, true));
      },
      [&] {
        std::vector<uint8_t> rgb, out;
        for (const auto& f : lib.files) {
          int w = 0, h = 0;
          const bool ok = f.extension() == ".png" ? decodePNG(f, rgb, w, h) : decodeJPEG(f, rgb, w, h);
          if (ok) boxScale(rgb, w, h, out);
          benchmark::DoNotOptimize(out.data());
        }
      },
      "library_ms", "libjpeg_libpng_ms");
}
BENCHMARK(BM_LibraryThumbnailsBesideLibjpegAndLibpng)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

}  // namespace
