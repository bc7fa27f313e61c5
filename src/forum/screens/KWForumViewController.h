#pragma once
// The home of one game's forum: the tab bar (KWForumTopBar) in a 50-point
// band at the top and, below it, the screen of the chosen tab. Each tab's
// screen is made by KWForumVCFactory on its first selection and kept by its
// view type's key for the forum screen's life; coming back to a tab shows
// the same screen in the state it was left. The tab screens are not child
// screens: the forum screen only shows their views.
//
// A new thread or server draft (the forum manager's didCreateThread) selects
// the latest-threads tab. The user's threads and the followed users are for
// signed-in users, and so is the search, which is pushed on the front-most
// navigation controller; anyone else gets the guest sign-in instead.
//
// Its root view is the script UI host's view-cycle view: at nest level 0 (a
// portal tab) the forum-view record is logged each time the host reports
// the view appearing, at nest level 1 (a portal sub-tab) from viewDidAppear.

#include <map>
#include <memory>
#include <string>

#include "forum/screens/KWForumTopBar.h"
#include "hub/KWScreenContext.h"
#include "ports/KWForumOpts.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWForumViewType;

class KWForumViewController : public KWViewController, public KWForumTopBarDelegate {
 public:
  static constexpr double kBandInset = 12;

  static std::shared_ptr<KWForumViewController> create(KWScreenContext context, const KWForumOpts& opts);
  KWForumViewController(KWScreenContext context, const KWForumOpts& opts);
  ~KWForumViewController() override;
  std::string className() const override { return "KWForumViewController"; }

  void loadView() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  void setUpContentVCForCurrentType();

  void forumBarDidSelectViewType(KWForumTopBar& bar,
                                 const std::shared_ptr<const KWForumViewType>& type) override;
  void forumBarDidTapSearch(KWForumTopBar& bar) override;

  const KWForumOpts& opts() const { return opts_; }
  const std::string& lastestThreadKey() const { return lastestThreadKey_; }
  const std::shared_ptr<KWForumTopBar>& topBar() const { return topBar_; }
  const std::shared_ptr<platform::ui::View>& topBarContainer() const { return topBarContainer_; }
  const std::shared_ptr<platform::ui::View>& topBarDivider() const { return topBarDivider_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::map<std::string, std::shared_ptr<KWViewController>>& viewTypeToVC() const {
    return viewTypeToVC_;
  }
  const std::shared_ptr<KWViewController>& currentVC() const { return currentVC_; }

 private:
  void followThreadCreation();
  void logForumView();
  bool isUserSession() const;
  void presentGuestLogin();

  KWScreenContext context_;
  KWForumOpts opts_;
  std::string lastestThreadKey_;
  std::shared_ptr<platform::ui::View> topBarContainer_;
  std::shared_ptr<KWForumTopBar> topBar_;
  std::shared_ptr<platform::ui::View> topBarDivider_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::map<std::string, std::shared_ptr<KWViewController>> viewTypeToVC_;
  std::shared_ptr<KWViewController> currentVC_;
  rx::Subscription threadCreated_;
  rx::Subscription viewCycle_;
};

}  // namespace tolvan
