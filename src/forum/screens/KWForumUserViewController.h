#pragma once
// The forum users the signed-in user follows in one forum: one row per
// user in the service's order (no paging; a pull asks for the whole list
// again), the following list's empty state when there is nobody, and a tap
// opens that user's threads. The loading view shows for the first fetch
// only.
//
// A first fetch that fails shows an error HUD over the empty state, so a
// failure does not read as "following nobody"; a failed refresh keeps the
// rows there were.

#include <memory>
#include <optional>
#include <vector>

#include "forum/KWForumUser.h"
#include "hub/KWScreenContext.h"
#include "ports/KWForumOpts.h"
#include "rx/Signal.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWForumNavigation;
class KWWebLoadingView;
class RZElementsDatasource;

class KWForumUserViewController : public KWViewController {
 public:
  KWForumUserViewController(KWScreenContext context, KWForumOpts opts);
  ~KWForumUserViewController() override;
  std::string className() const override { return "KWForumUserViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;
  void fetchFollowees();

  bool isLoading() const { return isLoading_; }
  const std::optional<std::vector<KWForumUser>>& followees() const { return followees_; }
  const KWForumOpts& forumOpts() const { return opts_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }
  bool showsEmptyState() const;

 private:
  void applyReply(bool failed);

  KWScreenContext context_;
  KWForumOpts opts_;
  bool isLoading_ = true;
  std::optional<std::vector<KWForumUser>> followees_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  rx::Subscription fetch_;
};

}  // namespace tolvan
