#include "profiles/module/KWAvatarViewBinding.h"

#include <memory>

#include "chat/KWChatVM.h"
#include "chat/screens/KWUserAvatar.h"
#include "hub/KWClientStream.h"
#include "media/KWImageManager.h"
#include "media/KWMediaManager.h"
#include "ports/KWChatRoutes.h"
#include "ports/KWProfileRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "ui/screens/KWAvatarView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> avatarsOf(
    const std::vector<std::shared_ptr<KWUserVM>>& vms) {
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> out;
  for (const auto& vm : vms)
    if (vm) out[vm->userId] = std::make_shared<KWUserAvatar>(vm);
  return out;
}

}  // namespace

std::shared_ptr<KWAvatarViewServices> makeAvatarViewServices(const std::weak_ptr<KWClientStream>& weak) {
  KWAvatarViewServices s;
  s.thumbnailURLForAvatarId = [weak](const std::string& avatarId) -> std::optional<platform::URL> {
    auto self = weak.lock();
    return self && self->manager<KWMediaManager>()
               ? self->manager<KWMediaManager>()->urlForAvatarId(avatarId, true)
               : std::nullopt;
  };
  // Avatars come through the session's image manager (one download per
  // address; a restart finds them on disk).
  s.loadImage = [weak](const platform::URL& url,
                       std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
    auto self = weak.lock();
    if (!self || !self->manager<KWImageManager>()) return done(nullptr);
    self->manager<KWImageManager>()->imageCompletion(url.absoluteString(), std::move(done));
  };
  s.updateBasicInfoForUserIDs = [weak](const std::vector<uint64_t>& ids) {
    auto self = weak.lock();
    if (self && self->manager<KWUserManager>() && !ids.empty())
      kw_subscribeEmpty(
          self->manager<KWUserManager>()->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, ids));
  };
  s.userVMsForUserIDs = [weak](const std::vector<uint64_t>& ids) {
    auto self = weak.lock();
    if (!self || !self->manager<KWUserManager>())
      return std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>>{};
    return avatarsOf(self->manager<KWUserManager>()->userVMsForUserIDs(ids));
  };
  // The store of the session in force when the view is made: a view outlives
  // no session (its screens go with the root on a change of user).
  s.observeUserChanges =
      [weak](std::function<void(const KWAvatarUserChanges&)> apply) -> platform::Subscription {
    auto self = weak.lock();
    if (!self || !self->moxStorage()) return {};
    return self->moxStorage()->observer().notifUser().subscribe([weak, apply](const KWIDChangeSet& changes) {
      auto hub = weak.lock();
      if (!hub || !hub->manager<KWUserManager>()) return;
      KWAvatarUserChanges out;
      auto vmsOf = [&](KWStoreChangeKind kind) {
        std::vector<uint64_t> ids;
        if (auto it = changes.find(kind); it != changes.end())
          for (const auto& [id, object] : it->second) ids.push_back(id);
        return ids.empty() ? std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>>{}
                           : avatarsOf(hub->manager<KWUserManager>()->userVMsForUserIDs(ids));
      };
      out.inserted = vmsOf(KWStoreChangeKind::Inserted);
      out.updated = vmsOf(KWStoreChangeKind::Updated);
      apply(out);
    });
  };
  s.navigateToUserProfile = [weak](uint64_t userID) {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>())
      kw_subscribeEmpty(self->manager<KWUIManager>()->navigate(kKWUserProfileRoute, {.userID = userID}));
  };
  s.openDiscussionChat = [weak](const KWAvatarViewDiscussion& discussion) {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>())
      kw_subscribeEmpty(self->manager<KWUIManager>()->navigate(
          kKWChatRoute, {.chatID = discussion.discussionId(), .chatType = KWChatVM::kTypeDiscussion}));
  };
  s.openSystemChat = [weak] {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>())
      kw_subscribeEmpty(self->manager<KWUIManager>()->navigate(kKWSystemChatRoute));
  };
  // A clan's avatar opens the clan's own chat, as its row in the chats list does.
  s.openClanChat = [weak](const KWAvatarViewClan& clan) {
    auto self = weak.lock();
    if (self && self->manager<KWUIManager>())
      kw_subscribeEmpty(self->manager<KWUIManager>()->navigate(
          kKWChatRoute, {.chatID = clan.clanId(), .chatType = KWChatVM::kTypeClan}));
  };
  return std::make_shared<KWAvatarViewServices>(std::move(s));
}

}  // namespace tolvan
