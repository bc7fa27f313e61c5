/*
 * Shows a paged list whose loading is driven by the table itself. viewDidLoad asks for the first
 * page, append stores each answer and inserts its rows, and willDisplayCell asks for the next page
 * once the last stored row is about to show. The flags loading_ and hasMore_ gate each request,
 * and the count of items_ serves both as the table's row count and as the offset of the next page.
 */
#include "ui/samples/KWSampleFeedViewController.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::IndexPath;
using platform::ui::TableView;
using platform::ui::TableViewCell;

KWSampleFeedViewController::KWSampleFeedViewController(PageLoader loader)
    : loader_(std::move(loader)),
      tableView_(std::make_shared<TableView>(platform::ui::Rect{}, platform::ui::TableViewStyle::Plain)) {}

KWSampleFeedViewController::~KWSampleFeedViewController() = default;

void KWSampleFeedViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_->setRowHeight(platform::ui::kTableViewAutomaticDimension);
  tableView_->setEstimatedRowHeight(kEstimatedRowHeight);
  tableView_->registerCell(KWSampleFeedCell::kReuseIdentifier, [](const std::string& reuseIdentifier) {
    return std::make_shared<KWSampleFeedCell>(reuseIdentifier);
  });
  // The table holds both weakly: the screen owns the table, not the reverse.
  tableView_->setDataSource(platform::sharedSelf(this));
  tableView_->setDelegate(platform::sharedSelf(this));
  view()->addSubview(tableView_);
  tableView_->setFrame(view()->bounds());
  // The first page must be asked for here: an empty table has no last row to trigger
  // willDisplayCell.
  loadMore();
}

void KWSampleFeedViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
}

void KWSampleFeedViewController::configureTheme() {
  KWViewController::configureTheme();
  tableView_->setSeparatorColor(kwAppThemeOf(this)->common()->cellSeparatorColor());
  for (const auto& cell : tableView_->visibleCells()) {
    if (auto* feed = dynamic_cast<KWSampleFeedCell*>(cell.get())) feed->configureTheme();
  }
}

void KWSampleFeedViewController::loadMore() {
  if (loading_ || !hasMore_ || !loader_) return;
  // Set before subscribing, because a loader may answer during subscribe; set afterwards, it would
  // overwrite the false written by append and block later pages.
  loading_ = true;
  auto weak = platform::weakSelf(this);
  pageRequest_ = loader_(items_.size())
                     .subscribe(
                         [weak](const KWSampleFeedPage& page) {
                           if (auto self = weak.lock()) self->append(page);
                         },
                         [weak](const platform::Error&) {
                           // A failed page may be asked for again (the next time the last row shows).
                           if (auto self = weak.lock()) self->loading_ = false;
                         });
}

void KWSampleFeedViewController::append(const KWSampleFeedPage& page) {
  loading_ = false;
  hasMore_ = page.hasMore;
  // An empty page still updates both flags above but inserts nothing.
  if (page.items.empty()) return;
  std::vector<IndexPath> rows;
  // The paths are built while items_ still has its old size: with 12 rows stored, a page of 12
  // gives rows 12 to 23.
  for (size_t i = 0; i < page.items.size(); ++i)
    rows.push_back(IndexPath::forRow(static_cast<int64_t>(items_.size() + i), 0));
  // The items go in before insertRows, since numberOfRows answers from items_ and must already
  // count the new rows.
  items_.insert(items_.end(), page.items.begin(), page.items.end());
  if (isViewLoaded()) tableView_->insertRows(rows, platform::ui::TableViewRowAnimation::None);
}

int64_t KWSampleFeedViewController::numberOfRows(TableView&, int64_t) {
  return static_cast<int64_t>(items_.size());
}

std::shared_ptr<TableViewCell> KWSampleFeedViewController::cellForRow(TableView& table, const IndexPath& ip) {
  auto cell = table.dequeueReusableCell(KWSampleFeedCell::kReuseIdentifier, ip);
  if (auto* feed = dynamic_cast<KWSampleFeedCell*>(cell.get())) {
    if (ip.row >= 0 && static_cast<size_t>(ip.row) < items_.size()) feed->setItem(items_[ip.row]);
  }
  return cell;
}

double KWSampleFeedViewController::heightForRow(TableView&, const IndexPath&) {
  return platform::ui::kTableViewAutomaticDimension;
}

double KWSampleFeedViewController::estimatedHeightForRow(TableView&, const IndexPath&) {
  return kEstimatedRowHeight;
}

void KWSampleFeedViewController::willDisplayCell(TableView&, TableViewCell&, const IndexPath& ip) {
  // With 12 items, row 11 gives 11 + 1 >= 12 and loads. Repeated calls for the same row are
  // harmless while a page is on its way, as loadMore returns early.
  if (ip.row + 1 >= static_cast<int64_t>(items_.size())) loadMore();
}

}  // namespace tolvan
