#pragma once
// Cuts TCP frames (u32le length | that many bytes) out of a received byte
// stream. A frame is only cut once at least 5 bytes are buffered, so an empty
// frame waits for one more byte, as the server expects. A length above
// kMaxFrameLength is a broken or hostile peer: the decoder stops and reports it,
// and the client closes the connection rather than buffer without limit.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "platform/foundation/Bytes.h"

namespace tolvan {

class MoxFrameDecoder {
 public:
  static constexpr std::uint32_t kMaxFrameLength = 16u * 1024 * 1024;
  using FrameHandler = std::function<void(std::span<const std::uint8_t> frame)>;

  // Appends `bytes` and hands every complete frame to `onFrame`, in order.
  // Returns false once a frame announces more than kMaxFrameLength; the
  // decoder then holds nothing and accepts nothing until reset().
  bool append(std::span<const std::uint8_t> bytes, const FrameHandler& onFrame);
  void reset();
  bool failed() const { return failed_; }
  std::size_t buffered() const { return buffer_.size() - offset_; }

 private:
  platform::Bytes buffer_;
  std::size_t offset_ = 0;
  bool failed_ = false;
  std::uint64_t resets_ = 0;  // tells a handler's reset() apart while frames are handed out
};

}  // namespace tolvan
