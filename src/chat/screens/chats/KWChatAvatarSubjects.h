#pragma once
// Discussions and clans as the avatar view reads them (the store and the
// clans cannot know the UI foundation), and the latest message of any chat
// of the list: a clan chat carries its own, a stored chat asks the engine.

#include <memory>
#include <optional>
#include <vector>

#include "ui/screens/KWAvatarView.h"

namespace tolvan {

class KWScreenContext;
class KWChatVM;
class KWClanVM;
class KWDiscussionVM;
class KWMessageVM;

class KWChatAvatarDiscussion final : public KWAvatarViewDiscussion {
 public:
  explicit KWChatAvatarDiscussion(std::shared_ptr<const KWDiscussionVM> vm) : vm_(std::move(vm)) {}
  uint64_t discussionId() const override;
  uint64_t ownerID() const override;
  std::vector<uint64_t> memberIDArr() const override;

 private:
  std::shared_ptr<const KWDiscussionVM> vm_;
};

class KWChatAvatarClan final : public KWAvatarViewClan {
 public:
  explicit KWChatAvatarClan(std::shared_ptr<const KWClanVM> vm) : vm_(std::move(vm)) {}
  uint64_t clanId() const override;
  std::optional<uint64_t> ownerMemberID() const override;
  std::vector<uint64_t> memberIDs() const override;

 private:
  std::shared_ptr<const KWClanVM> vm_;
};

// The chat's latest message view model, null when it has none.
std::shared_ptr<KWMessageVM> kwLatestMessageOfChat(const KWScreenContext& context, KWChatVM& chat);

}  // namespace tolvan
