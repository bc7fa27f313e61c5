/*
 * Connects the profile screens to the rest of the app through one weakly held hub. Screens are
 * opened through the UI manager, while pictures, games and the QR code setting come from their own
 * managers, and the forum profile and comment counts from ports that a hub may lack. When a
 * manager or an optional port is absent, an action does nothing and a query gives a neutral answer
 * such as false, zero or an empty list. Most actions report nothing back; openPrivateChat is the
 * one that tells its caller how it ended.
 */
#include "profiles/module/KWProfileScreenBinding.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWPorts.h"
#include "media/KWMediaManager.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWAvatarChangeFlow.h"
#include "media/screens/KWMediaRoutes.h"
#include "ports/KWAccountRoutes.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWCommentUnread.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWSettingsRoutes.h"
#include "rx/Signal.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

void KWProfileScreenBinding::navigateToUserProfile(uint64_t userID) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_))
    kw_subscribeEmpty(ui->navigate(kKWUserProfileRoute, {.userID = userID}));
}

void KWProfileScreenBinding::navigateToSettings() const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->navigate(kKWSettingsRoute));
}

void KWProfileScreenBinding::navigateToFBConnect() const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->navigate(kKWFBConnectRoute));
}

void KWProfileScreenBinding::presentLoginViewControllerForGuest() const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
}

void KWProfileScreenBinding::swapThemeWithIconFrame(const platform::ui::Rect& iconFrame) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) ui->swapThemeWithIconFrame(iconFrame);
}

// The game profile row: the user's forum profile (forumv2/profile's port).
void KWProfileScreenBinding::navigateToForumV2UserProfile(uint64_t userID) const {
  auto hub = hub_.lock();
  // The port is looked up with find, so a hub without the forum profiles leaves the row's tap
  // without effect. The local `hub` keeps the hub alive until the call returns.
  if (auto profiles = hub ? hub->ports().find<KWForumV2ProfileNavigation>() : nullptr)
    kw_subscribeEmpty(profiles->navigateToForumV2UserProfile(userID));
}

void KWProfileScreenBinding::navigateToGameID(uint32_t gameID) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->navigateToGameID(gameID));
}

std::optional<uint32_t> KWProfileScreenBinding::portalGameID() const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  // An empty answer can mean that there is no UI manager or that the manager itself names no
  // portal game; the caller cannot tell them apart.
  return ui ? ui->portalGameID() : std::nullopt;
}

// A one-to-one chat is known by the peer's user id.
void KWProfileScreenBinding::openPrivateChat(uint64_t userID, std::function<void(bool opened)> done) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  // Reported at once, within the call, so `done` may run before openPrivateChat returns.
  if (!ui) return done(false);
  // No chat type is given, so the route's default applies, unlike the discussion and clan chats,
  // which name theirs. The values of the signal are ignored: its error calls done(false) and its
  // completion done(true), and as a signal ends in only one of these ways, `done` runs at most
  // once. The subscription is detached because nobody here keeps it while the chat opens.
  ui->navigate(kKWChatRoute, {.chatID = userID})
      .subscribe([](const rx::Unit&) {}, [done](const platform::Error&) { done(false); },
                 [done] { done(true); })
      .detach();
}

void KWProfileScreenBinding::navigateToMyQRCode() const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->navigate(kKWMyQRCodeRoute));
}

bool KWProfileScreenBinding::isQRCodeEnabled() const {
  auto qr = kwHubManager<KWQRCodeManager>(hub_);
  // A missing manager reads the same as a disabled code.
  return qr && qr->isQRCodeEnabled();
}

rx::Signal<std::shared_ptr<platform::ui::Image>> KWProfileScreenBinding::chooseAvatar(
    platform::ui::ViewController& from) const {
  auto hub = hub_.lock();
  // Once the hub has gone the signal completes without an image, so a caller must not count on
  // receiving one.
  if (!hub) return rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
  return KWAvatarChangeFlow::chooseAvatar(*hub->ports().get<KWAvatarChangeFlow::Media>(), from);
}

rx::Signal<rx::Unit> KWProfileScreenBinding::uploadAvatar(std::shared_ptr<platform::ui::Image> image) const {
  // The weak pointer is passed on as it is, without a check here; the image is moved, so this
  // method keeps no share in it.
  return KWAvatarChangeFlow::uploadAvatar(hub_, std::move(image));
}

// The media manager's address of the avatar id, for the region and
// environment of the moment.
std::optional<platform::URL> KWProfileScreenBinding::urlForAvatarId(const std::string& avatarId,
                                                                    bool thumbnail) const {
  auto media = kwHubManager<KWMediaManager>(hub_);
  return media ? media->urlForAvatarId(avatarId, thumbnail) : std::nullopt;
}

// The Me tab's games: the game manager's games with a portal.
std::vector<KWMeGameItem> KWProfileScreenBinding::gamesWithPortal() const {
  // The games are copied by value, so the list stays usable whatever the manager does later. Null
  // entries are dropped and the order is kept: game A, null, game B gives A, B.
  std::vector<KWMeGameItem> out;
  if (auto games = kwHubManager<KWGameManager>(hub_))
    for (const auto& game : games->gamesWithPortal())
      if (game) out.push_back(*game);
  return out;
}

// An app of its own opens (or its store page).
void KWProfileScreenBinding::openGame(const KWMeGameItem& game) const {
  // Only the id of the item is used, so a copy from an earlier gamesWithPortal call is enough to
  // open the game.
  if (auto games = kwHubManager<KWGameManager>(hub_)) games->openGameWithGameID(game.gameID);
}

// The forum bar's comment notifications: the comment navigation's
// notification screen (a guest gets the login), and the unread count of the
// game after its red dot.
void KWProfileScreenBinding::navigateToCommentNotif(uint32_t gameID) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_))
    kw_subscribeEmpty(ui->navigate(kKWCommentNotifRoute, {.gameID = gameID}));
}

uint64_t KWProfileScreenBinding::commentUnreadCountForGameID(uint32_t gameID) const {
  auto hub = hub_.lock();
  auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
  // Zero stands both for no unread comments and for a hub without the comments port.
  return comments ? comments->unreadCountByRegionAfterRedDotForGameID(gameID) : 0;
}

rx::Signal<rx::Unit> KWProfileScreenBinding::commentUnreadCountDidUpdate() const {
  auto hub = hub_.lock();
  auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
  // never() stays open and silent, whereas empty() would complete at once and could end a chain
  // the caller builds on this signal. The port is looked up once, at this call, so a subscriber to
  // never() hears nothing even if the port is provided later.
  return comments ? comments->didUpdateNotifUnreadCount() : rx::Signal<rx::Unit>::never();
}

}  // namespace tolvan
