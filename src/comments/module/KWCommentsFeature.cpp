#include "comments/module/KWCommentsFeature.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/module/KWCommentsPIPPaneMaker.h"
#include "comments/screens/KWCommentReplyViewController.h"
#include "comments/screens/KWCommentScreenServices.h"
#include "comments/screens/KWCommentsEntryBarSheet.h"
#include "comments/screens/KWCommentsViewController.h"
#include "games/ports/KWGamePortalConfigs.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWPorts.h"
#include "media/KWFileClientManager.h"
#include "media/KWMediaManager.h"
#include "media/assets/KWAssetsManagerV2.h"
#include "media/screens/KWMediaRoutes.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWForumThreadComments.h"
#include "ports/KWForumV2ProfileRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// A picture goes to the file server through the session's file client
// (source 6, file type 1); its full-size download address is what the
// comment carries. A picture of the photo library is loaded at full
// resolution from the library first, as the forum's pictures are.
rx::Signal<std::string> uploadToFileServer(const std::weak_ptr<KWClientStream>& weak,
                                           const KWImageOrAsset& item) {
  return rx::Signal<std::string>::defer([weak, item]() -> rx::Signal<std::string> {
    auto hub = weak.lock();
    if (!hub || !hub->manager<KWFileClientManager>())
      return rx::Signal<std::string>::error(KWErrorUtility::nilParamError());
    return hub->manager<KWFileClientManager>()
        ->uploadImages({item}, KWAssetsManagerV2::assetImageLoader())
        .flattenMap([](const std::vector<std::string>& urls) {
          return urls.size() == 1 ? rx::Signal<std::string>::just(urls.front())
                                  : rx::Signal<std::string>::error(KWErrorUtility::nilResultError());
        });
  });
}

KWCommentManagerHooks commentManagerHooks(const std::weak_ptr<KWClientStream>& weak) {
  KWCommentManagerHooks hooks;
  hooks.gameRedDotID = [](uint32_t gameID) { return KWRedDotManager::gameRedDotIDForGameID(gameID); };
  hooks.addRedDots = [weak](const std::vector<std::pair<std::string, platform::WallTime>>& dots) {
    auto hub = weak.lock();
    auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr;
    if (!redDots) return;
    std::vector<KWRedDotItem> items;
    for (const auto& [id, created] : dots) items.emplace_back(id, created);
    redDots->addRedDots(items);
  };
  hooks.clearRedDot = [weak](const std::string& id) {
    auto hub = weak.lock();
    if (auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr) redDots->clearRedDotWithId(id, true);
  };
  hooks.shouldShowRedDot = [weak](const std::string& id) {
    auto hub = weak.lock();
    auto redDots = hub ? hub->manager<KWRedDotManager>() : nullptr;
    return redDots && redDots->shouldShowRedDotWithId(id);
  };
  hooks.uploadImage = [weak](const KWImageOrAsset& item) { return uploadToFileServer(weak, item); };
  hooks.currentUserDisplayName = [weak] {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    return user ? user->displayName() : std::string();
  };
  // The local copy's avatar: the media manager's address of the user's
  // avatar id (a web address, an uploaded file or a legacy picture).
  hooks.currentUserAvatarURL = [weak]() -> std::optional<std::string> {
    auto hub = weak.lock();
    auto user = hub ? hub->currentUserVM() : nullptr;
    const auto& id = user ? user->avatar_avatarId() : std::nullopt;
    if (!id || !hub->manager<KWMediaManager>()) return std::nullopt;
    auto url = hub->manager<KWMediaManager>()->urlForAvatarId(std::string(id->begin(), id->end()), true);
    return url ? std::optional<std::string>(url->absoluteString()) : std::nullopt;
  };
  hooks.portalGameID = [weak]() -> std::optional<uint32_t> {
    auto hub = weak.lock();
    auto ui = hub ? hub->manager<KWUIManager>() : nullptr;
    return ui ? ui->portalGameID() : std::nullopt;
  };
  hooks.useTestServers = [] { return imServerUseTest(); };
  return hooks;
}

