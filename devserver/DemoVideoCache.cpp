#include "devserver/DemoVideoCache.h"

#include <cstdint>
#include <iostream>

extern "C" {
#include <libavcodec/version.h>
#include <libavformat/version.h>
}

#include "devserver/DemoPhotoLibrary.h"
#include "devserver/KeyCache.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {

// "tolvan-demo-video\n", the key (its length as a u32, little-endian, then
// its bytes), the SHA-256 of the video, then the video's bytes to the end.
constexpr std::string_view kDemoVideoCacheMagic = "tolvan-demo-video\n";
constexpr std::size_t kDemoVideoCacheDigestBytes = 32;
// Far above the largest demo video (the 20-second one is about half a megabyte).
constexpr std::size_t kMaxDemoVideoCacheBytes = 64u << 20;
// Raised whenever the pictures or sound writeDemoVideo draws change, so that
// a file of the old drawing is made again.
constexpr int kDemoVideoDrawingVersion = 1;

void demoVideoCachePutNumber(std::string& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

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
  std::string_view rest(reinterpret_cast<const char*>(stored->data()), stored->size());
  if (!rest.starts_with(kDemoVideoCacheMagic)) return std::nullopt;
  rest.remove_prefix(kDemoVideoCacheMagic.size());
  if (rest.size() < 4) return std::nullopt;
  std::uint32_t keySize = 0;
  for (int i = 0; i < 4; ++i) keySize |= std::uint32_t(static_cast<unsigned char>(rest[i])) << (8 * i);
  rest.remove_prefix(4);
  if (keySize > rest.size() || rest.substr(0, keySize) != key) return std::nullopt;
  rest.remove_prefix(keySize);
  if (rest.size() < kDemoVideoCacheDigestBytes) return std::nullopt;
  const std::string_view digest = rest.substr(0, kDemoVideoCacheDigestBytes);
  rest.remove_prefix(kDemoVideoCacheDigestBytes);
  if (!demoVideoCacheLooksLikeMP4(rest)) return std::nullopt;
  const auto actual = platform::sha256(rest);
  if (std::string_view(reinterpret_cast<const char*>(actual.data()), actual.size()) != digest)
    return std::nullopt;
  return std::string(rest);
}

void writeDemoVideoCache(const std::filesystem::path& file, const std::string& key, std::string_view mp4) {
  std::string out(kDemoVideoCacheMagic);
  demoVideoCachePutNumber(out, static_cast<std::uint32_t>(key.size()));
  out += key;
  const auto digest = platform::sha256(mp4);
  out.append(reinterpret_cast<const char*>(digest.data()), digest.size());
  out += mp4;
  std::string why;
  if (!makeDevServerCacheDir(file.parent_path()))
    why = "no folder";
  else if (auto written = platform::writeFileAtomically(file, out, 0600); !written)
    why = written.error().localizedDescription();
  if (!why.empty())
    std::cerr << "devserver: cannot keep a demo video in " << file.string() << " (" << why << ")"
              << std::endl;
}

}  // namespace devserver
