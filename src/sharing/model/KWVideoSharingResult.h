#pragma once
// What an interrupted video upload leaves its caller to resume with: all
// bytes of the exported video and, once one was issued, the upload URL.
// It is archivable (a forum draft keeps it with its video attachment) and
// travels inside the upload's error under the key "KWVideoSharingResult".

#include <optional>
#include <string>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWVideoSharingResult : public platform::Archivable {
 public:
  static constexpr const char* kUserInfoKey = "KWVideoSharingResult";

  KWVideoSharingResult() = default;
  KWVideoSharingResult(platform::Bytes exportedVideo, std::optional<std::string> uploadURL)
      : exportedVideo(std::move(exportedVideo)), uploadURL(std::move(uploadURL)) {}
  explicit KWVideoSharingResult(platform::KeyedUnarchiver& coder);

  platform::Bytes exportedVideo;
  std::optional<std::string> uploadURL;

  bool operator==(const KWVideoSharingResult& other) const {
    return exportedVideo == other.exportedVideo && uploadURL == other.uploadURL;
  }

  std::string archiveClassName() const override { return "KWVideoSharingResult"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerClass();

  // The error with the result added to its user info (the bytes are kept as
  // binary, not as text); the error as it was without a result.
  static platform::Error errorByInsertSharingResult(const std::optional<KWVideoSharingResult>& result,
                                                    const platform::Error& error);
  static std::optional<KWVideoSharingResult> sharingResultFromError(const platform::Error& error);
};

}  // namespace tolvan
