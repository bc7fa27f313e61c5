#pragma once
// Pictures on the web and the legacy avatars, for the image manager:
//  - GET "/pictures/photo.jpg": a demo photograph (640 on the longer side);
//    "/pictures/large.jpg": a whole photograph of the packaged image set as it
//    is (1920 wide); "/pictures/page.html": an HTML page with 200;
//    "/pictures/missing.html": an HTML error page with 404;
//    "/pictures/oversized.jpg": a body over the image manager's cap
//    (kOversizedBytes). A held reply is a route fault (Faults::delayed on
//    the manual clock), as for every route.
//  - GET "/mox/resource/avatar/<n>.jpg": the system avatar n (1 to 64), on
//    whichever host the region's CDN names.
//  - GET "/avatar/user/<dirs>/<A>.<B>.jpg": the legacy custom avatar of
//    user A, number B (top bit set), when the folders are those of A by
//    thousands (customAvatarPath).
// Stateless, so thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>

namespace devserver {

class DevServer;
class UserDirectory;

class PictureHost {
 public:
  static constexpr std::size_t kOversizedBytes = 21u * 1024 * 1024;
  static constexpr const char* kCustomAvatarPrefix = "/avatar/user/";

  static void install(DevServer& server);

  // The 32-byte legacy avatar ids (A at bytes 4-7, B at bytes 8-11).
  static std::string systemAvatarID(std::uint32_t number);
  static std::string customAvatarID(std::uint32_t a, std::uint32_t b);
  // The path of a custom avatar under the custom base, folders of A by thousands.
  static std::string customAvatarPath(std::uint32_t a, std::uint32_t b);
};

// Bastian (10003) gets the system avatar 7, Emeka (10006) a legacy custom
// avatar, so the demo buddies show every form of avatar id.
void addDemoLegacyAvatars(UserDirectory& directory);

}  // namespace devserver
