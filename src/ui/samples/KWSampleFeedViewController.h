#pragma once
// The reference table screen: a feed of self-sizing rows (KWSampleFeedCell)
// that loads its next page when the last row is about to show ("load more").
// Copy this shape for a list screen:
//  - made with KWViewController::make<T>(...) (themed), the table built in
//    viewDidLoad, the screen its own data source and delegate (the table
//    holds both weakly);
//  - every callback that runs later (page answers, theme switches) holds the
//    screen weakly, and the page request is a Subscription member, so it
//    ends with the screen;
//  - rows are added with insertRows; a request started while the table
//    places its cells runs once the table is done (the table defers it).
// Main loop only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/TableView.h"
#include "rx/Signal.h"
#include "ui/samples/KWSampleFeedCell.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

struct KWSampleFeedPage {
  std::vector<KWSampleFeedItem> items;
  bool hasMore = false;
};

class KWSampleFeedViewController : public KWViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
 public:
  // The page that starts at `offset` (the number of rows loaded so far).
  using PageLoader = std::function<rx::Signal<KWSampleFeedPage>(size_t offset)>;
  static constexpr double kEstimatedRowHeight = 60;

  // Made with KWViewController::make<KWSampleFeedViewController>(loader).
  explicit KWSampleFeedViewController(PageLoader loader);
  ~KWSampleFeedViewController() override;
  std::string className() const override { return "KWSampleFeedViewController"; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::vector<KWSampleFeedItem>& items() const { return items_; }
  bool isLoading() const { return loading_; }
  bool hasMore() const { return hasMore_; }
  // Asks for the next page unless one is on its way or the last has come.
  void loadMore();

  int64_t numberOfRows(platform::ui::TableView&, int64_t section) override;
  std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                          const platform::ui::IndexPath& ip) override;
  double heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override;
  double estimatedHeightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override;
  void willDisplayCell(platform::ui::TableView&, platform::ui::TableViewCell&,
                       const platform::ui::IndexPath& ip) override;

 private:
  void append(const KWSampleFeedPage& page);

  PageLoader loader_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::vector<KWSampleFeedItem> items_;
  bool loading_ = false;
  bool hasMore_ = true;
  platform::Subscription pageRequest_;
};

}  // namespace tolvan
