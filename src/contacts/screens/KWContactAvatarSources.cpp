/*
 * Answers the avatar view's questions by forwarding each one to the view model held by the
 * adapter. An adapter may hold a null model: IDs then read as 0, optional values as absent and
 * member lists as empty.
 */
#include "contacts/screens/KWContactAvatarSources.h"

#include "store/KWClanVM.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserVM.h"

namespace tolvan {

// A missing avatar ID and an empty one give the same answer, no value, so the caller has one case
// to handle. Otherwise the stored elements are copied one for one into the string.
std::optional<std::string> KWContactAvatarUser::avatar_avatarId() const {
  if (!user_ || !user_->avatarId || user_->avatarId->empty()) return std::nullopt;
  return std::string(user_->avatarId->begin(), user_->avatarId->end());
}

uint64_t KWContactAvatarUser::avatar_userId() const {
  return user_ ? user_->userId : 0;
}

std::optional<std::string> KWContactAvatarUser::avatar_displayName() const {
  return user_ ? std::optional<std::string>(user_->displayName()) : std::nullopt;
}

uint64_t KWContactAvatarDiscussion::discussionId() const {
  return discussion_ ? discussion_->discussionID() : 0;
}

uint64_t KWContactAvatarDiscussion::ownerID() const {
  return discussion_ ? discussion_->ownerID() : 0;
}

std::vector<uint64_t> KWContactAvatarDiscussion::memberIDArr() const {
  return discussion_ ? discussion_->memberIDArr() : std::vector<uint64_t>{};
}

uint64_t KWContactAvatarClan::clanId() const {
  return clan_ ? clan_->clanID() : 0;
}

// A clan without an owner is reported like a missing clan, by no value rather than by 0.
std::optional<uint64_t> KWContactAvatarClan::ownerMemberID() const {
  if (!clan_ || !clan_->owner()) return std::nullopt;
  return clan_->owner()->memberID();
}

std::vector<uint64_t> KWContactAvatarClan::memberIDs() const {
  return clan_ ? clan_->memberIDArr() : std::vector<uint64_t>{};
}

}  // namespace tolvan
