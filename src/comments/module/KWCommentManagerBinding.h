#pragma once
// The comment manager's services (comments/KWCommentManagerServices.h) on a
// hub held weakly: the red-dot manager's game dots, picture uploads through
// the session's file client (source 6, file type 1; a photo library's asset
// at full resolution first), the signed-in user's name and avatar address
// (the media manager's address of the user's avatar id), the UI manager's
// portal game, the internal settings' test-server switch and the login
// manager's session key. Every manager is read at the call: once the hub is
// gone there is no dot, no user, and an upload or key answers an error.

#include <memory>

#include "comments/KWCommentManagerServices.h"

namespace tolvan {

class KWClientStream;

class KWCommentManagerBinding : public KWCommentManagerServices {
 public:
  explicit KWCommentManagerBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::string gameRedDotID(uint32_t gameID) const override;
  void addRedDots(const std::vector<std::pair<std::string, platform::WallTime>>& dots) const override;
  void clearRedDot(const std::string& redDotID) const override;
  bool shouldShowRedDot(const std::string& redDotID) const override;
  rx::Signal<std::string> uploadImage(const KWImageOrAsset& image) const override;
  std::string currentUserDisplayName() const override;
  std::optional<std::string> currentUserAvatarURL() const override;
  std::optional<uint32_t> portalGameID() const override;
  bool useTestServers() const override;
  rx::Signal<std::string> sessionKey() const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
