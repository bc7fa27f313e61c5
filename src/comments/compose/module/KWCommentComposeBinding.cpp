/*
 * Passes the composers' requests on to the UI, user and forum managers, which are looked up
 * through the hub on each call. What a caller gets when a manager is absent depends on the return
 * type: signals fail with an error, plain values come back null, empty or false, and the calls
 * without a result do nothing. Signals from the managers are returned for the caller to subscribe
 * to, except for login and sharing, which are subscribed to here.
 */
#include "comments/compose/module/KWCommentComposeBinding.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumManager.h"
#include "forum/KWForumThreadObjectID.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/assets/KWCameraImageSelectOpts.h"
#include "media/screens/KWMediaRoutes.h"
#include "ports/KWContactsRoutes.h"
#include "sharing/KWSharingRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "util/KWErrorUtility.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// Gives callers a signal that fails at once, so their error handlers run instead of waiting for an
// answer that can't come. It is a template because each request has its own value type.
template <class T>
rx::Signal<T> commentComposeBindingUnavailable() {
  return rx::Signal<T>::error(KWErrorUtility::nilResultError());
}

}  // namespace

platform::ui::ViewController* KWCommentComposeBinding::frontMostPresentedViewController() const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  return ui ? ui->frontMostPresentedViewController() : nullptr;
}

rx::Signal<std::vector<uint64_t>> KWCommentComposeBinding::presentContactSelect(
    int64_t limit, std::vector<uint64_t> initialUids, uint32_t mode) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  if (!ui) return commentComposeBindingUnavailable<std::vector<uint64_t>>();
  return ui->navigate(kKWContactSelectRoute,
                      {.limit = limit, .initialUids = std::move(initialUids), .mode = mode});
}

// The result can be shorter than ids, because users without a view model are skipped: three ids
// with one unknown give two entries. Match entries by user id, not by position.
std::vector<KWCommentMentionUser> KWCommentComposeBinding::usersForIDs(
    const std::vector<uint64_t>& ids) const {
  std::vector<KWCommentMentionUser> users;
  auto manager = kwHubManager<KWUserManager>(hub_);
  if (!manager) return users;
  for (const auto& vm : manager->userVMsForUserIDs(ids))
    if (vm) users.push_back({vm->userId, vm->displayName()});
  return users;
}

rx::Signal<std::vector<KWImageOrAsset>> KWCommentComposeBinding::presentImageSelect(
    const KWCameraImageSelectOpts& opts) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  if (!ui) return commentComposeBindingUnavailable<std::vector<KWImageOrAsset>>();
  return ui->navigate(kKWImagePickerRoute, {.opts = opts});
}

rx::Signal<std::shared_ptr<platform::ui::Image>> KWCommentComposeBinding::navigateToImageEditor(
    std::shared_ptr<platform::ui::Image> image) const {
  auto ui = kwHubManager<KWUIManager>(hub_);
  if (!ui) return commentComposeBindingUnavailable<std::shared_ptr<platform::ui::Image>>();
  return ui->navigate(kKWImageEditorRoute, {.image = std::move(image)});
}

void KWCommentComposeBinding::presentLoginViewControllerForGuest() const {
  // The caller gets no signal back, so the subscription is made here and the outcome of the login
  // is not reported.
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->presentLoginViewControllerForGuest());
}

void KWCommentComposeBinding::presentShareViewControllerWithURL(const std::string& url,
                                                                uint32_t gameID) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_))
    kw_subscribeEmpty(ui->navigate(kKWShareLinkRoute, {.url = url, .gameID = gameID}));
}

// False stands both for a thread that is not a favourite and for an absent forum manager;
// favoriteStatus tells the two apart by failing in the second case. The thread id comes first
// here, while threadDetailURL takes the forum id first. Both are plain 64-bit numbers, so the
// compiler won't notice a swap.
bool KWCommentComposeBinding::cachedFavoriteStatus(uint64_t threadID, uint64_t forumID) const {
  auto forum = kwHubManager<KWForumManager>(hub_);
  return forum && forum->cachedFavoriteStatus(threadID, forumID);
}

rx::Signal<std::optional<bool>> KWCommentComposeBinding::favoriteStatus(uint64_t threadID,
                                                                        uint64_t forumID) const {
  auto forum = kwHubManager<KWForumManager>(hub_);
  if (!forum) return commentComposeBindingUnavailable<std::optional<bool>>();
  return forum->favoriteStatus(threadID, forumID);
}

rx::Signal<rx::Unit> KWCommentComposeBinding::updateFavorite(bool add, uint64_t threadID,
                                                             uint64_t forumID) const {
  auto forum = kwHubManager<KWForumManager>(hub_);
  if (!forum) return commentComposeBindingUnavailable<rx::Unit>();
  // The JSON answer is dropped, and the composer learns only that the update succeeded or failed.
  return forum->updateFavorite(add, threadID, forumID).map([](const nlohmann::json&) { return rx::Unit{}; });
}

std::optional<std::string> KWCommentComposeBinding::threadDetailURL(uint64_t forumID,
                                                                    uint64_t threadID) const {
  auto forum = kwHubManager<KWForumManager>(hub_);
  if (!forum) return std::nullopt;
  return forum->threadDetailURLWithThreadObjID(KWForumThreadObjectID(forumID, threadID, false))
      .absoluteString();
}

}  // namespace tolvan
