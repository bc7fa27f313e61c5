/*
 * Turns a folder of JPEG files into sets of three sizes, held in memory as finished JPEG data. A
 * load sorts the files, builds a key from them and asks the cache; without a cached result the
 * files are decoded, then scaled and encoded once per size. Failures inside libjpeg come back as
 * an empty result through a long jump, so a damaged file is skipped and does not end the program.
 * The sets are then handed out as they are, or put on the file server under names made from their
 * content.
 */
#include "devserver/DemoPhotos.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "devserver/DemoPhotoCache.h"
#include "devserver/FileServer.h"
#include "devserver/KeyCache.h"

namespace devserver {
namespace {

constexpr const char* kDefaultFolder = "/usr/share/backgrounds/mate/nature";
constexpr std::size_t kPhotoLimit = 12;
constexpr std::uint32_t kPictureSide = 640;
constexpr std::uint32_t kAvatarSide = 240;
constexpr std::uint32_t kThumbnailSide = 96;
constexpr int kQuality = 82;

// The base must stay the first member: libjpeg keeps a pointer to it in `err`, and jpegFailed
// casts that pointer back to the whole struct to reach the jump buffer.
struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its own handler ends the process. The jump
// leads back to the setjmp of the function that made the libjpeg call, which must still be
// running.
void jpegFailed(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

struct Decoded {
  std::vector<std::uint8_t> rgb;
  std::uint32_t width = 0, height = 0;
};

// Decodes `data`, letting libjpeg scale down by a power of two while the
// result stays at least `minSide` on its shorter side. The state libjpeg may
// jump over is kept in objects with trivial destructors.
std::optional<Decoded> decode(const std::string& data, std::uint32_t minSide) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegFailed;
  err.base.output_message = [](j_common_ptr) {};
  // Allocated before setjmp and not reassigned after it, so the pointer still has its value when
  // the error branch deletes it.
  Decoded* out = new Decoded;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    delete out;
    return std::nullopt;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()),
               static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  cinfo.out_color_space = JCS_RGB;
  const std::uint32_t shorter = std::min(cinfo.image_width, cinfo.image_height);
  // With `minSide` 320 a 1920 x 1080 photograph goes to 2 (1080 / 2 = 540) and stops there, as
  // 1080 / 4 = 270 is too small; it comes out at 960 x 540.
  unsigned denom = 1;
  while (denom < 8 && shorter / (denom * 2) >= minSide) denom *= 2;
  cinfo.scale_num = 1;
  cinfo.scale_denom = denom;
  jpeg_start_decompress(&cinfo);
  out->width = cinfo.output_width;
  out->height = cinfo.output_height;
  out->rgb.resize(static_cast<std::size_t>(out->width) * out->height * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out->rgb.data() + static_cast<std::size_t>(cinfo.output_scanline) * out->width * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  Decoded result = std::move(*out);
  delete out;
  return result;
}

// Needs at least width x height x 3 bytes in `rgb`. Returns an empty string when libjpeg fails,
// which load() takes as a reason to drop the set.
std::string encode(const std::vector<std::uint8_t>& rgb, std::uint32_t width, std::uint32_t height) {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegFailed;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = width;
  cinfo.image_height = height;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set before; they also set a quality of their
  // own, so kQuality must come after.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, kQuality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * width * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // `size` is final only after jpeg_finish_compress, and the buffer comes from malloc, hence the
  // copy and the free().
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

// What the finished photographs depend on: the source files (a changed file
// has another size or time) and how they are made. The leading version
// changes with the scaling or the encoding.
std::string cacheKey(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files,
                     std::size_t limit) {
  std::string key = "1 " + folder.string() + " limit " + std::to_string(limit) + " sides " +
                    std::to_string(kPictureSide) + "/" + std::to_string(kAvatarSide) + "/" +
                    std::to_string(kThumbnailSide) + " quality " + std::to_string(kQuality) + "\n";
  for (const auto& path : files) {
    std::error_code sizeError, timeError;
    const auto size = std::filesystem::file_size(path, sizeError);
    const auto time = std::filesystem::last_write_time(path, timeError);
    key += path.filename().string() + " " + std::to_string(sizeError ? 0 : size) + " " +
           std::to_string(timeError ? 0 : time.time_since_epoch().count()) + "\n";
  }
  return key;
}

DemoPhotos::Photo photoOf(const std::string& name, const Decoded& d, std::uint32_t w, std::uint32_t h) {
  return {name, encode(DemoPhotos::scaled(d.rgb, d.width, d.height, w, h), w, h), w, h};
}

}  // namespace

std::filesystem::path DemoPhotos::folder() {
  const char* dir = std::getenv("TOLVAN_DEMO_PHOTOS_DIR");
  return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(kDefaultFolder);
}

const DemoPhotos& DemoPhotos::shared() {
  static std::once_flag once;
  static std::unique_ptr<DemoPhotos> photos;
  // When load() throws, call_once leaves the flag unset, so the next call tries again.
  std::call_once(once, [] { photos = load(folder(), kPhotoLimit, defaultDevServerCacheDir()); });
  return *photos;
}

std::unique_ptr<DemoPhotos> DemoPhotos::load(const std::filesystem::path& folder, std::size_t limit,
                                             const std::filesystem::path& cacheDir) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".jpg" || ext == ".jpeg")) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps the cache key the same between runs and decides
  // which files come within the limit.
  std::sort(files.begin(), files.end());
  auto photos = std::make_unique<DemoPhotos>();
  const std::string key = cacheKey(folder, files, limit);
  const auto cacheFile = cacheDir.empty() ? cacheDir : cacheDir / kDemoPhotoCacheFile;
  if (!cacheFile.empty()) {
    if (auto sets = readDemoPhotoCache(cacheFile, key)) {
      photos->sets_ = std::move(*sets);
      return photos;
    }
  }
  for (const auto& path : files) {
    // The limit counts finished sets, so a skipped file does not use up a place.
    if (photos->sets_.size() >= limit) break;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const auto decoded = decode(bytes.str(), kPictureSide / 2);
    if (!decoded || decoded->width < kAvatarSide || decoded->height < kAvatarSide) continue;
    const std::string name = path.stem().string();
    // A decoded 960 x 540 gives k = 0.667 and a picture of 640 x 360. A smaller source is enlarged
    // the same way, 320 x 240 to 640 x 480.
    const double k = double(kPictureSide) / std::max(decoded->width, decoded->height);
    const auto w = static_cast<std::uint32_t>(decoded->width * k + 0.5);
    const auto h = static_cast<std::uint32_t>(decoded->height * k + 0.5);
    Set set{photoOf(name, *decoded, w, h), photoOf(name, *decoded, kAvatarSide, kAvatarSide),
            photoOf(name, *decoded, kThumbnailSide, kThumbnailSide)};
    if (set.picture.jpeg.empty() || set.avatar.jpeg.empty() || set.thumbnail.jpeg.empty()) continue;
    photos->sets_.push_back(std::move(set));
  }
  if (photos->sets_.empty())
    throw std::runtime_error("devserver: no demo photographs in " + folder.string() +
                             " (scripts/install-deps installs them with the package mate-backgrounds)");
  // Written after the check above, so an empty result is not cached.
  if (!cacheFile.empty()) writeDemoPhotoCache(cacheFile, key, photos->sets_);
  return photos;
}

