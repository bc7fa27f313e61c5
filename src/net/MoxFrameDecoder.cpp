#include "net/MoxFrameDecoder.h"

namespace tolvan {

namespace {
std::uint32_t readLength(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
}  // namespace

bool MoxFrameDecoder::append(std::span<const std::uint8_t> bytes, const FrameHandler& onFrame) {
  if (failed_) return false;
  if (offset_ == buffer_.size()) {
    // Nothing held back: frames are handed out of `bytes` itself, and only a
    // trailing partial frame is kept.
    std::size_t pos = 0;
    while (bytes.size() - pos >= 5) {
      const std::uint32_t length = readLength(bytes.data() + pos);
      if (length > kMaxFrameLength) {
        reset();
        failed_ = true;
        return false;
      }
      if (bytes.size() - pos - 4 < length) break;
      const auto frame = bytes.subspan(pos + 4, length);
      pos += 4 + length;
      const std::uint64_t resets = resets_;
      onFrame(frame);
      if (failed_ || resets != resets_) return !failed_;
    }
    buffer_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end());
    offset_ = 0;
    return true;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  while (buffer_.size() - offset_ >= 5) {
    const std::uint8_t* p = buffer_.data() + offset_;
    const std::uint32_t length = readLength(p);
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
  ++resets_;
  buffer_.clear();
  offset_ = 0;
  failed_ = false;
}

}  // namespace tolvan
