#pragma once
// The first page of the my-threads screen: the threads the signed-in user
// posted in one forum, as a thread list (loading, paging, pull to refresh
// from its datasource). No bar of its own. In selection mode its rows tick;
// the my-threads screen reads the ticked threads and drops them after a
// delete. Whenever the forum manager reports that the user's posted threads
// changed (a thread written anywhere in the app) the list reloads from the
// forum.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forumv2/ForumV2Thread.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class ForumV2ThreadListLogic;
class KWWebLoadingView;

class ForumV2MyPostedThreadsViewController : public KWViewController, public ForumV2ThreadListDelegate {
 public:
  // Starts loading at once: the list's datasource is made here.
  static std::shared_ptr<ForumV2MyPostedThreadsViewController> create(KWScreenContext context,
                                                                      ForumV2Opts opts);
  ForumV2MyPostedThreadsViewController(KWScreenContext context, ForumV2Opts opts);
  ~ForumV2MyPostedThreadsViewController() override;
  std::string className() const override { return "ForumV2MyPostedThreadsViewController"; }

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  // Empty in normal mode (no row can be ticked there).
  std::vector<ForumV2Thread> selectedThreads() const;
  void removeSelectedThreads();
  // The first page again from the forum, past the cache.
  void reloadFromForum();

  void didSelectThread(ForumV2ThreadListDatasource&, const ForumV2Thread& thread) override;
  void setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) override;

  const ForumV2Opts& opts() const { return opts_; }
  const std::shared_ptr<ForumV2ThreadListLogic>& logic() const { return logic_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ForumV2ThreadListDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }

 private:
  void observePostedThreads();

  KWScreenContext context_;
  ForumV2Opts opts_;
  std::shared_ptr<ForumV2ThreadListLogic> logic_;
  uint32_t mode_ = 0;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<ForumV2ThreadListDatasource> datasource_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  platform::Subscription posted_;
};

}  // namespace tolvan
