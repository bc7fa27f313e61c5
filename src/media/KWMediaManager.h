#pragma once
// Avatar ids to picture URLs and the CDN base of the current server region
// (`managerMedia`, a non-session manager without state). Three forms of id:
// an id that is itself an http(s) address with a host; an uploaded file (any
// of bytes 12 to 31 set: the 32 bytes in lower-case hex are the file
// client's 64-character name, downloaded for the viewing user); a legacy id
// (A = bytes 4-7, B = bytes 8-11, big-endian): a custom picture (top bit of
// B) under the custom avatar base in folders of A by thousands, or a system
// picture (the low 24 bits of B) under the region's CDN. An id of another
// length that is no address has no picture.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWMediaManager : public KWManager, public KWNonSessionManager {
 public:
  // Where the pictures are, as the environment's configuration says.
  struct AvatarBases {
    std::string fileServer;        // "https://host/fileserver", no trailing slash
    std::string cdn;               // the region's CDN base
    std::string systemAvatarPath;  // "mox/resource/avatar/"
    std::string customAvatarBase;  // the legacy custom avatars' URL prefix
    uint64_t viewerUserID = 0;     // the signed-in user
  };

  explicit KWMediaManager(KWClientStream& stream) : KWManager(stream, "KWMediaManager") {}

  // None for an empty id, a system picture 0, or text that is no address.
  std::optional<platform::URL> urlForAvatarId(std::string_view avatarId, bool isThumbnail) const;
  static std::optional<platform::URL> urlForAvatarIdWithBases(std::string_view avatarId, bool isThumbnail,
                                                              const AvatarBases& bases);
  std::string CDNPathForCurrentRegionAndEnv() const;
  AvatarBases currentAvatarBases() const;
  // The theme's default avatar picture.
  std::shared_ptr<platform::ui::Image> avatarPlaceholder() const;
  std::optional<platform::URL> avatarDownloadURLForCurrentEnv() const { return std::nullopt; }
};

}  // namespace tolvan
