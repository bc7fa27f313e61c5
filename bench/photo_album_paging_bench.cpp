// Opening an album of 5,000 pictures in the picker: the library's scan of
// the folder (its facts kept per file version, as after the first opening),
// the album's fetch result newest first, paged 90 at a time into assets,
// and every asset's 256-pixel aspect-fill thumbnail (the JPEG decoded at
// the DCT scale the thumbnail needs, then cut and scaled with cairo), beside
// the bare work: std::filesystem listing the same folder with each file's
// size and time, and libjpeg's scaled decode of the same files to the same
// scale. The ratio is what the index, the content checks, the sorting, the
// wrapping and the final scaling cost over the bare listing and decode.

#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "media/model/KWAsset.h"
#include "platform/foundation/AppPaths.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 256;
constexpr size_t kPage = 90;

struct PagingLibrary {
  ~PagingLibrary() {
    std::error_code ec;
    if (!root.empty()) fs::remove_all(root, ec);
  }
  fs::path root;
  fs::path folder;
  int count = 0;
};

PagingLibrary& pagingLibrary() {
  static PagingLibrary lib = [] {
    PagingLibrary l;
    l.root = fs::temp_directory_path() / ("tolvan-album-bench-" + std::to_string(::getpid()));
    platform::setDataRoot(l.root);
    auto& photos = platform::photos::PhotoLibrary::shared();
    l.folder = photos.folder();
    fs::create_directories(l.folder);
    l.count = bench::sized(5000, 40);
    const int w = bench::sized(640, 320), h = bench::sized(480, 240);
    // One camera-like gradient, encoded once; each file gets its own bytes
    // by a different quality so the files are not all alike.
    auto image = std::make_shared<platform::ui::Image>(w, h);
    uint32_t* px = image->mutableData();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[y * w + x] =
            0xFF000000u | (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) | uint32_t((x ^ y) & 0xFF);
    std::vector<std::vector<uint8_t>> variants;
    for (int q = 0; q < 4; ++q) variants.push_back(*platform::ui::encodeJPEG(*image, 0.7 + 0.05 * q));
    for (int i = 0; i < l.count; ++i) {
      const auto& bytes = variants[static_cast<size_t>(i) % variants.size()];
      const auto path = l.folder / ("IMG_" + std::to_string(10000 + i) + ".jpg");
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
      }
    }
    // The first opening reads every header and writes the index; the measured ones reuse them.
    (void)photos.fetchAssets("all", platform::photos::kMediaMaskImages);
    return l;
  }();
  return lib;
}

// libjpeg's decode of `path` at the smallest M/8 whose picture still covers kSide x kSide.
bool scaledDecode(const fs::path& path, std::vector<uint8_t>& rgb) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  const double need = std::max(double(kSide) / cinfo.image_width, double(kSide) / cinfo.image_height);
  const int m = static_cast<int>(std::clamp(std::ceil(need * 8 - 1e-9), 1.0, 8.0));
  cinfo.scale_num = static_cast<unsigned>(m);
  cinfo.scale_denom = 8;
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  rgb.resize(size_t(cinfo.output_width) * cinfo.output_height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = rgb.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return true;
}

void BM_AlbumPagingWithThumbnailsBesideListingAndScaledDecode(benchmark::State& state) {
  auto& lib = pagingLibrary();
  auto& photos = platform::photos::PhotoLibrary::shared();
  size_t thumbnails = 0;
  bench::runPaired(
      state,
      [&] {
        const auto album = photos.fetchAssets("all", platform::photos::kMediaMaskImages);
        std::vector<std::shared_ptr<tolvan::KWAsset>> loaded;
        for (size_t start = 0; start < album.count(); start += kPage) {
          const size_t end = std::min(album.count(), start + kPage);
          for (size_t i = start; i < end; ++i)
            loaded.push_back(std::make_shared<tolvan::KWAsset>(album.assets[i], photos));
          for (size_t i = start; i < end; ++i) {
            auto thumb = photos.image(loaded[i]->libraryAsset(), {kSide, kSide}, true);
            thumbnails += thumb ? 1 : 0;
            benchmark::DoNotOptimize(thumb);
          }
        }
      },
      [&] {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(lib.folder, ec), end; !ec && it != end; it.increment(ec)) {
          benchmark::DoNotOptimize(it->file_size(ec));
          benchmark::DoNotOptimize(it->last_write_time(ec));
          files.push_back(it->path());
        }
        std::vector<uint8_t> rgb;
        for (const auto& f : files)
          if (f.extension() == ".jpg") {
            scaledDecode(f, rgb);
            benchmark::DoNotOptimize(rgb.data());
          }
      },
      "library_ms", "listing_libjpeg_ms");
  state.counters["pictures"] = lib.count;
  if (thumbnails != static_cast<size_t>(lib.count) * static_cast<size_t>(state.iterations()))
    state.SkipWithError("a thumbnail was not made");
}
BENCHMARK(BM_AlbumPagingWithThumbnailsBesideListingAndScaledDecode)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

}  // namespace
