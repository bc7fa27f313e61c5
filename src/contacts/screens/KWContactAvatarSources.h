#pragma once
// The contacts' view models as the avatar view reads them (the store and the
// clans cannot know the UI foundation): a user, a discussion, a clan. Each
// reads its view model at the moment the avatar asks, so an updated model
// shows on the next drawing.

#include <memory>

#include "ui/screens/KWAvatarView.h"

namespace tolvan {

class KWClanVM;
class KWDiscussionVM;
class KWUserVM;

class KWContactAvatarUser final : public KWAvatarViewUser {
 public:
  explicit KWContactAvatarUser(std::shared_ptr<const KWUserVM> user) : user_(std::move(user)) {}
  std::optional<std::string> avatar_avatarId() const override;
  uint64_t avatar_userId() const override;
  std::optional<std::string> avatar_displayName() const override;

 private:
  std::shared_ptr<const KWUserVM> user_;
};

class KWContactAvatarDiscussion final : public KWAvatarViewDiscussion {
 public:
  explicit KWContactAvatarDiscussion(std::shared_ptr<const KWDiscussionVM> discussion)
      : discussion_(std::move(discussion)) {}
  uint64_t discussionId() const override;
  uint64_t ownerID() const override;
  std::vector<uint64_t> memberIDArr() const override;

 private:
  std::shared_ptr<const KWDiscussionVM> discussion_;
};

class KWContactAvatarClan final : public KWAvatarViewClan {
 public:
  explicit KWContactAvatarClan(std::shared_ptr<const KWClanVM> clan) : clan_(std::move(clan)) {}
  uint64_t clanId() const override;
  std::optional<uint64_t> ownerMemberID() const override;
  std::vector<uint64_t> memberIDs() const override;

 private:
  std::shared_ptr<const KWClanVM> clan_;
};

}  // namespace tolvan
