#include "comments/compose/module/KWCommentComposeFeature.h"

#include <nlohmann/json.hpp>

#include "comments/KWCommentManager.h"
#include "comments/compose/KWCommentComposeServices.h"
#include "comments/compose/KWCommentCreateViewController.h"
#include "comments/compose/KWCommentErrorAlert.h"
#include "comments/compose/KWRCTWebViewEntryBar.h"
#include "forum/KWForumManager.h"
#include "forum/KWForumThreadObjectID.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/screens/KWMediaRoutes.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "sharing/KWSharingRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/views/ViewHud.h"
#include "util/JSONNumbers.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

std::shared_ptr<KWUIManager> uiOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}
std::shared_ptr<KWForumManager> forumOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWForumManager>() : nullptr;
}

template <class T>
rx::Signal<T> unavailable() {
  return rx::Signal<T>::error(KWErrorUtility::nilResultError());
}

// The reply composer of a comment: 300 characters, the answered user's name
// as the tag, the draft (object, comment, 0); Send creates the reply by the
// comment's id and closes the screen, a failure keeps it open with the error.
std::shared_ptr<platform::ui::ViewController> makeReplyComposer(const std::weak_ptr<KWClientStream>& weak,
                                                                const KWCommentReplyParams& params) {
  auto hub = weak.lock();
  if (!hub || params.threadID.empty()) return nullptr;
  const std::string objectID = params.threadID;
  auto opts = std::make_shared<KWCommentCreateOpts>();
  opts->maxWordLimit = 300;
  if (!params.username.empty()) opts->replyTag = params.username;
  opts->draftID = KWCommentDraftID(objectID, params.commentID, 0);
  auto screenSlot = std::make_shared<std::weak_ptr<KWCommentCreateViewController>>();
  const auto draftID = opts->draftID;
  const uint64_t id = params.commentID;
  opts->sendBlock = [weak, screenSlot, objectID, id, draftID](const std::shared_ptr<platform::ui::View>& view,
                                                              const KWCommentCreateParams& sent) {
    auto hub = weak.lock();
    auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
    if (!manager) return;
    if (view) hudShowLoadingInView(*view);
    KWCommentCreateParams params = sent;
    params.objectID = objectID;
    std::weak_ptr<platform::ui::View> weakView = view;
    auto services =
        hub->ports().has<KWCommentComposeServices>() ? hub->ports().get<KWCommentComposeServices>() : nullptr;
    manager->requestCreateCommentReplyWithParamsCommentID(params, id)
        .subscribe(
            [weakView, screenSlot, weak, draftID](const rx::Unit&) {
              if (auto v = weakView.lock()) hudHideInView(*v);
              if (auto screen = screenSlot->lock())
                if (auto* nav = screen->navigationController()) nav->popViewController(true);
              if (auto h = weak.lock())
                if (auto m = h->manager<KWCommentManager>()) m->clearDraftForID(draftID);
            },
            [weakView, services](const platform::Error& error) {
              if (auto v = weakView.lock()) hudHideInView(*v);
              kwCommentPresentErrorAlert(services.get(), error);
            })
        .detach();
  };
  auto screen = KWViewController::make<KWCommentCreateViewController>(hub->screenContext(), opts);
  *screenSlot = screen;
  return screen;
}

}  // namespace

void KWCommentComposeFeature::install(const KWFeatureContext& context) {
  auto weak = context.hub;
  // The comments bar of the script's web view is the comment entry bar.
  context.ports.provide<KWRCTWebViewCommentsBarMaker>(std::make_shared<KWRCTWebViewEntryBarMaker>(weak));
  auto s = std::make_shared<KWCommentComposeServices>();
  s->frontMostPresentedViewController = [weak]() -> platform::ui::ViewController* {
    auto ui = uiOf(weak);
    return ui ? ui->frontMostPresentedViewController() : nullptr;
  };
  s->frontMostPresentedNonNavigationViewController = [weak]() -> platform::ui::ViewController* {
    auto ui = uiOf(weak);
    return ui ? ui->frontMostPresentedNonNavigationViewController() : nullptr;
  };
  s->presentContactSelect = [weak](int64_t limit, std::vector<uint64_t> initial, uint32_t mode) {
    auto ui = uiOf(weak);
    if (!ui) return unavailable<std::vector<uint64_t>>();
    return ui->navigate(kKWContactSelectRoute,
                        {.limit = limit, .initialUids = std::move(initial), .mode = mode});
  };
  s->usersForIDs = [weak](const std::vector<uint64_t>& ids) {
    std::vector<KWCommentMentionUser> users;
    auto hub = weak.lock();
    auto manager = hub ? hub->manager<KWUserManager>() : nullptr;
    if (!manager) return users;
    for (const auto& vm : manager->userVMsForUserIDs(ids))
      if (vm) users.push_back({vm->userId, vm->displayName()});
    return users;
  };
  s->presentImageSelect = [weak](const KWCameraImageSelectOpts& opts) {
    auto ui = uiOf(weak);
    if (!ui) return unavailable<std::vector<KWImageOrAsset>>();
    return ui->navigate(kKWImagePickerRoute, {.opts = opts});
  };
  s->navigateToImageEditor = [weak](std::shared_ptr<platform::ui::Image> image) {
    auto ui = uiOf(weak);
    if (!ui) return unavailable<std::shared_ptr<platform::ui::Image>>();
    return ui->navigate(kKWImageEditorRoute, {.image = std::move(image)});
  };
  s->presentLoginViewControllerForGuest = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
  };
  s->presentShareViewControllerWithURL = [weak](const std::string& url, uint32_t gameID) {
    if (auto ui = uiOf(weak))
      kw_subscribeEmpty(ui->navigate(kKWShareLinkRoute, {.url = url, .gameID = gameID}));
  };
  s->cachedFavoriteStatus = [weak](uint64_t thread, uint64_t forum) {
    auto f = forumOf(weak);
    return f && f->cachedFavoriteStatus(thread, forum);
  };
  s->favoriteStatus = [weak](uint64_t thread, uint64_t forum) {
    auto f = forumOf(weak);
    if (!f) return unavailable<std::optional<bool>>();
    return f->favoriteStatus(thread, forum);
  };
  s->updateFavorite = [weak](bool add, uint64_t thread, uint64_t forum) {
    auto f = forumOf(weak);
    if (!f) return unavailable<rx::Unit>();
    return f->updateFavorite(add, thread, forum).map([](const nlohmann::json&) { return rx::Unit{}; });
  };
  s->threadDetailURL = [weak](uint64_t forum, uint64_t thread) -> std::optional<std::string> {
    auto f = forumOf(weak);
    if (!f) return std::nullopt;
    return f->threadDetailURLWithThreadObjID(KWForumThreadObjectID(forum, thread, false)).absoluteString();
  };
  context.ports.provide<KWCommentComposeServices>(std::move(s));
  // {"threadID", "commentID", "username"}: a signed-in user's reply; anyone
  // else's navigation fails with the wrong-session error, no login shown.
  context.routes.addScreen(
      kKWCommentReplyComposerRoute,
      [weak](const KWCommentReplyParams& params) { return makeReplyComposer(weak, params); },
      {.access = KWRoutes::Access::UserOrWrongSession});
}

}  // namespace tolvan
