/*
 * Chooses which profile screen to build for a user and hands back a new view controller with its
 * user, and the discussion if there is one, already set. The signed-in user's own screen takes
 * neither.
 */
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
  // Checked before the discussion, so the signed-in user gets the own profile even from a group's
  // member list.
  if (hub && hub->currentUserID() == user->userId)
    return KWViewController::make<KWMyProfileViewController>(KWScreenContext::of(context_.hub()));
  if (discussion) {
    auto member =
        KWViewController::make<KWGroupMemberProfileViewController>(KWScreenContext::of(context_.hub()));
    member->setUser(user);
    member->setDiscussion(discussion);
    return member;
  }
  auto profile = KWViewController::make<KWFriendProfileViewController>(KWScreenContext::of(context_.hub()));
  profile->setUser(user);
  return profile;
}

}  // namespace tolvan
