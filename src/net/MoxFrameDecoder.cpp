#include "net/MoxFrameDecoder.h"

namespace tolvan {

bool MoxFrameDecoder::append(std::span<const std::uint8_t> bytes, const FrameHandler& onFrame) {
  if (failed_) return false;
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  while (buffer_.size() - offset_ >= 5) {
    const std::uint8_t* p = buffer_.data() + offset_;
    const std::uint32_t length = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                 (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    if (length > kMaxFrameLength) {
      reset();
      failed_ = true;
      return false;
    }
    if (buffer_.size() - offset_ - 4 < length) break;
    // The handler may reset() us (a disconnect caused by the frame): copy out first.
    const std::size_t start = offset_ + 4;
    offset_ = start + length;
    platform::Bytes frame(buffer_.begin() + static_cast<std::ptrdiff_t>(start),
                          buffer_.begin() + static_cast<std::ptrdiff_t>(start + length));
    onFrame(frame);
    if (failed_ || offset_ > buffer_.size()) return !failed_;
  }
  // Consume from the front once; keeps appends amortised.
  if (offset_ > 0 && (offset_ == buffer_.size() || offset_ > 4096)) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(offset_));
    offset_ = 0;
  }
  return true;
}

void MoxFrameDecoder::reset() {
  buffer_.clear();
  offset_ = 0;
  failed_ = false;
}

}  // namespace tolvan
