#pragma once
// A trimmed video: the exported file on the device, the address of the
// uploaded copy once the video-sharing upload has run, and the kept range.
// A plain value: copies are independent and two results are equal when
// their stored fields are (the probed video is not one), so a draft that went through its archive is the
// same draft again.

#include <optional>
#include <string>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/URL.h"
#include "platform/media/VideoAsset.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWVideoTrimResult : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWVideoTrimResult";

  KWVideoTrimResult() = default;
  explicit KWVideoTrimResult(platform::KeyedUnarchiver& coder);
  // A result that only names an uploaded video (as the forum service sends it).
  static KWVideoTrimResult withDownloadURL(platform::URL downloadURL);

  std::optional<platform::URL> videoURL;          // local file
  std::optional<platform::URL> downloadVideoURL;  // absent until uploaded
  // The local file as a video: not archived, probed again from `videoURL`
  // when a result is read back (none when the file is gone or no video).
  std::optional<platform::media::VideoAsset> video;
  double startTime = 0;  // seconds into the source video
  double endTime = 0;

  bool operator==(const KWVideoTrimResult& other) const;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerClass();
};

}  // namespace tolvan
