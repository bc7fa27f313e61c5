#pragma once
// The statistics protocol's framing, both directions:
//   N (4 bytes, little-endian: the bytes that follow)
//   H (2 bytes, big-endian: the header length)
//   header (H bytes, a serialised MoxStreamStats.PacketHeader)
//   body (N - 2 - H bytes; absent when N = 2 + H)
// No encryption, compression or checksum. Frames longer than
// kKWStatsMaxFrameLength are refused (the reader closes the connection).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/foundation/Bytes.h"

namespace tolvan {

inline constexpr uint32_t kKWStatsMaxFrameLength = 4u << 20;

// The whole frame (length prefix included) of a header and a body.
platform::Bytes kwStatsFrame(std::span<const uint8_t> header, std::span<const uint8_t> body);
// H followed by the header bytes.
platform::Bytes kwStatsHeaderWithLength(std::span<const uint8_t> header);

// A frame's content (without the length prefix) split into header and body;
// nullopt when it is shorter than 2 bytes or H exceeds it.
struct KWStatsFrameParts {
  std::span<const uint8_t> header;
  std::span<const uint8_t> body;
};
std::optional<KWStatsFrameParts> kwStatsSplitFrame(std::span<const uint8_t> frame);

// Cuts frames out of a byte stream as bytes arrive.
class KWStatsFrameReader {
 public:
  enum class Status { Ok, TooLong };
  // Appends `bytes`, then moves every complete frame (without its prefix) to
  // `frames`. TooLong when a frame announces more than the cap; the reader
  // then keeps nothing and must not be fed again.
  Status append(std::span<const uint8_t> bytes, std::vector<platform::Bytes>& frames);
  void clear() { buffer_.clear(); }
  size_t buffered() const { return buffer_.size(); }

 private:
  platform::Bytes buffer_;
};

}  // namespace tolvan
