#pragma once
// A remembered account as the avatar view reads it.

#include "net/KWLoginRememberItem.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan {

class KWLoginRememberAvatarUser final : public KWAvatarViewUser {
 public:
  explicit KWLoginRememberAvatarUser(KWLoginRememberItem item) : item_(std::move(item)) {}
  std::optional<std::string> avatar_avatarId() const override {
    if (!item_.avatarId || item_.avatarId->empty()) return std::nullopt;
    return std::string(item_.avatarId->begin(), item_.avatarId->end());
  }
  uint64_t avatar_userId() const override { return item_.userId; }

 private:
  KWLoginRememberItem item_;
};

}  // namespace tolvan
