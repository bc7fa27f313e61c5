#pragma once
// Decodes one video track of a MediaInput for the video tools: seeks to a
// time and hands out decoded frames in order with their times (seconds from
// the file's start), and draws a frame upright (the track's turn applied)
// at a size, as the UI's 32-bit pictures. Worker threads only; internal to
// platform/media.

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/media/VideoAsset.h"
#include "platform/ui/Forward.h"

struct AVFrame;

namespace platform::media {

class MediaInput;

class VideoFrameReader {
 public:
  // The first usable video track of the input; none when it has none or
  // no decoder for it.
  static std::unique_ptr<VideoFrameReader> open(MediaInput& input, Error& error);
  ~VideoFrameReader();

  // The next picture at or after `seconds` comes next.
  bool seek(double seconds);
  // The next decoded frame (owned by the reader until the next call), or
  // null at the end or on failure (error() then says which).
  AVFrame* next();
  double frameSeconds(const AVFrame* frame) const;
  const std::optional<Error>& error() const { return error_; }
  int streamIndex() const;
  // The stream's time base and average rate (frames a second, 0 unknown).
  double frameRate() const;

  // `frame` turned by `transform` and scaled to `width` × `height` (the upright size).
  static std::shared_ptr<ui::Image> uprightImage(const AVFrame* frame, const TrackTransform& transform,
                                                 int width, int height);

  struct Impl;

 private:
  explicit VideoFrameReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::optional<Error> error_;
};

}  // namespace platform::media
