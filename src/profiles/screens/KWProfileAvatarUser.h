#pragma once
// A user view model as the avatar view reads it (the store cannot know the
// UI foundation).

#include <memory>

#include "store/KWUserVM.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan {

class KWProfileAvatarUser final : public KWAvatarViewUser {
 public:
  explicit KWProfileAvatarUser(std::shared_ptr<const KWUserVM> vm) : vm_(std::move(vm)) {}
  std::optional<std::string> avatar_avatarId() const override {
    if (!vm_ || !vm_->avatarId || vm_->avatarId->empty()) return std::nullopt;
    return std::string(vm_->avatarId->begin(), vm_->avatarId->end());
  }
  uint64_t avatar_userId() const override { return vm_ ? vm_->userId : 0; }
  std::optional<std::string> avatar_displayName() const override {
    return vm_ ? std::optional<std::string>(vm_->displayName()) : std::nullopt;
  }

 private:
  std::shared_ptr<const KWUserVM> vm_;
};

}  // namespace tolvan
