/*
 * Loads comment notifications page by page, merges them by id into one list and rebuilds the
 * table's rows from it. Setting up the table asks for the first page, scrolling near the end asks
 * for the next, and a pull or a theme change starts again from offset zero. isFetching_ allows one
 * request at a time, and stopFetching_ ends paging until the next reset. Success and failure both
 * end in finished, which redraws and lets the next request through.
 */
#include "comments/inbox/KWCommentNotifDatasource.h"

#include <algorithm>

#include "comments/KWCommentManager.h"
#include "comments/screens/KWCommentEmptyElement.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {

std::shared_ptr<KWCommentNotifDatasource> KWCommentNotifDatasource::create(
    KWScreenContext context, const std::shared_ptr<platform::ui::TableView>& tableView,
    std::optional<uint32_t> gameID, std::weak_ptr<KWCommentNotifDatasourceDelegate> delegate) {
  // The table is set up after construction because setUpTable takes weak and shared pointers to
  // the object, which need a shared owner to exist.
  auto ds = std::make_shared<KWCommentNotifDatasource>(std::move(context), gameID, std::move(delegate));
  ds->setUpTable(tableView);
  return ds;
}

KWCommentNotifDatasource::KWCommentNotifDatasource(KWScreenContext context, std::optional<uint32_t> gameID,
                                                   std::weak_ptr<KWCommentNotifDatasourceDelegate> delegate)
    : context_(std::move(context)), gameID_(gameID), delegate_(std::move(delegate)) {}

void KWCommentNotifDatasource::setUpTable(const std::shared_ptr<platform::ui::TableView>& tableView) {
  setUp(tableView, {}, false);
  tableView->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView->setAllowsSelection(false);
  auto weak = platform::weakSelf(this);
  kwAddPullToRefresh(*tableView, [weak] {
    if (auto self = weak.lock()) self->reset();
  });
  fetchMoreNotifications();
  kwRegisterThemeable(context_, platform::sharedSelf(this));
  // Set only after registering, so a configureTheme call that comes earlier returns at once and
  // does not restart the first page.
  themed_ = true;
}

void KWCommentNotifDatasource::reset() {
  // The page under way was asked for the old offset: its answer must not land.
  pageRequest_.reset();
  isFetching_ = false;
  // The table is not redrawn here; that waits for finished, so clearing the list does not by
  // itself flash the empty row.
  notifications_.clear();
  stopFetching_ = false;
  fetchCount_ = 0;
  fetchMoreNotifications();
}

void KWCommentNotifDatasource::fetchMoreNotifications() {
  if (stopFetching_ || isFetching_) return;
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWCommentManager>() : nullptr;
  if (!manager) return;
  // Set before subscribing: if the answer came during the subscribe call, finished would clear the
  // flag, and setting it afterwards would block all later pages.
  isFetching_ = true;
  pageRequest_ = std::make_unique<platform::Lifetime>();
  auto weak = platform::weakSelf(this);
  manager->requestCommentNotifFromOffset(fetchCount_, gameID_)
      .subscribe(
          *pageRequest_,
          [weak](const std::vector<KWCommentNotification>& page) {
            if (auto self = weak.lock()) self->received(page);
          },
          [weak](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            // A failure ends paging as an empty page does; otherwise each further scroll near the
            // end would repeat the failing request. A reset allows another try.
            self->stopFetching_ = true;
            self->finished();
          });
}

void KWCommentNotifDatasource::received(const std::vector<KWCommentNotification>& page) {
  // The offset grows by a full page even when fewer entries came: after a page of 3 it is still
  // one kNotifPageSize further. A short page therefore does not end the list; only an empty one
  // does.
  fetchCount_ += KWCommentManager::kNotifPageSize;
  if (page.empty()) stopFetching_ = true;
  for (const auto& n : page) {
    auto fresh = std::make_shared<KWCommentNotification>(n);
    // Pages can overlap when the list shifts between requests. A known id is replaced where it
    // stands and a new one is appended: 9, 8 followed by a page of 8, 7 gives 9, 8, 7.
    auto same = std::find_if(notifications_.begin(), notifications_.end(),
                             [&](const auto& old) { return old->notifID == n.notifID; });
    if (same != notifications_.end())
      *same = std::move(fresh);
    else
      notifications_.push_back(std::move(fresh));
  }
  finished();
}

void KWCommentNotifDatasource::finished() {
  refresh();
  if (auto table = tableView()) kwEndLoading(*table);
  // Cleared last, so a scroll event raised while the rows are rebuilt can't start another page
  // halfway through.
  isFetching_ = false;
}

void KWCommentNotifDatasource::clearAllUnread() {
  // Changes only the copies loaded here; no request is sent.
  for (auto& n : notifications_) n->status = 1;
  refresh();
}

void KWCommentNotifDatasource::buildElements() {
  auto section = std::make_shared<RZSectionElement>();
  RZElement::Elements rows;
  if (notifications_.empty()) {
    rows.push_back(std::make_shared<KWCommentNotifEmptyElement>());
  } else {
    const auto separator = kwAppThemeOf(context_)->common()->cellSeparatorColor();
    auto self = platform::sharedSelf(this);
    for (const auto& n : notifications_) {
      // Unsupported notifications get no row but stay in the list, so the merge by id still finds
      // them.
      if (!n->isSupported()) continue;
      auto element = std::make_shared<KWCommentNotifElement>();
      element->setBottomSeparatorColor(separator);
      element->setBorderStyle(RZElementBorderStyleBottom);
      element->setNotif(n);
      element->setDelegate(self);
      rows.push_back(element);
    }
  }
  section->setRows(std::move(rows));
  rootElement()->setSections({section});
}

void KWCommentNotifDatasource::commentNotifElementDidSelect(KWCommentNotifElement& element) {
  if (!element.notif()) return;
  if (auto d = delegate_.lock()) d->commentNotifDatasourceDidTapOnCommentNotification(*this, element.notif());
}

void KWCommentNotifDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (stopFetching_ || isFetching_) return;
  const double offset = scrollView.contentOffset().y;
  // At rest at the top or pulled below it, nothing more is loaded: with a top inset of 20, an
  // offset of -20 or less returns here.
  if (offset <= -scrollView.contentInset().top) return;
  // What remains below the visible part: content of 2000 at offset 1300 in a frame of 600 leaves
  // 100, which is compared with kLoadAhead.
  if (scrollView.contentSize().height - offset - scrollView.frame().height() < kLoadAhead)
    fetchMoreNotifications();
}

void KWCommentNotifDatasource::configureTheme() {
  // Texts and separators follow the new theme: the list starts again.
  if (!themed_) return;
  reset();
}

}  // namespace tolvan
