#pragma once
// The home screen of one Forum V2 forum: the top bar (sort tabs, category
// chooser, search) over a content area that shows the selected tab's thread
// list. Tab screens are made on first selection and kept for the screen's
// life, so switching back shows the same list where it was; only the current
// one's view is in the content area. Guests get the guest login for search.

#include <memory>
#include <string>
#include <unordered_map>

#include "forumv2/ForumV2ViewType.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/ForumV2TopBar.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class ForumV2ViewController : public KWViewController, public ForumV2TopBarDelegate {
 public:
  static constexpr double kTopBarInset = 7;

  static std::shared_ptr<ForumV2ViewController> create(KWScreenContext context,
                                                       std::shared_ptr<ForumV2Opts> opts);
  ForumV2ViewController(KWScreenContext context, std::shared_ptr<ForumV2Opts> opts);
  ~ForumV2ViewController() override;
  std::string className() const override { return "ForumV2ViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void configureTheme() override;

  void topBarDidSelect(ForumV2TopBar&, const ForumV2ViewType& type) override;
  void topBarDidTapSearch(ForumV2TopBar&) override;
  void topBarDidTapCategory(ForumV2TopBar&) override;
  // Sets the bar's category and shows the selected sort in it.
  void chooseCategory(const ForumV2CategoryItem& item);

  const std::shared_ptr<ForumV2Opts>& opts() const { return opts_; }
  const std::shared_ptr<KWViewController>& currentVC() const { return currentVC_; }
  size_t keptScreenCount() const { return vcByType_.size(); }
  const std::shared_ptr<ForumV2TopBar>& topBar();
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }

 private:
  void showSelectedTab();
  std::shared_ptr<KWViewController> makeViewControllerForViewType(const ForumV2ViewType& type);
  bool isUserSession() const;
  void presentGuestLogin();

  KWScreenContext context_;
  std::shared_ptr<ForumV2Opts> opts_;
  std::shared_ptr<KWViewController> currentVC_;
  std::unordered_map<ForumV2ViewType, std::shared_ptr<KWViewController>, ForumV2ViewTypeHash> vcByType_;
  std::shared_ptr<ForumV2TopBar> topBar_;
  std::shared_ptr<platform::ui::View> topBarContainer_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::View> topBarDivider_;
  platform::Subscription prefetch_;
  platform::Subscription categories_;
  platform::Subscription chosen_;
};

}  // namespace tolvan
