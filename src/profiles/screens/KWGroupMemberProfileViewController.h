#pragma once
// The friend profile opened from a group's member list: the group's owner
// also finds "remove from group" in the more sheet, while the shown user is
// still a member.

#include <memory>

#include "profiles/screens/KWFriendProfileViewController.h"

namespace tolvan {

class KWDiscussionVM;

class KWGroupMemberProfileViewController : public KWFriendProfileViewController {
 public:
  using KWFriendProfileViewController::KWFriendProfileViewController;
  std::string className() const override { return "KWGroupMemberProfileViewController"; }

  const std::shared_ptr<KWDiscussionVM>& discussion() const { return discussion_; }
  void setDiscussion(std::shared_ptr<KWDiscussionVM> discussion) { discussion_ = std::move(discussion); }

  void headerViewDidTapMore(KWUserProfileHeaderView& header) override;
  // The more sheet: the user's sheet, plus the kick entry for the owner.
  std::shared_ptr<KWActionViewController> moreSheet();
  void kickUser();

 private:
  std::shared_ptr<KWDiscussionVM> discussion_;
};

}  // namespace tolvan
