#pragma once
// What the avatar view (ui/screens' port KWAvatarViewServices) reaches on a
// hub held weakly: avatar ids to picture URLs (the media manager, with the
// server configuration of the moment), the pictures through the session's
// image manager, the user manager's view models and basic-info refreshes,
// the store observer's user changes, and taps that open a profile, a
// discussion's, the system's or a clan's chat through the UI manager. Each
// call reads the session's managers of its time: once the hub has gone a
// picture answers null and nothing opens.

#include <memory>

#include "ui/screens/KWAvatarView.h"

namespace tolvan {

class KWClientStream;

class KWAvatarViewBinding : public KWAvatarViewServices {
 public:
  explicit KWAvatarViewBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::optional<platform::URL> thumbnailURLForAvatarId(const std::string& avatarId) const override;
  void loadImage(const platform::URL& url,
                 std::function<void(std::shared_ptr<platform::ui::Image>)> done) const override;
  void updateBasicInfoForUserIDs(const std::vector<uint64_t>& userIds) const override;
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> userVMsForUserIDs(
      const std::vector<uint64_t>& userIds) const override;
  platform::Subscription observeUserChanges(
      std::function<void(const KWAvatarUserChanges&)> apply) const override;
  void navigateToUserProfile(uint64_t userId) const override;
  void openDiscussionChat(const KWAvatarViewDiscussion& discussion) const override;
  void openSystemChat() const override;
  void openClanChat(const KWAvatarViewClan& clan) const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
