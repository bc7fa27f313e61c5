#include "devserver/DemoVideoCache.h"

#include <cstdint>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
}

#include "devserver/CacheFile.h"
#include "devserver/DemoPhotoLibrary.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {

// "tolvan-demo-video\n", the key (its length as a u32, little-endian, then
// its bytes), the SHA-256 of the video, then the video's bytes to the end.
constexpr std::string_view kDemoVideoCacheMagic = "tolvan-demo-video\n";
// Far above the largest demo video (the 20-second one is about half a megabyte).
constexpr std::size_t kMaxDemoVideoCacheBytes = 64u << 20;
// Raised whenever the pictures or sound writeDemoVideo draws change, so that
// a file of the old drawing is made again.
constexpr int kDemoVideoDrawingVersion = 1;

// An MP4 file starts with a box whose type is "ftyp".
bool demoVideoCacheLooksLikeMP4(std::string_view bytes) {
  return bytes.size() > 8 && bytes.substr(4, 4) == "ftyp";
}

}  // namespace

std::string demoVideoCacheKey(const DemoVideoOptions& o) {
  // The encoder's version from the headers this was built against: asking
  // the library would load FFmpeg's libraries in a process that never
  // encodes, which is what the cache spares it.
  return "v" + std::to_string(kDemoVideoDrawingVersion) + " " + std::to_string(o.width) + "x" +
         std::to_string(o.height) + " " + std::to_string(o.seconds) + "s " + std::to_string(o.fps) + "fps" +
         (o.quarterTurn ? " turned" : "") + (o.sound ? " sound" : "") + " avcodec " +
         std::to_string(LIBAVCODEC_VERSION_INT) + " avformat " + std::to_string(LIBAVFORMAT_VERSION_INT);
}

std::filesystem::path demoVideoCacheFile(const std::filesystem::path& cacheDir,
                                         const DemoVideoOptions& options) {
  // The key's hash names the file: every set of options has its own.
  return cacheDir / ("demo-video-" + platform::sha256Hex(demoVideoCacheKey(options)).substr(0, 16) + ".bin");
}

std::optional<std::string> readDemoVideoCache(const std::filesystem::path& file, const std::string& key) {
  const auto stored = platform::readFile(file, kMaxDemoVideoCacheBytes);
  if (!stored) return std::nullopt;
  const auto mp4 = openSealedCacheFile(platform::asStringView(*stored), kDemoVideoCacheMagic, key);
  if (!mp4 || !demoVideoCacheLooksLikeMP4(*mp4)) return std::nullopt;
  return std::string(*mp4);
}

void writeDemoVideoCache(const std::filesystem::path& file, const std::string& key, std::string_view mp4) {
  keepDevServerCacheFile(file, sealedCacheFile(kDemoVideoCacheMagic, key, mp4), "a demo video");
}

}  // namespace devserver