std::vector<std::uint8_t> DemoPhotos::rgbOf(const Photo& photo) {
  // With the longer side as the minimum, libjpeg does not scale down: for 640 x 360, 360 / 2 is
  // below 640, so the pixels keep the photo's own size.
  auto decoded = decode(photo.jpeg, std::max(photo.width, photo.height));
  if (!decoded || decoded->width != photo.width || decoded->height != photo.height) return {};
  return std::move(decoded->rgb);
}

const DemoPhotos::Set& DemoPhotos::named(const std::string& name) const {
  for (const auto& set : sets_)
    if (set.picture.name == name) return set;
  return sets_.front();
}

std::string DemoPhotos::put(FileServer& files, const Photo& photo) {
  const std::string name = FileServer::fileNameFor(photo.jpeg);
  files.putFile(name, photo.jpeg);
  return name;
}

std::string DemoPhotos::putAvatar(FileServer& files, const Set& set) {
  const std::string name = put(files, set.avatar);
  files.putFile(name + "_tn", set.thumbnail.jpeg);
  std::string id;
  // Two hex digits at a time become one byte: "4a" gives 0x4a.
  for (std::size_t i = 0; i + 1 < name.size(); i += 2)
    id.push_back(static_cast<char>(std::stoi(name.substr(i, 2), nullptr, 16)));
  return id;
}

std::vector<std::uint8_t> DemoPhotos::scaled(const std::vector<std::uint8_t>& rgb, std::uint32_t width,
                                             std::uint32_t height, std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 3);
  // Zero sizes or too little input give back the zero-filled output, before any division or read
  // past the input.
  if (!width || !height || !w || !h || rgb.size() < static_cast<std::size_t>(width) * height * 3) return out;
  // The centred crop of the source with the target's aspect ratio.
  double cropW = width, cropH = height;
  // The cross products tell whether the source is wider in shape than the target. 960 x 540 to 240
  // x 240 is: cropW becomes 540, x0 210 and sx 2.25.
  if (double(width) * h > double(height) * w)
    cropW = double(height) * w / h;
  else
    cropH = double(width) * h / w;
  const double x0 = (width - cropW) / 2, y0 = (height - cropH) / 2;
  const double sx = cropW / w, sy = cropH / h;
  for (std::uint32_t y = 0; y < h; ++y) {
    const auto ya = static_cast<std::uint32_t>(y0 + y * sy);
    const auto yb = std::max(ya + 1, std::min(height, static_cast<std::uint32_t>(y0 + (y + 1) * sy)));
    for (std::uint32_t x = 0; x < w; ++x) {
      const auto xa = static_cast<std::uint32_t>(x0 + x * sx);
      // When scaling down, a box ends where the next begins (210 to 212, then 212 to 214 in the
      // example above), so no column between them is skipped. When enlarging, the box could be
      // empty; the minimum of one pixel keeps `n` above zero.
      const auto xb = std::max(xa + 1, std::min(width, static_cast<std::uint32_t>(x0 + (x + 1) * sx)));
      std::uint32_t sum[3] = {0, 0, 0};
      for (std::uint32_t yy = ya; yy < yb; ++yy)
        for (std::uint32_t xx = xa; xx < xb; ++xx)
          for (int c = 0; c < 3; ++c) sum[c] += rgb[(static_cast<std::size_t>(yy) * width + xx) * 3 + c];
      const std::uint32_t n = (yb - ya) * (xb - xa);
      for (int c = 0; c < 3; ++c)
        out[(static_cast<std::size_t>(y) * w + x) * 3 + c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  }
  return out;
}

}  // namespace devserver
