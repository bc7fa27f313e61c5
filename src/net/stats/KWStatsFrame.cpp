/*
 * Builds length-prefixed frames and cuts them out of a byte stream again. The outer length is
 * little-endian and does not count its own four bytes, while the header length inside is
 * big-endian. The reader strips the outer prefix, so what it returns can go straight into
 * kwStatsSplitFrame.
 */
#include "net/stats/KWStatsFrame.h"

namespace tolvan {

platform::Bytes kwStatsHeaderWithLength(std::span<const uint8_t> header) {
  platform::Bytes out;
  out.reserve(2 + header.size());
  out.push_back(uint8_t(header.size() >> 8));
  out.push_back(uint8_t(header.size()));
  out.insert(out.end(), header.begin(), header.end());
  return out;
}

platform::Bytes kwStatsFrame(std::span<const uint8_t> header, std::span<const uint8_t> body) {
  const uint32_t n = uint32_t(2 + header.size() + body.size());
  platform::Bytes out;
  out.reserve(4 + n);
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (8 * i)));
  platform::Bytes h = kwStatsHeaderWithLength(header);
  out.insert(out.end(), h.begin(), h.end());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::optional<KWStatsFrameParts> kwStatsSplitFrame(std::span<const uint8_t> frame) {
  if (frame.size() < 2) return std::nullopt;
  const size_t h = size_t(frame[0]) << 8 | frame[1];
  // The size is at least 2 here, so the subtraction cannot wrap. Content 0, 5, 1 gives h = 5 with
  // only 1 byte left and is refused.
  if (h > frame.size() - 2) return std::nullopt;
  return KWStatsFrameParts{frame.subspan(2, h), frame.subspan(2 + h)};
}

KWStatsFrameReader::Status KWStatsFrameReader::append(std::span<const uint8_t> bytes,
                                                      std::vector<platform::Bytes>& frames) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  size_t pos = 0;
  Status status = Status::Ok;
  while (buffer_.size() - pos >= 5) {
    const uint8_t* p = buffer_.data() + pos;
    const uint32_t n = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    if (n > kKWStatsMaxFrameLength) {
      status = Status::TooLong;
      break;
    }
    // An incomplete frame stays in the buffer with its prefix, which is decoded again on the next
    // append.
    if (buffer_.size() - pos < size_t(n) + 4) break;
    frames.emplace_back(p + 4, p + 4 + n);
    pos += size_t(n) + 4;
  }
  if (status == Status::TooLong) {
    // Only unread bytes are dropped; frames cut before the oversized one stay in `frames`.
    buffer_.clear();
  } else {
    buffer_.erase(buffer_.begin(), buffer_.begin() + pos);
  }
  return status;
}

}  // namespace tolvan
