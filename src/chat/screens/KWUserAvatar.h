#pragma once
// A user view model as the avatar view reads it (the store cannot know the UI
// foundation): its picture's id, its id and the name whose initials stand in
// while there is no picture. It reads the model when the avatar asks, so an
// updated model shows on the next drawing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/screens/KWAvatarView.h"

namespace tolvan {

class KWUserVM;

class KWUserAvatar final : public KWAvatarViewUser {
 public:
  explicit KWUserAvatar(std::shared_ptr<const KWUserVM> user) : user_(std::move(user)) {}
  // The picture's id as text; none for a user without one.
  std::optional<std::string> avatar_avatarId() const override;
  uint64_t avatar_userId() const override;
  std::optional<std::string> avatar_displayName() const override;

 private:
  std::shared_ptr<const KWUserVM> user_;
};

}  // namespace tolvan
