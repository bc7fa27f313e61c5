#pragma once
// One stream's demuxing, decoding and conversion, run on the player's worker
// thread (never on the main loop). An HLS URL is opened with libavformat's
// HLS demuxer; every playlist and segment it asks for comes through
// MediaFetcher (http and https only, our TLS settings and host map, bounded
// sizes). A failed fetch (a 404 segment, a reload that fails, a body past its
// limit) fails the stream rather than being skipped, so the owner learns of
// it and can retry elsewhere. Frames are converted to the UI's 32-bit
// premultiplied format at their own size; a frame larger than the limits
// fails the stream before any buffer of that size is made.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"

namespace platform::media {

inline constexpr const char* kMediaErrorDomain = "AVFoundationErrorDomain";
inline constexpr int64_t kMediaErrorUnknown = -11800;
inline constexpr int64_t kMediaErrorFormatNotRecognized = -11828;
inline constexpr int64_t kMediaErrorContentUnavailable = -11863;
inline constexpr int64_t kMediaErrorDecoderNotFound = -11833;
inline constexpr int64_t kMediaErrorTooLarge = -11867;

struct DecodeLimits {
  size_t maxPlaylistBytes = 1 << 20;
  size_t maxSegmentBytes = 32 << 20;
  // A progressive file (MP4 and the like) is read whole before it plays.
  size_t maxFileBytes = 64 << 20;
  int maxWidth = 4096;
  int maxHeight = 4096;
};

struct DecodedFrame {
  std::shared_ptr<ui::Image> image;
  double seconds = 0;  // presentation time from the stream's start
};

class StreamDecoder {
 public:
  StreamDecoder(DecodeLimits limits, const std::atomic<bool>& cancelled);
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  // Reads the playlist and the stream's first packets; an error value on failure.
  std::optional<Error> openHLS(const std::string& url);
  // A playlist (".m3u8" or ".m3u" path) as HLS; any other http(s) address
  // as a progressive file read whole; a "file:" address only inside the
  // app's data root (localMediaPath). Anything else is refused.
  std::optional<Error> openURL(const std::string& url);
  // An MPEG-TS held in memory (benchmarks, tests).
  std::optional<Error> openMemory(std::string bytes);
  // A whole media file held in memory, of any container FFmpeg knows
  // (progressive downloads, local files, the fuzz target).
  std::optional<Error> openMemoryFile(std::string bytes);

  // The stream's length in seconds; none for a live stream (no end yet).
  std::optional<double> duration() const;
  // Moves to `seconds` from the start: the next picture is the first at or
  // after it. False when the stream cannot seek (a live stream); decoding
  // then goes on where it was.
  bool seek(double seconds);

  // The next picture, or nothing at the end or on failure (then error() says which).
  std::optional<DecodedFrame> next();
  // Decodes the next picture without converting it (a decode-only pass).
  bool decodeOnly();
  const std::optional<Error>& error() const { return error_; }
  bool ended() const { return ended_; }
  int width() const;
  int height() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::optional<Error> error_;
  bool ended_ = false;
};

}  // namespace platform::media
