#pragma once
// Where an avatar id's picture is: an id that is itself an http(s) address;
// an uploaded file (any of bytes 12 to 31 set: the id in lower-case hex on
// the file service, for the viewing user); or a legacy id (A = bytes 4-7,
// B = bytes 8-11, big-endian): a custom picture (top bit of B) under the
// custom avatar base in folders of A by thousands, or a system picture (the
// low 24 bits of B) on the region's CDN. Pure, so it is tested with a table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/URL.h"

namespace tolvan {

struct KWAvatarURLBases {
  std::string fileServer;        // "scheme://host/fileserver", no trailing slash
  std::string cdn;               // the region's CDN base
  std::string systemAvatarPath;  // "mox/resource/avatar/"
  std::string customAvatarBase;  // the legacy custom avatars' URL prefix
  uint64_t viewerUserID = 0;     // the signed-in user
};

// None for an empty id, a system picture 0, or text that is no URL.
std::optional<platform::URL> kwURLForAvatarId(std::string_view avatarId, bool thumbnail,
                                              const KWAvatarURLBases& bases);

}  // namespace tolvan
