#pragma once
// What the profile screens and the Me tab ask of the layers above them (the
// root UI manager, the chat engine, the media manager). A port of the
// screen's hub (hub/KWHubPort.h): the app's assembly provides it; tests
// provide their own. Unset entries do nothing, or answer nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/KWGameObject.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "ports/KWMeForumBarSource.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

// A game of the Me tab's list: the game manager's record.
using KWMeGameItem = KWGameObject;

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
  // A new avatar (media/screens KWAvatarChangeFlow): the camera-or-album
  // sheet over `from`, ending in the 175 × 175 picture (no value: nothing
  // chosen); then its upload as the user's avatar.
  std::function<rx::Signal<std::shared_ptr<platform::ui::Image>>(platform::ui::ViewController& from)>
      chooseAvatar;
  std::function<rx::Signal<rx::Unit>(std::shared_ptr<platform::ui::Image>)> uploadAvatar;
  // The avatar's address (full size unless `thumbnail`).
  std::function<std::optional<platform::URL>(const std::string& avatarId, bool thumbnail)> urlForAvatarId;

  // The game manager's games with a portal.
  std::function<std::vector<KWMeGameItem>()> gamesWithPortal;
  // Opens a game that is an app of its own (or its store page when it is not installed).
  std::function<void(const KWMeGameItem&)> openGame;

  // The forum bar's tabs and lists are the port KWMeForumBarSource.
  std::function<void(uint32_t gameID)> navigateToCommentNotif;
  // The comment manager's unread comment notifications of a game (after its red dot).
  std::function<uint64_t(uint32_t gameID)> commentUnreadCountForGameID;
  // The comment manager's word that those counts changed: a count can come
  // or change while the game's red dot stays as it was.
  std::function<rx::Signal<rx::Unit>()> commentUnreadCountDidUpdate;
};

}  // namespace tolvan
