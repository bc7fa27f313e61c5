/*
 * Turns an encoded loop into one checksummed file and back. The writer serialises the loop into a
 * body first, because the body's SHA-256 stands ahead of it in the file. The reader walks the same
 * layout with a cursor that takes bytes off the front, and gives up at the first mismatch in the
 * magic, the key, the digest or the numbers. Nothing in the layout names a field, so both sides
 * have to change together.
 */
#include "devserver/HlsLoopCache.h"

#include <iostream>
#include <string_view>

#include "devserver/KeyCache.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {

// "tolvan-hls-loop\n", the key, the SHA-256 of what follows, then the
// loop: its six numbers, its extra data, and per segment the count of its
// packets and each packet's frame number, key flag and bytes. A text is its
// length (u32, little-endian) and its bytes; a number is a u32.
constexpr std::string_view kHlsLoopCacheMagic = "tolvan-hls-loop\n";
constexpr std::size_t kHlsLoopCacheDigestBytes = 32;
// Far above a 1080-line loop (about a megabyte at its bit rate).
constexpr std::size_t kMaxHlsLoopCacheBytes = 64u << 20;
// Bounds a side before it is cast to int, so a stored number cannot come out negative.
constexpr std::uint32_t kMaxHlsLoopSide = 8192;

void hlsLoopCachePutNumber(std::string& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xff));
}

void hlsLoopCachePutText(std::string& out, std::string_view text) {
  hlsLoopCachePutNumber(out, static_cast<std::uint32_t>(text.size()));
  out.append(text);
}

// A cursor over bytes it does not own: the buffer behind the view must outlive the reader and each
// view that bytes() or rest() returns. A read that does not fit returns nothing and moves on by no
// more than a length prefix.
class HlsLoopCacheReader {
 public:
  explicit HlsLoopCacheReader(std::string_view bytes) : rest_(bytes) {}

  bool skip(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  std::optional<std::uint32_t> number() {
    if (rest_.size() < 4) return std::nullopt;
    std::uint32_t n = 0;
    // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over the
    // higher bits. The bytes 68 01 00 00 (hex) give 0x168, which is 360.
    for (int i = 0; i < 4; ++i) n |= std::uint32_t(static_cast<unsigned char>(rest_[i])) << (8 * i);
    rest_.remove_prefix(4);
    return n;
  }
  std::optional<std::string_view> bytes(std::size_t size) {
    // A length is compared with what is left before anything is copied, so a huge stored length
    // costs no allocation.
    if (size > rest_.size()) return std::nullopt;
    const auto out = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return out;
  }
  std::optional<std::string> text() {
    const auto size = number();
    if (!size) return std::nullopt;
    const auto out = bytes(*size);
    if (!out) return std::nullopt;
    return std::string(*out);
  }
  std::string_view rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The loop's numbers and packets, each checked against what a loop can be.
std::optional<HlsLoopData> readHlsLoopBody(HlsLoopCacheReader& in, int segments, int framesPerSegment) {
  HlsLoopData loop;
  const auto codec = in.number(), format = in.number(), width = in.number(), height = in.number(),
             profile = in.number(), level = in.number();
  // Testing level alone covers all six: a number that does not fit takes no bytes, so once one
  // read fails the later ones fail too. The test has to come before the dereferences.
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
  // Frame numbers run over the whole loop, not per segment: 4 segments of 12 frames allow 0 to 47.
  const auto frames = static_cast<std::uint32_t>(segments) * static_cast<std::uint32_t>(framesPerSegment);
  for (int s = 0; s < segments; ++s) {
    const auto count = in.number();
    if (!count || *count == 0 || *count > static_cast<std::uint32_t>(framesPerSegment)) return std::nullopt;
    std::vector<HlsLoopPacket> packets;
    for (std::uint32_t i = 0; i < *count; ++i) {
      const auto index = in.number(), key = in.number();
      auto data = in.text();
      // As above, a missing index or key flag makes the text that follows fail as well, so testing
      // data first covers both dereferences.
      if (!data || data->empty() || *index >= frames || *key > 1) return std::nullopt;
      packets.push_back({std::move(*data), static_cast<int64_t>(*index), *key == 1});
    }
    loop.segments.push_back(std::move(packets));
  }
  // Bytes left over mean the file holds more than the loop asked for, such as a further segment.
  if (!in.atEnd()) return std::nullopt;
  return loop;
}

}  // namespace

std::optional<HlsLoopData> readHlsLoopCache(const std::filesystem::path& file, const std::string& key,
                                            int segments, int framesPerSegment) {
  if (segments <= 0 || framesPerSegment <= 0) return std::nullopt;
  const auto stored = platform::readFile(file, kMaxHlsLoopCacheBytes);
  if (!stored) return std::nullopt;
  HlsLoopCacheReader in(platform::asStringView(*stored));
  // A key that could not be read is an empty optional, which equals no string, so it is refused
  // like a different key.
  if (!in.skip(kHlsLoopCacheMagic) || in.text() != key) return std::nullopt;
  const auto digest = in.bytes(kHlsLoopCacheDigestBytes);
  if (!digest) return std::nullopt;
  const auto actual = platform::sha256(in.rest());
  // The digest covers the body only. The magic and the key need none, as they are compared in full
  // above.
  if (platform::asStringView(actual) != *digest) return std::nullopt;
  return readHlsLoopBody(in, segments, framesPerSegment);
}

void writeHlsLoopCache(const std::filesystem::path& file, const std::string& key, const HlsLoopData& loop) {
  std::string body;
  // The order here is the order readHlsLoopBody reads. The cast keeps a negative number's bits:
  // -99 is stored as 4294967197.
  for (const int n : {loop.codecId, loop.pixelFormat, loop.width, loop.height, loop.profile, loop.level})
    hlsLoopCachePutNumber(body, static_cast<std::uint32_t>(n));
  hlsLoopCachePutText(body, loop.extradata);
  for (const auto& segment : loop.segments) {
    hlsLoopCachePutNumber(body, static_cast<std::uint32_t>(segment.size()));
    for (const auto& packet : segment) {
      hlsLoopCachePutNumber(body, static_cast<std::uint32_t>(packet.index));
      hlsLoopCachePutNumber(body, packet.key ? 1 : 0);
      hlsLoopCachePutText(body, packet.data);
    }
  }
  std::string out(kHlsLoopCacheMagic);
  hlsLoopCachePutText(out, key);
  const auto digest = platform::sha256(body);
  out += platform::asStringView(digest);
  out += body;
  std::string why;
  if (!makeDevServerCacheDir(file.parent_path()))
    why = "no folder";
  else if (auto written = platform::writeFileAtomically(file, out, 0600); !written)
    why = written.error().localizedDescription();
  if (!why.empty())
    std::cerr << "devserver: cannot keep an HLS loop in " << file.string() << " (" << why << ")" << std::endl;
}

}  // namespace devserver
