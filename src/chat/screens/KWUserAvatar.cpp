/*
 * Answers the avatar view from the user view model on each call; a null model gives no picture, id
 * 0 and no name.
 */
#include "chat/screens/KWUserAvatar.h"

#include "store/KWUserVM.h"

namespace tolvan {

std::optional<std::string> KWUserAvatar::avatar_avatarId() const {
  // An empty id counts as no picture.
  if (!user_ || !user_->avatarId || user_->avatarId->empty()) return std::nullopt;
  return std::string(user_->avatarId->begin(), user_->avatarId->end());
}

uint64_t KWUserAvatar::avatar_userId() const {
  return user_ ? user_->userId : 0;
}

std::optional<std::string> KWUserAvatar::avatar_displayName() const {
  return user_ ? std::optional<std::string>(user_->displayName()) : std::nullopt;
}

}  // namespace tolvan
