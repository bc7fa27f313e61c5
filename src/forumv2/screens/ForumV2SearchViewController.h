#pragma once
// Searches the threads of one forum: its own bar (title, back), a search bar
// and the results below. Only the search key searches (typing alone asks
// nothing); each search is a fresh list with its own datasource, paged and
// with the empty state; clearing the text or cancel empties the results.

#include <cstdint>
#include <memory>
#include <string>

#include "forum/screens/KWForumListScreenParts.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "hub/KWScreenContext.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class ForumV2ThreadListLogic;
class KWThemedNavigationBar;
class KWThemedSearchBar;
class KWWebLoadingView;

class ForumV2SearchViewController : public KWViewController, public ForumV2ThreadListDelegate {
 public:
  static std::shared_ptr<ForumV2SearchViewController> create(KWScreenContext context, uint64_t forumID,
                                                             uint32_t gameID);
  ForumV2SearchViewController(KWScreenContext context, uint64_t forumID, uint32_t gameID);
  ~ForumV2SearchViewController() override;
  std::string className() const override { return "ForumV2SearchViewController"; }
  bool showNavigationBar() const override { return false; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void setLogic(std::shared_ptr<ForumV2ThreadListLogic> logic);

  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void cancelButtonClicked(platform::ui::SearchBar& bar) override;
  void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
  void searchButtonClicked(platform::ui::SearchBar& bar) override;

  void didSelectThread(ForumV2ThreadListDatasource&, const ForumV2Thread& thread) override;
  void setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) override;

  uint64_t forumID() const { return forumID_; }
  uint32_t gameID() const { return gameID_; }
  const std::shared_ptr<ForumV2ThreadListLogic>& currentLogic() const { return currentLogic_; }
  const std::shared_ptr<ForumV2ThreadListDatasource>& resultsDatasource() const { return resultsDatasource_; }
  const std::shared_ptr<KWThemedSearchBar>& searchBar() const { return bars_.searchBar; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

 private:
  bool isOwn(const platform::ui::SearchBar& bar) const;

  KWScreenContext context_;
  uint64_t forumID_;
  uint32_t gameID_;
  KWForumSearchBars bars_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<ForumV2ThreadListDatasource> resultsDatasource_;
  std::shared_ptr<ForumV2ThreadListLogic> currentLogic_;
};

}  // namespace tolvan
