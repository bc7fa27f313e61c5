#pragma once
// Test-only: the profile screens' services port of a test. Every opening is
// recorded in `asked` ("profile 7", "settings", "facebook", "guest login",
// "game 31", "open app 33", "comments 31", "forum profile 7", "chat 7",
// "my qr code"); the portal game, the games with a portal and the unread
// counts are what the test sets; a new count is announced on `countChanged`.
// No avatar is chosen, an upload answers nothing, no avatar has an address,
// a chat does not open and the QR code is off.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "profiles/screens/KWProfileScreenServices.h"
#include "rx/Subject.h"

namespace tolvan::testing {

class KWProfileScreenTestServices : public KWProfileScreenServices {
 public:
  void navigateToUserProfile(uint64_t userID) const override {
    asked.push_back("profile " + std::to_string(userID));
  }
  void navigateToSettings() const override { asked.push_back("settings"); }
  void navigateToFBConnect() const override { asked.push_back("facebook"); }
  void presentLoginViewControllerForGuest() const override { asked.push_back("guest login"); }
  void swapThemeWithIconFrame(const platform::ui::Rect&) const override { asked.push_back("theme"); }
  void navigateToForumV2UserProfile(uint64_t userID) const override {
    asked.push_back("forum profile " + std::to_string(userID));
  }
  void navigateToGameID(uint32_t gameID) const override { asked.push_back("game " + std::to_string(gameID)); }
  std::optional<uint32_t> portalGameID() const override { return portal; }
  void openPrivateChat(uint64_t userID, std::function<void(bool opened)> done) const override {
    asked.push_back("chat " + std::to_string(userID));
    done(false);
  }
  void navigateToMyQRCode() const override { asked.push_back("my qr code"); }
  bool isQRCodeEnabled() const override { return false; }
  rx::Signal<std::shared_ptr<platform::ui::Image>> chooseAvatar(
      platform::ui::ViewController&) const override {
    return rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
  }
  rx::Signal<rx::Unit> uploadAvatar(std::shared_ptr<platform::ui::Image>) const override {
    return rx::Signal<rx::Unit>::empty();
  }
  std::optional<platform::URL> urlForAvatarId(const std::string&, bool) const override {
    return std::nullopt;
  }
  std::vector<KWMeGameItem> gamesWithPortal() const override { return games; }
  void openGame(const KWMeGameItem& game) const override {
    asked.push_back("open app " + std::to_string(game.gameID));
  }
  void navigateToCommentNotif(uint32_t gameID) const override {
    asked.push_back("comments " + std::to_string(gameID));
  }
  uint64_t commentUnreadCountForGameID(uint32_t gameID) const override {
    auto it = unread.find(gameID);
    return it != unread.end() ? it->second : otherUnread;
  }
  rx::Signal<rx::Unit> commentUnreadCountDidUpdate() const override { return countChanged.signal(); }

  mutable std::vector<std::string> asked;
  std::optional<uint32_t> portal;
  std::vector<KWMeGameItem> games;
  // The unread count of a game; otherUnread for the games not listed.
  std::map<uint32_t, uint64_t> unread;
  uint64_t otherUnread = 0;
  rx::Subject<rx::Unit> countChanged;
};

}  // namespace tolvan::testing
