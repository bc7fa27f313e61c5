#include "comments/compose/module/KWCommentComposeFeature.h"

#include <nlohmann/json.hpp>

#include "comments/compose/KWCommentComposeServices.h"
#include "forum/KWForumManager.h"
#include "forum/KWForumThreadObjectID.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

std::shared_ptr<KWUIManager> uiOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->managerUI() : nullptr;
}
std::shared_ptr<KWForumManager> forumOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->managerForum() : nullptr;
}

template <class T>
rx::Signal<T> unavailable() {
  return rx::Signal<T>::error(KWErrorUtility::nilResultError());
}

}  // namespace

void KWCommentComposeFeature::install(const KWFeatureContext& context) {
  auto weak = context.hub;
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
    const auto& stack = ui ? ui->uiStack() : nullptr;
    if (!stack) return unavailable<std::vector<uint64_t>>();
    return stack->presentContactSelectWithLimit(limit, std::move(initial), mode);
  };
  s->usersForIDs = [weak](const std::vector<uint64_t>& ids) {
    std::vector<KWCommentMentionUser> users;
    auto hub = weak.lock();
    auto manager = hub ? hub->managerUser() : nullptr;
    if (!manager) return users;
    for (const auto& vm : manager->userVMsForUserIDs(ids))
      if (vm) users.push_back({vm->userId, vm->displayName()});
    return users;
  };
  s->presentImageSelect = [weak](const KWCameraImageSelectOpts& opts) {
    auto ui = uiOf(weak);
    if (!ui) return unavailable<std::vector<KWImageOrAsset>>();
    return ui->presentImageSelectAndSelectImagesWithOpts(opts);
  };
  s->navigateToImageEditor = [weak](std::shared_ptr<platform::ui::Image> image) {
    auto ui = uiOf(weak);
    if (!ui) return unavailable<std::shared_ptr<platform::ui::Image>>();
    return ui->navigateToImageEditorWithImage(std::move(image));
  };
  s->presentLoginViewControllerForGuest = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
  };
  s->presentShareViewControllerWithURL = [weak](const std::string& url, uint32_t gameID) {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->presentShareViewControllerWithURL(url, gameID));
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
}

}  // namespace tolvan
