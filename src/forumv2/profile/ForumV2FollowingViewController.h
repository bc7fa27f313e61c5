#pragma once
// The forum users the signed-in user follows in one forum of the newer
// forum, one row each in the server's order; a row opens that user's
// threads, where following and unfollowing happen. The whole list comes in
// one answer (a cached one up to 300 s old at first; a pull always asks the
// server). A failed answer ends the indicators and keeps the rows of the
// last success, or shows the following empty state when none ever came.
// It keeps the navigation bar, titled by its entry point.

#include <cstdint>
#include <memory>
#include <optional>

#include "forumv2/ForumV2Follow.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "hub/KWScreenContext.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWWebLoadingView;
class RZElementsDatasource;
class RZRootElement;

class ForumV2FollowingViewController : public KWViewController {
 public:
  ForumV2FollowingViewController(KWScreenContext context, ForumV2Opts opts);
  ~ForumV2FollowingViewController() override;
  std::string className() const override { return "ForumV2FollowingViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  void loadFollowees(bool useCache);

  bool isLoading() const { return isLoading_; }
  const std::optional<ForumV2Followees>& followeeList() const { return followeeList_; }
  const ForumV2Opts& forumOpts() const { return forumOpts_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  KWWebLoadingView& loadingView();

 private:
  void buildFolloweeRows(RZRootElement& root);
  void answered();

  KWScreenContext context_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  ForumV2Opts forumOpts_;
  bool isLoading_ = true;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::optional<ForumV2Followees> followeeList_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  rx::Subscription fetch_;
};

}  // namespace tolvan
