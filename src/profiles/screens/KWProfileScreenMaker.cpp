#include "profiles/screens/KWProfileScreenMaker.h"

#include "hub/KWClientStream.h"
#include "profiles/screens/KWGroupMemberProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "store/KWUserVM.h"

namespace tolvan {

std::shared_ptr<platform::ui::ViewController> KWProfileScreenMaker::makeProfileOf(
    const std::shared_ptr<KWUserVM>& user, const std::shared_ptr<KWDiscussionVM>& discussion) {
  if (!user) return nullptr;
  auto hub = context_.lockHub();
  if (hub && hub->currentUserID() == user->userId)
    return KWViewController::make<KWMyProfileViewController>(context_);
  if (discussion) {
    auto member = KWViewController::make<KWGroupMemberProfileViewController>(context_);
    member->setUser(user);
    member->setDiscussion(discussion);
    return member;
  }
  auto profile = KWViewController::make<KWFriendProfileViewController>(context_);
  profile->setUser(user);
  return profile;
}

}  // namespace tolvan