// The comment screens' ways out through the routes of the hub's UI manager,
// on a hub held weakly: nothing opens once it is gone.
class KWCommentsFeatureScreenServices : public KWCommentScreenServices {
 public:
  explicit KWCommentsFeatureScreenServices(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const override {
    auto manager = ui();
    return manager ? manager->presentLoginViewControllerForGuest() : rx::Signal<rx::Unit>::empty();
  }
  void openWebPage(const std::string& url) const override {
    if (auto manager = ui(); manager && kwCommentLinkIsOpenable(url))
      kw_subscribeEmpty(manager->navigate(kKWWebLinkRoute, {.url = url}));
  }
  void presentImageFullScreen(const std::string& url) const override {
    if (auto manager = ui(); manager && kwCommentLinkIsOpenable(url))
      kw_subscribeEmpty(manager->navigate(kKWImageFullScreenRoute, {.url = url}));
  }
  void openUserProfile(uint64_t userID) const override {
    auto manager = ui();
    if (!manager || userID == 0) return;
    if (manager->routes().offers(kKWForumV2UserProfileRoute.path))
      kw_subscribeEmpty(manager->navigate(kKWForumV2UserProfileRoute, {.userID = userID}));
    else
      kw_subscribeEmpty(manager->navigate(kKWUserProfileRoute, {.userID = userID}));
  }
  platform::ui::ViewController* frontMostPresentedViewController() const override {
    auto manager = ui();
    return manager ? manager->frontMostPresentedViewController() : nullptr;
  }

 private:
  std::shared_ptr<KWUIManager> ui() const { return kwHubManager<KWUIManager>(hub_); }

  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWCommentsFeature::install(const KWFeatureContext& context) {
  std::weak_ptr<KWClientStream> weak = context.hub;
  context.ports.provide<KWCommentScreenServices>(std::make_shared<KWCommentsFeatureScreenServices>(weak));
  // The forum-video window's comments under its player.
  context.ports.provide<KWTVForumCommentsPaneMaker>(std::make_shared<KWCommentsPIPPaneMaker>(weak));
  // The composers' entry bar opens its comments in this feature's sheet.
  if (context.ports.has<KWCommentComposeServices>()) {
    auto compose = context.ports.get<KWCommentComposeServices>();
    if (!compose->makeCommentsSheet) {
      std::weak_ptr<KWCommentComposeServices> weakCompose = compose;
      compose->makeCommentsSheet =
          [weak, weakCompose](
              const std::string& objectID,
              const std::shared_ptr<KWCommentEntryBar>& bar) -> std::shared_ptr<KWCommentEntryBarSheet> {
        auto hub = weak.lock();
        auto services = weakCompose.lock();
        auto* under = services && services->frontMostPresentedNonNavigationViewController
                          ? services->frontMostPresentedNonNavigationViewController()
                          : nullptr;
        if (!hub) return nullptr;
        return KWCommentsEntryBarSheet::make(objectID, bar, under ? under->shared_from_this() : nullptr,
                                             hub->screenContext());
      };
    }
  }
  // Both lists are a signed-in user's: a guest is offered the login.
  context.routes.addScreen(
      kKWCommentListRoute,
      [weak](const KWCommentListParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub || params.threadID.empty()) return nullptr;
        return KWCommentsViewController::initWithThreadID(params.threadID, params.forumID,
                                                          hub->screenContext());
      },
      {.access = KWRoutes::Access::User});
  context.routes.addScreen(
      kKWCommentReplyListRoute,
      [weak](const KWCommentRepliesParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        if (!hub || params.threadID.empty()) return nullptr;
        return KWCommentReplyViewController::initWithRootCommentID(params.commentID, params.threadID,
                                                                   std::nullopt, hub->screenContext());
      },
      {.access = KWRoutes::Access::User});
}

void KWCommentsFeature::addManagers(KWManagerRegistry& managers) {
  // Whether a game's portal has a forum tab: the script UI host's configurations.
  managers.session<KWCommentManager>("KWCommentManager")
      .uses<KWGamePortalConfigs>()
      .provides<KWCommentUnread, KWForumThreadComments>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        return KWManager::make<KWCommentManager>(hub, commentManagerHooks(platform::weakSelf(&hub)),
                                                 deps.port<KWGamePortalConfigs>());
      });
}

}  // namespace tolvan
