#pragma once
// The page of one forum user inside one forum: its own top bar (back
// button, the user's name fading in as the header goes), the user header
// (avatar, name, follower and thread counts, follow button) and the user's
// threads of that forum. Scrolling first collapses the header up under the
// top bar; only a fully collapsed header lets the list itself scroll, and a
// pull first brings the header back before it reaches pull-to-refresh.
//
// A follow or unfollow the service refuses puts the header back as it was
// before the tap, so the page never shows a state the service does not have.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "forum/KWForumFollowers.h"
#include "forum/KWForumUser.h"
#include "forum/screens/KWForumCollapsingUserHeader.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumUserHeaderView.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ports/KWForumOpts.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWForumNavigation;

class KWForumUserThreadsViewController : public KWViewController,
                                         public KWForumThreadListDatasourceDelegate,
                                         public KWForumUserHeaderViewDelegate {
 public:
  static constexpr const char* kBackButtonID = "KWForumUserThreads.back";

  KWForumUserThreadsViewController(KWScreenContext context, KWForumUser followee, KWForumOpts opts);
  ~KWForumUserThreadsViewController() override;
  std::string className() const override { return "KWForumUserThreadsViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  void didTapBackButton();

  void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                const KWForumThread& thread) override;
  void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&, uint64_t count) override;
  bool forumThreadListDatasourceDidScroll(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceDidScrollToTop(KWForumThreadListDatasource&) override;

  void forumUserHeaderViewNeedsShowLoading(KWForumUserHeaderView&) override;
  void forumUserHeaderViewNeedsHideLoading(KWForumUserHeaderView&) override;
  void forumUserHeaderViewDidTapFollow(KWForumUserHeaderView&, bool follow) override;

  const KWForumUser& followee() const { return followee_; }
  const KWForumOpts& opts() const { return opts_; }
  double topBarProgression() const { return top_.progression(); }
  const std::shared_ptr<KWForumUserHeaderView>& header() const { return top_.header(); }
  // Whether a follow or unfollow the user tapped is still waiting for the service.
  bool isFollowRunning() const { return followsRunning_ > 0; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return top_.tableView(); }
  const std::shared_ptr<KWForumThreadListDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<platform::ui::Label>& titleView() const { return top_.titleView(); }
  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return top_.backBtn(); }

 private:
  std::shared_ptr<KWForumNavigation> navigation() const;

  KWScreenContext context_;
  KWForumUser followee_;
  KWForumOpts opts_;
  KWForumCollapsingUserHeader top_;
  // The summary as the service last confirmed it (its read, or a follow it
  // accepted). Taps show their outcome at once; every request answers, and
  // when the latest fails, or the last one still running ends, the header
  // shows this again, so a refused second tap never leaves the first tap's
  // unconfirmed state on screen.
  std::optional<KWForumFollowers> lastConfirmed_;
  uint64_t followGeneration_ = 0;
  uint64_t confirmedGeneration_ = 0;
  int followsRunning_ = 0;
  std::shared_ptr<KWForumThreadListDatasource> datasource_;
  platform::Subscription backTap_;
  rx::Subscription followers_;
  std::vector<rx::Subscription> follows_;
};

}  // namespace tolvan
