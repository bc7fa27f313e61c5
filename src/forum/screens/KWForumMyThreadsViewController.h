#pragma once
// The posted tab of the my-threads screen: the signed-in user's threads of
// one forum (authors hidden, view and comment counts shown). List mode
// opens a tapped thread's page; select mode ticks rows. Both modes' lists
// share one author logic, which refetches when the manager reports deleted
// threads; a thread created elsewhere refreshes the list, and coming back
// more than 300 seconds (monotonic) after the last refresh fetches again.

#include <cstdint>
#include <memory>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListModes.h"
#include "forum/screens/KWMyThreadsMode.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Clock.h"
#include "ports/KWForumOpts.h"
#include "rx/Subject.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWForumThreadListLogicUser;
class KWWebLoadingView;

class KWForumMyThreadsViewController : public KWViewController, public KWForumThreadListDatasourceDelegate {
 public:
  static constexpr double kRefreshAge = 300;

  static std::shared_ptr<KWForumMyThreadsViewController> create(KWScreenContext context, KWForumOpts opts);
  KWForumMyThreadsViewController(KWScreenContext context, KWForumOpts opts);
  ~KWForumMyThreadsViewController() override;
  std::string className() const override { return "KWForumMyThreadsViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillAppear(bool animated) override;

  uint32_t mode() const { return modes_.mode(); }
  // Installs the mode's datasource, also when the mode is unchanged.
  void setMode(uint32_t mode);
  std::shared_ptr<KWForumThreadListDatasource> datasourceForCurrentMode() const {
    return modes_.datasourceForCurrentMode();
  }
  std::vector<KWForumThread> selectedThreads() const { return modes_.selectedThreads(); }
  void selectAllThreads() { modes_.selectAllThreads(); }
  void refreshIfNeeded();
  void refreshView();
  rx::Signal<uint64_t> didUpdateThreadCount() const { return didUpdateThreadCount_.signal(); }

  void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                const KWForumThread& thread) override;
  void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&, uint64_t count) override;

  const std::shared_ptr<KWForumThreadListDatasource>& listDatasource() const {
    return modes_.listDatasource();
  }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

 private:
  KWScreenContext context_;
  KWForumOpts opts_;
  KWForumThreadListModes modes_;
  platform::MonoTime lastRefresh_{};
  std::shared_ptr<KWForumThreadListLogicUser> logic_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  rx::Subject<uint64_t> didUpdateThreadCount_;
  rx::Subscription created_;
};

}  // namespace tolvan
