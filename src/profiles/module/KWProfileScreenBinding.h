#pragma once
// What the profile screens and the Me tab ask of the layers above them
// (profiles/screens' port KWProfileScreenServices) on a hub held weakly: the
// UI manager's profile, settings, Facebook, guest login, game, chat and QR
// code navigations and its theme switch, the avatar change (media/module's
// port KWAvatarChangeFlow::Media) and the media manager's avatar addresses,
// the game manager's games with a portal, the QR code manager's switch, the
// forum profile (forumv2/profile's port) and the comment notifications of
// the forum bar (the comments' port KWCommentUnread). Each call reads the hub
// at the call: once it has gone nothing opens and nothing is answered.

#include <memory>

#include "profiles/screens/KWProfileScreenServices.h"

namespace tolvan {

class KWClientStream;

class KWProfileScreenBinding : public KWProfileScreenServices {
 public:
  explicit KWProfileScreenBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void navigateToUserProfile(uint64_t userID) const override;
  void navigateToSettings() const override;
  void navigateToFBConnect() const override;
  void presentLoginViewControllerForGuest() const override;
  void swapThemeWithIconFrame(const platform::ui::Rect& iconFrame) const override;
  void navigateToForumV2UserProfile(uint64_t userID) const override;
  void navigateToGameID(uint32_t gameID) const override;
  std::optional<uint32_t> portalGameID() const override;
  void openPrivateChat(uint64_t userID, std::function<void(bool opened)> done) const override;
  void navigateToMyQRCode() const override;
  bool isQRCodeEnabled() const override;
  rx::Signal<std::shared_ptr<platform::ui::Image>> chooseAvatar(
      platform::ui::ViewController& from) const override;
  rx::Signal<rx::Unit> uploadAvatar(std::shared_ptr<platform::ui::Image> image) const override;
  std::optional<platform::URL> urlForAvatarId(const std::string& avatarId, bool thumbnail) const override;
  std::vector<KWMeGameItem> gamesWithPortal() const override;
  void openGame(const KWMeGameItem& game) const override;
  void navigateToCommentNotif(uint32_t gameID) const override;
  uint64_t commentUnreadCountForGameID(uint32_t gameID) const override;
  rx::Signal<rx::Unit> commentUnreadCountDidUpdate() const override;

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
