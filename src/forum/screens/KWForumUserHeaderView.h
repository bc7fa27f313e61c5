#pragma once
// The head of a forum user's thread page: avatar, name, follower and
// thread counts and a follow button. It shows what its holder gives it and
// reports a follow tap to the holder, which sends the request; the header
// itself sends none.
//
// A follow tap flips the summary in place and shows it at once (the count
// never goes below zero). A tap before the holder has given a follower
// summary is ignored: there is no state to flip, and reporting a follow of
// a user who may already be followed would do the wrong thing. A guest's
// tap opens the guest login and changes nothing. A holder whose request
// fails puts the earlier summary back with `updateWithFollowers`.

#include <cstdint>
#include <memory>
#include <optional>

#include "forum/KWForumFollowers.h"
#include "forum/KWForumUser.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWClientStream;
class KWForumNavigation;
class KWForumUserFollowBtn;
class KWForumUserHeaderView;

class KWForumUserHeaderViewDelegate {
 public:
  virtual ~KWForumUserHeaderViewDelegate() = default;
  virtual void forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) {}
  virtual void forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) {}
  // `follow`: the new state (true: follow, false: stop following).
  virtual void forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool /*follow*/) {}
};

class KWForumUserHeaderView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double desiredHeight() { return 93; }
  static constexpr double kAvatarSize = 63;
  static constexpr const char* kFollowButtonID = "KWForumUserHeader.follow";
  static constexpr const char* kAvatarID = "KWForumUserHeader.avatar";

  static std::shared_ptr<KWForumUserHeaderView> create(KWScreenContext context,
                                                       std::weak_ptr<KWForumNavigation> navigation,
                                                       const KWForumUser& user,
                                                       std::weak_ptr<KWForumUserHeaderViewDelegate> delegate);
  KWForumUserHeaderView(KWScreenContext context, std::weak_ptr<KWForumNavigation> navigation,
                        std::weak_ptr<KWForumUserHeaderViewDelegate> delegate);
  ~KWForumUserHeaderView() override;
  std::string className() const override { return "KWForumUserHeaderView"; }

  void updateWithForumUser(const KWForumUser& user);
  void updateWithFollowers(const KWForumFollowers& followers);
  void updateThreadCount(uint64_t count);
  void didTapFollow();
  void didTapAvatar();
  void configureTheme() override;
  void layoutSubviews() override;

  const KWForumUser& forumUser() const { return forumUser_; }
  const std::optional<KWForumFollowers>& followers() const { return followers_; }
  platform::ui::ImageView& avatar() const { return *avatar_; }
  platform::ui::View& container() const { return *container_; }
  platform::ui::Label& lblUsername() const { return *lblUsername_; }
  platform::ui::Label& lblFollowerCount() const { return *lblFollowerCount_; }
  platform::ui::Label& lblFollower() const { return *lblFollower_; }
  platform::ui::View& followerThreadDivider() const { return *followerThreadDivider_; }
  platform::ui::Label& lblThreadCount() const { return *lblThreadCount_; }
  platform::ui::Label& lblThread() const { return *lblThread_; }
  KWForumUserFollowBtn& btnFollow() const { return *btnFollow_; }

 private:
  void addRecognisers();

  KWScreenContext context_;
  std::weak_ptr<KWForumNavigation> navigation_;
  std::weak_ptr<KWForumUserHeaderViewDelegate> delegate_;
  KWForumUser forumUser_;
  std::optional<KWForumFollowers> followers_;
  std::shared_ptr<platform::ui::ImageView> avatar_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::Label> lblUsername_;
  std::shared_ptr<platform::ui::Label> lblFollowerCount_;
  std::shared_ptr<platform::ui::Label> lblFollower_;
  std::shared_ptr<platform::ui::View> followerThreadDivider_;
  std::shared_ptr<platform::ui::Label> lblThreadCount_;
  std::shared_ptr<platform::ui::Label> lblThread_;
  std::shared_ptr<KWForumUserFollowBtn> btnFollow_;
};

}  // namespace tolvan
