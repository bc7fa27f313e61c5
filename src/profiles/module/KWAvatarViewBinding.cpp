/*
 * Answers an avatar view's requests from the managers of one hub, looked up again through a weak
 * pointer on each call. Lookups fall back to null or an empty result when the manager is missing,
 * and the methods that open a screen return nothing, so the view never learns how the navigation
 * ended. Observing user changes is the exception: it ties itself to the store present at
 * subscription, then asks the user manager for the changed users at each notification. Users reach
 * the view wrapped as avatar users and keyed by user id.
 */
#include "profiles/module/KWAvatarViewBinding.h"

#include <memory>

#include "chat/KWChatVM.h"
#include "chat/screens/KWUserAvatar.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "media/KWImageManager.h"
#include "media/KWMediaManager.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

// Null view models are left out, so the map can be smaller than the list of ids asked for: for
// users 7 and 8 with a null in the place of 8, it holds only 7. Of two entries with the same id
// the later one stays.
std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> avatarViewBindingAvatarsOf(
    const std::vector<std::shared_ptr<KWUserVM>>& vms) {
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> out;
  for (const auto& vm : vms)
    if (vm) out[vm->userId] = std::make_shared<KWUserAvatar>(vm);
  return out;
}

}  // namespace

std::optional<platform::URL> KWAvatarViewBinding::thumbnailURLForAvatarId(const std::string& avatarId) const {
  auto media = kwHubManager<KWMediaManager>(hub_);
  return media ? media->urlForAvatarId(avatarId, true) : std::nullopt;
}

// Avatars come through the session's image manager (one download per
// address; a restart finds them on disk).
void KWAvatarViewBinding::loadImage(const platform::URL& url,
                                    std::function<void(std::shared_ptr<platform::ui::Image>)> done) const {
  auto images = kwHubManager<KWImageManager>(hub_);
  // The callback runs at once, inside this call, so a caller waiting for a picture still gets its
  // answer.
  if (!images) return done(nullptr);
  images->imageCompletion(url.absoluteString(), std::move(done));
}

void KWAvatarViewBinding::updateBasicInfoForUserIDs(const std::vector<uint64_t>& userIds) const {
  auto users = kwHubManager<KWUserManager>(hub_);
  // An empty list starts no request.
  if (users && !userIds.empty())
    kw_subscribeEmpty(users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, userIds));
}

std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> KWAvatarViewBinding::userVMsForUserIDs(
    const std::vector<uint64_t>& userIds) const {
  auto users = kwHubManager<KWUserManager>(hub_);
  if (!users) return {};
  return avatarViewBindingAvatarsOf(users->userVMsForUserIDs(userIds));
}

// The store of the session in force when the view is made: a view outlives
// no session (its screens go with the root on a change of user).
platform::Subscription KWAvatarViewBinding::observeUserChanges(
    std::function<void(const KWAvatarUserChanges&)> apply) const {
  auto hub = hub_.lock();
  // With no hub or no store the subscription is empty and `apply` never runs. A store that appears
  // later is not picked up, so the caller has to observe again.
  if (!hub || !hub->moxStorage()) return {};
  std::weak_ptr<KWClientStream> weak = hub_;
  // The callback captures the weak pointer, not `hub`: a strong one would let the subscription
  // keep the hub alive.
  return hub->moxStorage()->observer().notifUser().subscribe([weak, apply](const KWIDChangeSet& changes) {
    auto users = kwHubManager<KWUserManager>(weak);
    if (!users) return;
    KWAvatarUserChanges out;
    // Only the ids are taken from the change set; the users come from the user manager. A kind
    // that is absent gives an empty map without a lookup: with 7 inserted and nothing updated,
    // `inserted` holds 7 and `updated` is empty.
    auto vmsOf = [&](KWStoreChangeKind kind) {
      std::vector<uint64_t> ids;
      if (auto it = changes.find(kind); it != changes.end())
        for (const auto& [id, object] : it->second) ids.push_back(id);
      return ids.empty() ? std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>>{}
                         : avatarViewBindingAvatarsOf(users->userVMsForUserIDs(ids));
    };
    out.inserted = vmsOf(KWStoreChangeKind::Inserted);
    out.updated = vmsOf(KWStoreChangeKind::Updated);
    // Runs even when both maps are empty, so `apply` must cope with a change that brings no users.
    apply(out);
  });
}

void KWAvatarViewBinding::navigateToUserProfile(uint64_t userId) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_))
    kw_subscribeEmpty(ui->navigate(kKWUserProfileRoute, {.userID = userId}));
}

// Discussions and clans share one chat route, so the type has to go with the id to say which kind
// of chat is meant.
void KWAvatarViewBinding::openDiscussionChat(const KWAvatarViewDiscussion& discussion) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_))
    kw_subscribeEmpty(ui->navigate(
        kKWChatRoute, {.chatID = discussion.discussionId(), .chatType = KWChatVM::kTypeDiscussion}));
}

void KWAvatarViewBinding::openSystemChat() const {
  if (auto ui = kwHubManager<KWUIManager>(hub_)) kw_subscribeEmpty(ui->navigate(kKWSystemChatRoute));
}

// A clan's avatar opens the clan's own chat, as its row in the chats list does.
void KWAvatarViewBinding::openClanChat(const KWAvatarViewClan& clan) const {
  if (auto ui = kwHubManager<KWUIManager>(hub_))
    kw_subscribeEmpty(ui->navigate(kKWChatRoute, {.chatID = clan.clanId(), .chatType = KWChatVM::kTypeClan}));
}

}  // namespace tolvan
