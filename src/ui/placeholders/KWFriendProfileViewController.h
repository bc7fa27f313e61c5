#pragma once
// Stand-in of the profiles' screen of another user until that subsystem
// builds it; it keeps the user it shows.

#include <memory>

#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWUserVM;

class KWFriendProfileViewController : public KWPlaceholderViewController {
 public:
  KWFriendProfileViewController() : KWPlaceholderViewController("KWFriendProfileViewController", "Profile") {}
  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user) { user_ = std::move(user); }

 private:
  std::shared_ptr<KWUserVM> user_;
};

}  // namespace tolvan
