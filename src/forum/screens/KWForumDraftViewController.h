#pragma once
// The signed-in user's drafts of one forum (local and kept on the service,
// as the draft logic gathers them). In list mode a tapped draft is
// published on `didSelectThread` for the owner to act on; in select mode
// rows carry ticks and the owner collects `selectedThreads`. The screen
// opens and deletes nothing itself. The drafts start loading when the
// screen is made (`create`), before its view exists; both modes' lists
// follow the manager's drafts-changed signal through their logics.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "forum/KWForumThread.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListModes.h"
#include "forum/screens/KWMyThreadsMode.h"
#include "hub/KWScreenContext.h"
#include "ports/KWForumOpts.h"
#include "rx/Subject.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWWebLoadingView;

class KWForumDraftViewController : public KWViewController, public KWForumThreadListDatasourceDelegate {
 public:
  static std::shared_ptr<KWForumDraftViewController> create(KWScreenContext context, KWForumOpts opts,
                                                            bool showNavBar = true);
  KWForumDraftViewController(KWScreenContext context, KWForumOpts opts, bool showNavBar);
  ~KWForumDraftViewController() override;
  std::string className() const override { return "KWForumDraftViewController"; }

  bool showNavigationBar() const override { return showNavBar_; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  uint32_t mode() const { return modes_.mode(); }
  void setMode(uint32_t mode);
  std::shared_ptr<KWForumThreadListDatasource> datasourceForCurrentMode() const {
    return modes_.datasourceForCurrentMode();
  }
  std::vector<KWForumThread> selectedThreads() const { return modes_.selectedThreads(); }
  void selectAllThreads() { modes_.selectAllThreads(); }
  rx::Signal<KWForumThread> didSelectThread() const { return didSelectThread_.signal(); }
  // Each count a datasource reports that differs from the one before.
  rx::Signal<uint64_t> didUpdateThreadCount() const { return didUpdateThreadCount_.signal(); }

  void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                const KWForumThread& thread) override;
  void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&, uint64_t count) override;

  const std::shared_ptr<KWForumThreadListDatasource>& listDatasource() const {
    return modes_.listDatasource();
  }
  const std::shared_ptr<KWForumThreadListDatasource>& editDatasource() const {
    return modes_.editDatasource();
  }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const KWForumOpts& opts() const { return opts_; }

 private:
  KWScreenContext context_;
  KWForumOpts opts_;
  bool showNavBar_;
  KWForumThreadListModes modes_;
  std::optional<uint64_t> lastCount_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  rx::Subject<KWForumThread> didSelectThread_;
  rx::Subject<uint64_t> didUpdateThreadCount_;
};

}  // namespace tolvan
