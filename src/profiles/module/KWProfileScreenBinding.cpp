#include "profiles/module/KWProfileScreenBinding.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWAvatarChangeFlow.h"
#include "media/screens/KWMediaRoutes.h"
#include "ports/KWAccountRoutes.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWCommentUnread.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWSettingsRoutes.h"
#include "profiles/screens/KWProfileScreenServices.h"
#include "rx/Signal.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using UIManagerPtr = std::shared_ptr<KWUIManager>;

// The UI manager of the hub, while both live.
UIManagerPtr uiOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

}  // namespace

std::shared_ptr<KWProfileScreenServices> makeProfileScreenServices(
    const std::weak_ptr<KWClientStream>& weak) {
  auto services = std::make_shared<KWProfileScreenServices>();
  services->navigateToUserProfile = [weak](uint64_t userID) {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWUserProfileRoute, {.userID = userID}));
  };
  services->navigateToSettings = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWSettingsRoute));
  };
  services->navigateToFBConnect = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWFBConnectRoute));
  };
  services->presentLoginViewControllerForGuest = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
  };
  services->swapThemeWithIconFrame = [weak](const platform::ui::Rect& frame) {
    if (auto ui = uiOf(weak)) ui->swapThemeWithIconFrame(frame);
  };
  // The game profile row: the user's forum profile (forumv2/profile's port).
  services->navigateToForumV2UserProfile = [weak](uint64_t userID) {
    auto hub = weak.lock();
    if (hub && hub->ports().has<KWForumV2ProfileNavigation>())
      kw_subscribeEmpty(hub->ports().get<KWForumV2ProfileNavigation>()->navigateToForumV2UserProfile(userID));
  };
  services->navigateToGameID = [weak](uint32_t gameID) {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigateToGameID(gameID));
  };
  // The Me tab's games: the game manager's games with a portal; an app of
  // its own opens (or its store page).
  services->gamesWithPortal = [weak]() -> std::vector<KWMeGameItem> {
    auto hub = weak.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    std::vector<KWMeGameItem> out;
    if (games)
      for (const auto& game : games->gamesWithPortal())
        if (game) out.push_back(*game);
    return out;
  };
  services->openGame = [weak](const KWMeGameItem& game) {
    auto hub = weak.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    if (games) games->openGameWithGameID(game.gameID);
  };
  services->portalGameID = [weak]() -> std::optional<uint32_t> {
    auto ui = uiOf(weak);
    return ui ? ui->portalGameID() : std::nullopt;
  };
  // A one-to-one chat is known by the peer's user id.
  services->openPrivateChat = [weak](uint64_t userID, std::function<void(bool)> done) {
    auto ui = uiOf(weak);
    if (!ui) return done(false);
    ui->navigate(kKWChatRoute, {.chatID = userID})
        .subscribe([](const rx::Unit&) {}, [done](const platform::Error&) { done(false); },
                   [done] { done(true); })
        .detach();
  };
  services->chooseAvatar = [weak](platform::ui::ViewController& from) {
    auto hub = weak.lock();
    if (!hub) return rx::Signal<std::shared_ptr<platform::ui::Image>>::empty();
    return KWAvatarChangeFlow::chooseAvatar(*hub->ports().get<KWAvatarChangeFlow::Media>(), from);
  };
  services->uploadAvatar = [weak](std::shared_ptr<platform::ui::Image> image) {
    return KWAvatarChangeFlow::uploadAvatar(weak, std::move(image));
  };
  services->navigateToMyQRCode = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWMyQRCodeRoute));
  };
  services->isQRCodeEnabled = [weak] {
    auto hub = weak.lock();
    return hub && hub->manager<KWQRCodeManager>() && hub->manager<KWQRCodeManager>()->isQRCodeEnabled();
  };
  // The forum bar's comment notifications: the comment navigation's
  // notification screen (a guest gets the login), and the unread count of
  // the game after its red dot.
  services->navigateToCommentNotif = [weak](uint32_t gameID) {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWCommentNotifRoute, {.gameID = gameID}));
  };
  services->commentUnreadCountForGameID = [weak](uint32_t gameID) -> uint64_t {
    auto hub = weak.lock();
    auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
    return comments ? comments->unreadCountByRegionAfterRedDotForGameID(gameID) : 0;
  };
  services->commentUnreadCountDidUpdate = [weak]() -> rx::Signal<rx::Unit> {
    auto hub = weak.lock();
    auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
    return comments ? comments->didUpdateNotifUnreadCount() : rx::Signal<rx::Unit>::never();
  };
  // Left unset until their subsystems exist, which the Me tab takes as "none":
  // the games with a portal and opening a game app (the game managers), the
  // comment notifications and their counts (the comments), the lucky draw
  // configuration (the lucky draw).
  return services;
}

}  // namespace tolvan
