#pragma once
// The screen of one forum thread list (a forum tab's list, the favourites):
// a plain table filled by a KWForumThreadListDatasource over the logic it is
// given, a round write button at the bottom right, a back-to-top pill at the
// top centre and a loading view in the middle while the datasource asks for
// it. A tapped thread opens its page; the list is fetched again when the
// screen comes back or the app becomes active more than 300 s after the
// last refresh (measured on the monotonic clock, so a change of the wall
// clock neither hides nor forces one).

#include <memory>
#include <optional>
#include <string>

#include "forum/screens/KWForumScrollToTopButton.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWForumNavigation;
class KWForumThreadListLogic;
class KWWebLoadingView;

class KWForumThreadListViewController : public KWViewController, public KWForumThreadListDatasourceDelegate {
 public:
  static constexpr double kRefreshAge = 300;
  static constexpr const char* kCreateThreadButtonID = "KWForumThreadList.createThread";
  static constexpr const char* kScrollToTopButtonID = "KWForumThreadList.scrollToTop";

  KWForumThreadListViewController(KWScreenContext context, std::shared_ptr<KWForumThreadListLogic> logic,
                                  bool showNavBar = true);
  ~KWForumThreadListViewController() override;
  std::string className() const override { return "KWForumThreadListViewController"; }

  bool showNavigationBar() const override { return showNavBar_; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;
  void configureTheme() override;

  void setHideCreateThread(bool hide);
  bool hideCreateThread() const { return hideCreateThread_; }
  void refreshIfNeeded();
  void refreshView();
  void didTapCreate();
  void didTapScrollToTop();

  void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                const KWForumThread& thread) override;
  void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsDisplayToTop(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsHideToTop(KWForumThreadListDatasource&) override;

  const std::shared_ptr<KWForumThreadListLogic>& threadListLogic() const { return logic_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWForumThreadListDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<platform::ui::Button>& createThreadBtn() const { return createThreadBtn_; }
  const std::shared_ptr<KWForumScrollToTopButton>& scrollToTop() const { return scrollToTop_; }
  bool isLoadingShown() const { return loadingShown_; }
  platform::MonoTime lastRefresh() const { return lastRefresh_; }

 private:
  std::shared_ptr<KWForumNavigation> navigation() const;
  void start() override;

  KWScreenContext context_;
  std::shared_ptr<KWForumThreadListLogic> logic_;
  bool showNavBar_;
  bool hideCreateThread_ = false;
  bool loadingShown_ = false;
  platform::MonoTime lastRefresh_{};
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWForumThreadListDatasource> datasource_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  std::shared_ptr<platform::ui::Button> createThreadBtn_;
  std::shared_ptr<KWForumScrollToTopButton> scrollToTop_;
  platform::Subscription becameActive_;
  platform::Subscription createTap_;
  platform::Subscription topTap_;
};

}  // namespace tolvan
