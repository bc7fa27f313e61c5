/*
 * Joins the comment screens and the comment manager to the rest of the app. Install publishes
 * three ports (the screens' ways out, the pane under the forum video, the entry bar's sheet) and
 * two routes, while addManagers describes how the session's comment manager is built. The objects
 * made here share nothing but a weak hub, which they lock at the moment of use. A screen or sheet
 * is therefore refused with null once the hub is gone, and outgoing navigation is dropped.
 */
#include "comments/module/KWCommentsFeature.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/module/KWCommentManagerBinding.h"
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
#include "media/screens/KWMediaRoutes.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWForumThreadComments.h"
#include "ports/KWForumV2ProfileRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// The comment screens' ways out through the routes of the hub's UI manager,
// on a hub held weakly: nothing opens once it is gone.
class KWCommentsFeatureScreenServices : public KWCommentScreenServices {
 public:
  explicit KWCommentsFeatureScreenServices(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  // Without a UI manager the signal completes with no value and no error, so work that waits for a
  // value from the login does not run.
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() const override {
    auto manager = ui();
    return manager ? manager->presentLoginViewControllerForGuest() : rx::Signal<rx::Unit>::empty();
  }
  void openWebPage(const std::string& url) const override {
    // The link must pass kwCommentLinkIsOpenable before it reaches the route, since the address
    // comes in from the caller as a plain string; presentImageFullScreen applies the same test.
    if (auto manager = ui(); manager && kwCommentLinkIsOpenable(url))
      kw_subscribeEmpty(manager->navigate(kKWWebLinkRoute, {.url = url}));
  }
  void presentImageFullScreen(const std::string& url) const override {
    if (auto manager = ui(); manager && kwCommentLinkIsOpenable(url))
      kw_subscribeEmpty(manager->navigate(kKWImageFullScreenRoute, {.url = url}));
  }
  // User id 0 opens nothing. For another id, say 42, the forum V2 profile is chosen if the routes
  // offer it at this moment, and the general profile otherwise; asking first matters because the
  // result of navigate is not looked at.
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

// The entry bar's comments sheet over the screen under the front-most sheet
// of the hub's UI manager, on a hub held weakly: none once it is gone.
class KWCommentsFeatureSheetMaker : public KWCommentEntryBarSheetMaker {
 public:
  explicit KWCommentsFeatureSheetMaker(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  std::shared_ptr<KWCommentEntryBarSheet> makeCommentsSheet(
      const std::string& objectID, const std::shared_ptr<KWCommentEntryBar>& bar) const override {
    auto hub = hub_.lock();
    if (!hub) return nullptr;
    auto ui = hub->manager<KWUIManager>();
    // The sheet is told which screen lies under it. With no UI manager or no such screen it gets
    // null and is still made; just a missing hub prevents the sheet.
    auto* under = ui ? ui->frontMostPresentedNonNavigationViewController() : nullptr;
    // shared_from_this turns the raw pointer into an owning one, which requires that the
    // controller is already held by a shared_ptr.
    return KWCommentsEntryBarSheet::make(objectID, bar, under ? under->shared_from_this() : nullptr,
                                         hub->screenContext());
  }

 private:
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace

void KWCommentsFeature::install(const KWFeatureContext& context) {
  // The closures and services below outlive this call, so they take a weak copy and not the
  // context or a strong hub.
  std::weak_ptr<KWClientStream> weak = context.hub;
  context.ports.provide<KWCommentScreenServices>(std::make_shared<KWCommentsFeatureScreenServices>(weak));
  // The forum-video window's comments under its player.
  context.ports.provide<KWTVForumCommentsPaneMaker>(std::make_shared<KWCommentsPIPPaneMaker>(weak));
  // The composers' entry bar opens its comments in this feature's sheet.
  context.ports.provide<KWCommentEntryBarSheetMaker>(std::make_shared<KWCommentsFeatureSheetMaker>(weak));
  // Both lists are a signed-in user's: a guest is offered the login.
  context.routes.addScreen(
      kKWCommentListRoute,
      [weak](const KWCommentListParams& params) -> std::shared_ptr<platform::ui::ViewController> {
        auto hub = weak.lock();
        // A comment list cannot be asked for without its thread, so an empty thread id is refused
        // here before the screen exists.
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
        // The root comment is known by its id alone at this point; the third argument is passed as
        // empty because the route's parameters used here hold nothing for it.
        return KWCommentReplyViewController::initWithRootCommentID(params.commentID, params.threadID,
                                                                   std::nullopt, hub->screenContext());
      },
      {.access = KWRoutes::Access::User});
}

// One KWCommentManager serves both ports named in provides. Naming KWGamePortalConfigs in uses
// goes with the deps.port call in the maker, so the two must be changed together.
void KWCommentsFeature::addManagers(KWManagerRegistry& managers) {
  // Whether a game's portal has a forum tab: the script UI host's configurations.
  managers.session<KWCommentManager>("KWCommentManager")
      .uses<KWGamePortalConfigs>()
      .provides<KWCommentUnread, KWForumThreadComments>()
      .make([](const KWManagerDeps& deps) {
        KWClientStream& hub = deps.hub();
        // The manager gets the hub by reference, but its binding gets a weak pointer: a manager
        // that belongs to the hub's session must not keep that hub alive through its own services.
        return KWManager::make<KWCommentManager>(
            hub, std::make_shared<KWCommentManagerBinding>(platform::weakSelf(&hub)),
            deps.port<KWGamePortalConfigs>());
      });
}

}  // namespace tolvan
