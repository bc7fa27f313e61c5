#pragma once
// Turns a trimmed video into a compressed MPEG-4 file of the chosen part,
// ready to upload: H.264 Main at 960 kbit/s, the displayed size limited to
// 800 on its long side (rounded to even pixels, which the encoder needs),
// AAC stereo at 44.1 kHz and 128 kbit/s. Files go to "exportVideo" under the
// user's folder, each under a new name (the time and a counter: two exports
// in one second never share a file); a failed or cancelled export leaves no
// file. Class operations only; the signal delivers on the main loop.

#include <filesystem>
#include <functional>
#include <optional>

#include "media/model/KWVideoTrimResult.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "platform/media/VideoAsset.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"

namespace tolvan {

class KWExportVideoService {
 public:
  static constexpr float kMaxSide = 800;
  static constexpr const char* kExportFolder = "exportVideo";

  using Completion =
      std::function<void(const platform::URL& outputURL, const std::optional<platform::Error>&)>;

  // One output file URL, or the nil-parameter error (no video, an invalid
  // time), the wrong-parameter error (start not before end), the
  // user-cancelled error or the export's own.
  static rx::Signal<platform::URL> exportVideo(const KWVideoTrimResult& result,
                                               const std::filesystem::path& rootUserPath);
  static void transcodeVideo(const platform::media::VideoAsset& video, double start, double duration,
                             const platform::URL& outputURL, Completion completion);
  // A new file in the export folder (made with its parents when missing).
  static std::optional<platform::URL> getExportURL(const std::filesystem::path& rootUserPath);
  // A "file:" URL of a local path (its characters escaped as a URL's path).
  static std::optional<platform::URL> fileURLForPath(const std::filesystem::path& path);
  static platform::ui::Size getDisplayResolution(const platform::media::VideoAsset& video);
  // The long side at most 800, the proportions kept (in 32-bit floats, unrounded).
  static platform::ui::Size limitVideoSize(platform::ui::Size size);
  // The size the encoder is given: each side rounded to an even whole number, at least 2.
  static platform::ui::Size encodableSize(platform::ui::Size size);
};

}  // namespace tolvan
