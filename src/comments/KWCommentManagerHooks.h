#pragma once
// What the comment manager needs of subsystems above it, bound by the
// comments feature module: the game red dots (notifications),
// picture uploads (the file server), the signed-in user's name and avatar
// address and the portal's game. An unbound hook does nothing (no red dot,
// uploads fail).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/model/KWImageOrAsset.h"
#include "platform/foundation/Clock.h"
#include "rx/Signal.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

struct KWCommentManagerHooks {
  std::function<std::string(uint32_t gameID)> gameRedDotID;
  // Each (red-dot id, creation time), added in one call.
  std::function<void(const std::vector<std::pair<std::string, platform::WallTime>>&)> addRedDots;
  std::function<void(const std::string& redDotID)> clearRedDot;
  std::function<bool(const std::string& redDotID)> shouldShowRedDot;
  // The full-size download address of the uploaded picture.
  std::function<rx::Signal<std::string>(const KWImageOrAsset& image)> uploadImage;
  std::function<std::string()> currentUserDisplayName;
  std::function<std::optional<std::string>()> currentUserAvatarURL;
  std::function<std::optional<uint32_t>()> portalGameID;
  std::function<bool()> useTestServers;
  // The messenger's session key; unbound: the hub's login manager's.
  std::function<rx::Signal<std::string>()> sessionKey;
  platform::net::URLSession* session = nullptr;  // tests; null: the shared one
};

}  // namespace tolvan
