#pragma once
// Searches one forum's threads by a typed text or by one of the forum's
// popular tags. While no search runs it shows the tags under the search
// bar (the cached list at once, then each list the forum manager sends);
// a search shows its matching threads in a table over the tags' place, and
// a tapped thread opens its page. Three states: browsing (no logic, no
// tag), a text search and a tag search (the tag's name in the search bar,
// which cannot be edited then). The screen draws its own bar with a back
// button.
//
// Only the current search's results show: a new search (or clearing one)
// hands the results datasource another logic, which ends the earlier
// logic's fetches, so a slow answer of an earlier search never reaches the
// table. Clearing a search also stops the loading view it started.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "forum/KWForumTag.h"
#include "forum/screens/KWForumListScreenParts.h"
#include "forum/screens/KWForumSearchTagView.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "rx/Disposable.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWForumThreadListLogic;
class KWThemedNavigationBar;
class KWThemedSearchBar;
class KWWebLoadingView;

class KWForumSearchViewController : public KWViewController,
                                    public KWForumSearchTagViewDelegate,
                                    public KWForumThreadListDatasourceDelegate {
 public:
  static constexpr double kMargin = 15;

  // Made, showing the cached tags and following the forum manager's tag lists.
  static std::shared_ptr<KWForumSearchViewController> create(
      KWScreenContext context, uint64_t forumID, std::optional<platform::ui::Color> listItemBgColor,
      uint32_t gameID);
  KWForumSearchViewController(KWScreenContext context, uint64_t forumID,
                              std::optional<platform::ui::Color> listItemBgColor, uint32_t gameID);
  ~KWForumSearchViewController() override;
  std::string className() const override { return "KWForumSearchViewController"; }

  // The tags' rows in a view W wide, the first row's top at `captionBottom`
  // + 15: from x 15, 15 apart, a tag that would pass W - 30 starts a new row
  // 15 below the lowest edge so far. `bottom` is that lowest edge.
  struct TagLayout {
    std::vector<platform::ui::Rect> frames;
    double bottom = 0;
  };
  static TagLayout layoutTags(double W, double captionBottom, const std::vector<platform::ui::Size>& sizes);

  bool showNavigationBar() const override { return false; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  void updateWithSearchTagList(const std::optional<KWForumTagList>& list);
  void setSelectedTag(const std::shared_ptr<KWForumSearchTagView>& tag);
  void updateCurrentLogic(std::shared_ptr<KWForumThreadListLogic> logic);

  bool searchBarShouldBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) override;
  void searchBarTextDidEndEditing(platform::ui::SearchBar& bar) override;
  void cancelButtonClicked(platform::ui::SearchBar& bar) override;
  void textDidChange(platform::ui::SearchBar& bar, const std::string& text) override;
  void searchButtonClicked(platform::ui::SearchBar& bar) override;

  void forumSearchTagViewDidTap(KWForumSearchTagView& view) override;
  void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&, const KWForumThread&) override;
  void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) override;
  void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) override;

  uint64_t forumID() const { return forumID_; }
  uint32_t gameID() const { return gameID_; }
  const std::optional<platform::ui::Color>& listItemBgColor() const { return listItemBgColor_; }
  const std::shared_ptr<KWThemedNavigationBar>& navBar() const { return bars_.navBar; }
  const std::shared_ptr<KWThemedSearchBar>& searchBar() const { return bars_.searchBar; }
  const std::shared_ptr<platform::ui::View>& searchTagContainer() const { return searchTagContainer_; }
  const std::shared_ptr<platform::ui::Label>& lblSearchTag() const { return lblSearchTag_; }
  const std::vector<std::shared_ptr<KWForumSearchTagView>>& searchTagViewArr() const {
    return searchTagViewArr_;
  }
  const std::shared_ptr<KWForumSearchTagView>& selectedTag() const { return selectedTag_; }
  const std::shared_ptr<KWForumThreadListLogic>& currentLogic() const { return currentLogic_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWForumThreadListDatasource>& resultsDatasource() const { return resultsDatasource_; }
  const std::shared_ptr<KWWebLoadingView>& loadingView() const { return loadingView_; }

 private:
  void followTagLists();
  bool isOwnSearchBar(const platform::ui::SearchBar& bar) const;

  KWScreenContext context_;
  uint64_t forumID_;
  std::optional<platform::ui::Color> listItemBgColor_;
  uint32_t gameID_;
  KWForumSearchBars bars_;
  std::shared_ptr<platform::ui::View> searchTagContainer_;
  std::shared_ptr<platform::ui::Label> lblSearchTag_;
  std::vector<std::shared_ptr<KWForumSearchTagView>> searchTagViewArr_;
  std::shared_ptr<KWForumSearchTagView> selectedTag_;
  std::shared_ptr<KWForumThreadListLogic> currentLogic_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWForumThreadListDatasource> resultsDatasource_;
  std::shared_ptr<KWWebLoadingView> loadingView_;
  rx::Subscription tagLists_;
};

}  // namespace tolvan
