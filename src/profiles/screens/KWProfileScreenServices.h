#pragma once
// What the profile screens and the Me tab ask of the layers above them (the
// root UI manager, the chat engine, the media manager), installed by the
// app's assembly. Unset entries do nothing, or answer nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {
class ViewController;
}

namespace tolvan {

// A game of the Me tab's list.
struct KWMeGameItem {
  uint32_t gameID = 0;
  std::string name;
};

struct KWProfileScreenServices {
  // The UI stack's profile navigation (the own profile for the signed-in user).
  std::function<void(uint64_t userID)> navigateToUserProfile;
  std::function<void()> navigateToSettings;
  std::function<void()> navigateToFBConnect;
  std::function<void()> presentLoginViewControllerForGuest;
  std::function<void(const platform::ui::Rect& iconFrame)> swapThemeWithIconFrame;
  std::function<void(uint64_t userID)> navigateToForumV2UserProfile;
  std::function<void(uint32_t gameID)> navigateToGameID;
  // The portal's game, none outside a portal.
  std::function<std::optional<uint32_t>()> portalGameID;
  // Opens the one-to-one chat with the user; the callback hears whether it could.
  std::function<void(uint64_t userID, std::function<void(bool opened)>)> openPrivateChat;
  // Pushes the own QR code screen.
  std::function<void()> navigateToMyQRCode;
  std::function<bool()> isQRCodeEnabled;
  // The avatar's address (full size unless `thumbnail`).
  std::function<std::optional<platform::URL>(const std::string& avatarId, bool thumbnail)> urlForAvatarId;

  // The game manager's games with a portal.
  std::function<std::vector<KWMeGameItem>()> gamesWithPortal;
  // The lucky draw configuration (from the cache unless forced): whether it
  // names an available game; `failed` when it could not be had.
  std::function<void(bool force, std::function<void(bool hasGames, bool failed)>)> luckyDrawHasGames;
  std::function<void()> openLuckyDraw;

  static const KWProfileScreenServices& current();
  static void install(KWProfileScreenServices services);
};

}  // namespace tolvan
