#pragma once
// One forum user's threads in one forum of the newer forum, under the older
// forum's user header (avatar, name, follower and thread counts, follow
// button) and a title bar of its own (back button, the user's name fading
// in as the header goes). Scrolling up first collapses the header under the
// title bar; only a fully collapsed header lets the list scroll. A pull
// first brings the header back; only what is left of it reaches the list's
// pull-to-refresh. A status-bar tap expands the header again.
//
// A follow or unfollow the forum refuses puts the header back as it was
// before the tap and shows the error, so the page never shows a state the
// forum does not have. A success clears the forum's follower and following
// caches, so the next look at them asks the server.

#include <cstdint>
#include <memory>
#include <optional>

#include "forum/KWForumFollowers.h"
#include "forum/screens/KWForumCollapsingUserHeader.h"
#include "forum/screens/KWForumUserHeaderView.h"
#include "forumv2/ForumV2Follow.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class ForumV2Opts;

class ForumV2UserThreadsViewController : public KWViewController,
                                         public ForumV2ThreadListDelegate,
                                         public KWForumUserHeaderViewDelegate {
 public:
  static constexpr const char* kBackButtonID = "ForumV2UserThreads.back";

  ForumV2UserThreadsViewController(KWScreenContext context, ForumV2ForumUser user, uint64_t forumID);
  ForumV2UserThreadsViewController(KWScreenContext context, const KWForumUser& user, uint64_t forumID);
  ~ForumV2UserThreadsViewController() override;
  std::string className() const override { return "ForumV2UserThreadsViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;
  void didTapBackButton();
  void layoutContent();
  // The list's scroll into the header: false when the header took all of it.
  bool absorbHeaderScroll();
  void resetHeader();

  void didSelectThread(ForumV2ThreadListDatasource&, const ForumV2Thread& thread) override;
  void setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) override;
  void didUpdateThreadCount(ForumV2ThreadListDatasource&, uint32_t count) override;
  bool shouldHandleScroll(ForumV2ThreadListDatasource&) override { return absorbHeaderScroll(); }
  void didScrollToTop(ForumV2ThreadListDatasource&) override { resetHeader(); }

  void forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) override;
  void forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) override;
  void forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) override;

  const ForumV2ForumUser& user() const { return user_; }
  uint64_t forumID() const { return forumID_; }
  double topBarProgression() const { return top_.progression(); }
  const std::shared_ptr<KWForumUserHeaderView>& headerView() const { return top_.header(); }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return top_.tableView(); }
  const std::shared_ptr<ForumV2ThreadListDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<platform::ui::Label>& titleView() const { return top_.titleView(); }
  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return top_.backBtn(); }
  platform::ui::View& navDivider() const { return *top_.navDivider(); }
  platform::ui::View& headerDivider() const { return *top_.headerDivider(); }

 private:
  KWScreenContext context_;
  ForumV2ForumUser user_;
  uint64_t forumID_;
  KWForumCollapsingUserHeader top_;
  // The summary as the forum last confirmed it (or as of the latest tap);
  // a refused request puts back the one from before its tap.
  std::optional<KWForumFollowers> lastConfirmed_;
  std::shared_ptr<ForumV2ThreadListDatasource> datasource_;
  platform::Subscription backTap_;
  rx::Subscription followers_;
  rx::Subscription follow_;
  rx::Subscription clearCaches_;
};

}  // namespace tolvan
