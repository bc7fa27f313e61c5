#pragma once
// The base of the contact lists (contacts tab and picker, groups, blacklist,
// member lists): the element table under a themed search bar, and the search
// around it. The first search asks the subclass for its search datasource on
// a second table, which covers the screen while a search runs; the typed
// text goes to that datasource; a tap on the search table ends the search
// only while it shows no results; ending a search brings the list back to
// the scroll position it had when the search began (also after the screen
// was left with the search open and the search was cancelled meanwhile).
// Every refresh rebuilds the list and runs an open search again.

#include <memory>

#include "contacts/screens/KWContactsSearchBaseDatasource.h"
#include "hub/KWScreenContext.h"
#include "ui/screens/KWElementsViewController.h"

namespace tolvan {

class KWClientStream;
class KWThemedSearchBar;

class KWContactsBaseViewController : public KWElementsViewController {
 public:
  static constexpr double kSearchBarHeight = 44;
  static constexpr const char* kSearchTableID = "contacts.search";

  explicit KWContactsBaseViewController(KWScreenContext context);
  ~KWContactsBaseViewController() override;
  std::string className() const override { return "KWContactsBaseViewController"; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillLayoutSubviews() override;
  virtual void refresh();

  // The main table's top under the search bar.
  void layoutTables();
  // The subclass's search datasource on `table` (none: the screen does not search).
  virtual std::shared_ptr<KWContactsSearchBaseDatasource> createDatasourceWithTableView(
      const std::shared_ptr<platform::ui::TableView>& table);
  void initSearchDatasource();
  const std::shared_ptr<KWContactsSearchBaseDatasource>& searchDatasource() const {
    return searchDatasource_;
  }
  const std::shared_ptr<KWThemedSearchBar>& searchBar() const { return searchBar_; }
  platform::ui::Point previousTableScrollPosition() const { return previousTableScrollPosition_; }
  bool restorePreviousTableScrollPosition() const { return restorePreviousTableScrollPosition_; }

  // The search hooks of the base screen.
  void searchBarTextDidBeginEditingBlock() override;
  void searchBarTextDidBeginEditingBeforeAnimationBlock() override;
  void searchBarTextDidBeginEditingAnimationBlock() override;
  void searchBarTextDidChange(const std::string& text) override;
  void searchBarDidCancelBlock() override;
  void searchBarDidEndEditingAnimationBlock() override;
  void searchBarDidEndEditingAnimationCompletionBlock() override;
  void searchBarDidCancelBackgroundBlock() override;
  bool searchTableViewTapCancelShouldCancel() override;

 protected:
  std::shared_ptr<KWClientStream> hub() const { return context_.lockHub(); }
  const KWScreenContext& context() const { return context_; }
  // Ends with the screen: its subscriptions hold it by this.
  platform::Lifetime lifetime_;

 private:
  KWScreenContext context_;
  std::shared_ptr<KWContactsSearchBaseDatasource> searchDatasource_;
  platform::ui::Point previousTableScrollPosition_;
  bool restorePreviousTableScrollPosition_ = false;
  std::shared_ptr<KWThemedSearchBar> searchBar_;
  std::shared_ptr<platform::ui::TableView> searchTable_;
};

}  // namespace tolvan
