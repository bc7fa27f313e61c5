#include "devserver/HlsLoopCache.h"

#include <string_view>

#include "devserver/CacheFile.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Bytes.h"

namespace devserver {

namespace {

// "tolvan-hls-loop\n", the key, the SHA-256 of what follows, then the
// loop: its six numbers, its extra data, and per segment the count of its
// packets and each packet's frame number, key flag and bytes. A text is its
// length (u32, little-endian) and its bytes; a number is a u32.
constexpr std::string_view kHlsLoopCacheMagic = "tolvan-hls-loop\n";
// Far above a 1080-line loop (about a megabyte at its bit rate).
constexpr std::size_t kMaxHlsLoopCacheBytes = 64u << 20;
constexpr std::uint32_t kMaxHlsLoopSide = 8192;

// The loop's numbers and packets, each checked against what a loop can be.
std::optional<HlsLoopData> readHlsLoopBody(CacheFileReader& in, int segments, int framesPerSegment) {
  HlsLoopData loop;
  const auto codec = in.number(), format = in.number(), width = in.number(), height = in.number(),
             profile = in.number(), level = in.number();
  if (!level || *width == 0 || *height == 0 || *width > kMaxHlsLoopSide || *height > kMaxHlsLoopSide ||
      *codec > 0xFFFFFF || *format > 0xFFFF)
    return std::nullopt;
  loop.codecId = static_cast<int>(*codec);
  loop.pixelFormat = static_cast<int>(*format);
  loop.width = static_cast<int>(*width);
  loop.height = static_cast<int>(*height);
  // Profile and level are FFmpeg's signed numbers (-99: unknown), stored as
  // their two's complement.
  loop.profile = static_cast<int>(static_cast<std::int32_t>(*profile));
  loop.level = static_cast<int>(static_cast<std::int32_t>(*level));
  auto extradata = in.text();
  if (!extradata) return std::nullopt;
  loop.extradata = std::move(*extradata);
  const auto frames = static_cast<std::uint32_t>(segments) * static_cast<std::uint32_t>(framesPerSegment);
  for (int s = 0; s < segments; ++s) {
    const auto count = in.number();
    if (!count || *count == 0 || *count > static_cast<std::uint32_t>(framesPerSegment)) return std::nullopt;
    std::vector<HlsLoopPacket> packets;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const auto index = in.number(), key = in.number();
      auto data = in.text();
      if (!data || data->empty() || *index >= frames || *key > 1) return std::nullopt;
      packets.push_back({std::move(*data), static_cast<int64_t>(*index), *key == 1});
    }
    loop.segments.push_back(std::move(packets));
  }
  if (!in.atEnd()) return std::nullopt;
  return loop;
}

}  // namespace

std::optional<HlsLoopData> readHlsLoopCache(const std::filesystem::path& file, const std::string& key,
                                            int segments, int framesPerSegment) {
  if (segments <= 0 || framesPerSegment <= 0) return std::nullopt;
  const auto stored = platform::readFile(file, kMaxHlsLoopCacheBytes);
  if (!stored) return std::nullopt;
  const auto body = openSealedCacheFile(platform::asStringView(*stored), kHlsLoopCacheMagic, key);
  if (!body) return std::nullopt;
  CacheFileReader in(*body);
  return readHlsLoopBody(in, segments, framesPerSegment);
}

void writeHlsLoopCache(const std::filesystem::path& file, const std::string& key, const HlsLoopData& loop) {
  std::string body;
  for (const int n : {loop.codecId, loop.pixelFormat, loop.width, loop.height, loop.profile, loop.level})
    cacheFilePutNumber(body, static_cast<std::uint32_t>(n));
  cacheFilePutText(body, loop.extradata);
  for (const auto& segment : loop.segments) {
    cacheFilePutNumber(body, static_cast<std::uint32_t>(segment.size()));
    for (const auto& packet : segment) {
      cacheFilePutNumber(body, static_cast<std::uint32_t>(packet.index));
      cacheFilePutNumber(body, packet.key ? 1 : 0);
      cacheFilePutText(body, packet.data);
    }
  }
  keepDevServerCacheFile(file, sealedCacheFile(kHlsLoopCacheMagic, key, body), "an HLS loop");
}

}  // namespace devserver
