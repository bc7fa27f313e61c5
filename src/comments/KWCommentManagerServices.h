#pragma once
// What the comment manager needs of subsystems above it: the game red dots
// (notifications), picture uploads (the file server), the signed-in user's
// name and avatar address, the portal's game, the test-server switch and the
// messenger's session key. An abstract class the comments feature module
// implements over a hub held weakly (comments/module/KWCommentManagerBinding):
// once that hub is gone it answers no dot, no user and an error, so a
// manager a screen still holds never reaches a freed manager through it.

#include <cstdint>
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

class KWCommentManagerServices {
 public:
  virtual ~KWCommentManagerServices() = default;
  virtual std::string gameRedDotID(uint32_t gameID) const = 0;
  // Each (red-dot id, creation time), added in one call.
  virtual void addRedDots(const std::vector<std::pair<std::string, platform::WallTime>>& dots) const = 0;
  virtual void clearRedDot(const std::string& redDotID) const = 0;
  virtual bool shouldShowRedDot(const std::string& redDotID) const = 0;
  // The full-size download address of the uploaded picture.
  virtual rx::Signal<std::string> uploadImage(const KWImageOrAsset& image) const = 0;
  virtual std::string currentUserDisplayName() const = 0;
  virtual std::optional<std::string> currentUserAvatarURL() const = 0;
  virtual std::optional<uint32_t> portalGameID() const = 0;
  virtual bool useTestServers() const = 0;
  // The messenger's session key (an error without a signed-in session).
  virtual rx::Signal<std::string> sessionKey() const = 0;
  // The HTTP session the comment service's requests go through; the app's
  // answers null, which is the process's shared one (a test's is its own).
  virtual platform::net::URLSession* urlSession() const { return nullptr; }
};

}  // namespace tolvan
