#pragma once
// What the profile screens and the Me tab ask of the layers above them (the
// root UI manager, the chat engine, the media, game, QR code and comment
// managers). A port of the screen's hub: an abstract class the profiles'
// module implements on the hub held weakly (profiles/module's
// KWProfileScreenBinding); the screens read it with kwHubProvider, so a
// screen whose hub has gone asks nothing, and a debug build stops when none
// is provided. Tests provide their own.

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

class KWProfileScreenServices {
 public:
  virtual ~KWProfileScreenServices() = default;
  // The UI stack's profile navigation (the own profile for the signed-in user).
  virtual void navigateToUserProfile(uint64_t userID) const = 0;
  virtual void navigateToSettings() const = 0;
  virtual void navigateToFBConnect() const = 0;
  virtual void presentLoginViewControllerForGuest() const = 0;
  virtual void swapThemeWithIconFrame(const platform::ui::Rect& iconFrame) const = 0;
  virtual void navigateToForumV2UserProfile(uint64_t userID) const = 0;
  virtual void navigateToGameID(uint32_t gameID) const = 0;
  // The portal's game, none outside a portal.
  virtual std::optional<uint32_t> portalGameID() const = 0;
  // Opens the one-to-one chat with the user; `done` hears whether it could.
  virtual void openPrivateChat(uint64_t userID, std::function<void(bool opened)> done) const = 0;
  // Pushes the own QR code screen.
  virtual void navigateToMyQRCode() const = 0;
  virtual bool isQRCodeEnabled() const = 0;
  // A new avatar (media/screens KWAvatarChangeFlow): the camera-or-album
  // sheet over `from`, ending in the 175 × 175 picture (no value: nothing
  // chosen); then its upload as the user's avatar.
  virtual rx::Signal<std::shared_ptr<platform::ui::Image>> chooseAvatar(
      platform::ui::ViewController& from) const = 0;
  virtual rx::Signal<rx::Unit> uploadAvatar(std::shared_ptr<platform::ui::Image> image) const = 0;
  // The avatar's address (full size unless `thumbnail`).
  virtual std::optional<platform::URL> urlForAvatarId(const std::string& avatarId, bool thumbnail) const = 0;

  // The game manager's games with a portal.
  virtual std::vector<KWMeGameItem> gamesWithPortal() const = 0;
  // Opens a game that is an app of its own (or its store page when it is not installed).
  virtual void openGame(const KWMeGameItem& game) const = 0;

  // The forum bar's tabs and lists are the port KWMeForumBarSource.
  virtual void navigateToCommentNotif(uint32_t gameID) const = 0;
  // The comment manager's unread comment notifications of a game (after its red dot).
  virtual uint64_t commentUnreadCountForGameID(uint32_t gameID) const = 0;
  // The comment manager's word that those counts changed: a count can come
  // or change while the game's red dot stays as it was.
  virtual rx::Signal<rx::Unit> commentUnreadCountDidUpdate() const = 0;
};

}  // namespace tolvan
