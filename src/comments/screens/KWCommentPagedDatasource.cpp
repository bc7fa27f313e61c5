/*
 * Carries the list work that does not depend on which comments are shown: set-up, admin flag, kept
 * rows and paging state. A subclass calls setUpList first, since that creates the helper the other
 * steps write to. From then on a change alters the state and calls refreshList, which rebuilds the
 * rows from it. A more tap and a scroll that comes to rest near the more row meet in
 * commentMoreElementDidTapMore, so the same guards hold for both.
 */
#include "comments/screens/KWCommentPagedDatasource.h"

#include "comments/KWCommentManager.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentListScrolling.h"
#include "hub/KWClientStream.h"
#include "hub/KWScreenContext.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {

void KWCommentPagedDatasource::setUpList(const std::shared_ptr<platform::ui::TableView>& tableView,
                                         const std::shared_ptr<KWCommentDatasourceDelegate>& delegate,
                                         const std::string& objectID, KWCommentRowEnvironment environment,
                                         bool showPullToRefresh) {
  setUp(tableView, {}, false);
  delegate_ = delegate;
  objectID_ = objectID;
  environment_ = std::move(environment);
  if (tableView) {
    tableView->setAllowsSelection(true);
    tableView->setTableFooterView(std::make_shared<platform::ui::View>());
  }
  if (auto theme = kwAppThemeOf(KWScreenContext::of(environment_.hub)))
    avatarPlaceholder_ = theme->avatar()->iconDefault();
  auto helper = std::make_shared<KWCommentDatasourceHelper>();
  helper->objectID = objectID;
  helper->isAdmin = isAdmin_.value_or(false);
  // Bound weakly because the datasource owns the helper; a strong reference back would keep both
  // alive forever.
  helper->onRefresh = platform::bindWeak(this, &KWCommentPagedDatasource::refreshList);
  // Does nothing by default; a subclass that must react to a deletion replaces it after setUpList.
  helper->onCommentDelete = [](KWCommentElement&) {};
  helper->delegate = delegate;
  // Taken from the member, because the parameter was moved from above.
  helper->environment = environment_;
  helper_ = helper;
  if (showPullToRefresh && tableView) {
    pullToRefresh_ = true;
    kwAddPullToRefresh(*tableView, platform::bindWeak(this, &KWCommentPagedDatasource::pullToRefresh));
  }
}

std::shared_ptr<KWCommentManager> KWCommentPagedDatasource::manager() const {
  auto hub = environment_.hub.lock();
  return hub ? hub->manager<KWCommentManager>() : nullptr;
}

size_t KWCommentPagedDatasource::pageSize() {
  return KWCommentManager::kPageSize;
}

void KWCommentPagedDatasource::setUpAdminFlag() {
  auto hub = environment_.hub.lock();
  auto comments = manager();
  auto apply = [weak = platform::weakSelf(this)](std::optional<bool> admin) {
    auto self = weak.lock();
    if (!self) return;
    // The order matters: the flag is set first, then the kept rows made with the old flag are
    // dropped, and only then does the rebuild make new rows that read it.
    self->setIsAdmin(admin);
    self->adminFlagDidChange();
    self->refreshList();
  };
  if (hub && comments && hub->sessionType() == KWSessionTypeUser) {
    comments->isAdminForThreadID(objectID_).subscribe(
        lifetime_, [apply](const std::optional<bool>& admin) { apply(admin); },
        [apply](const platform::Error&) { apply(std::nullopt); });
  } else {
    setIsAdmin(false);
  }
}

// Rows that already exist keep the flag they were made with; they follow only once they are made
// again.
void KWCommentPagedDatasource::setIsAdmin(std::optional<bool> admin) {
  isAdmin_ = admin;
  if (helper_) helper_->isAdmin = admin.value_or(false);
}

void KWCommentPagedDatasource::refreshList() {
  if (hasRows()) state_ = 0;
  refresh();
}

std::shared_ptr<KWCommentElement> KWCommentPagedDatasource::makeRow(
    std::shared_ptr<KWCommentElement> row) const {
  row->isAdmin = isAdmin_.value_or(false);
  row->setBorderStyle(RZElementBorderStyleNone);
  row->delegate = helper_;
  row->environment = environment_;
  row->avatarPlaceholder = avatarPlaceholder_;
  return row;
}

// Keeps one row object per comment id across rebuilds. An existing row is returned as it is,
// without calling make, so the caller must refresh its content. The reference points into the map
// and holds until that id is erased or the map is cleared.
std::shared_ptr<KWCommentElement>& KWCommentPagedDatasource::keptRow(
    uint64_t commentID, const std::function<std::shared_ptr<KWCommentElement>()>& make) {
  auto& row = commentElementDict_[commentID];
  if (!row) row = make();
  return row;
}

std::shared_ptr<KWCommentMoreElement> KWCommentPagedDatasource::moreRow(uint64_t insertIndex) {
  auto more = std::make_shared<KWCommentMoreElement>();
  more->delegate = platform::sharedSelf(this);
  more->setBorderStyle(RZElementBorderStyleNone);
  more->insertIndex = insertIndex;
  more->state = moreState_;
  return more;
}

void KWCommentPagedDatasource::resetPaging() {
  // Replacing the lifetime drops the subscription of the next page under way.
  pageLifetime_ = std::make_unique<rx::Lifetime>();
  // The dropped page can no longer clear this itself; left at 1, it would block further pages.
  moreState_ = 0;
}

void KWCommentPagedDatasource::endPullToRefresh() {
  if (auto table = tableView(); table && pullToRefresh_) kwEndLoading(*table);
}

void KWCommentPagedDatasource::endLoading() {
  firstPageLoading_ = false;
  endPullToRefresh();
  if (helper_) helper_->hideHud();
}

void KWCommentPagedDatasource::commentMoreElementDidTapMore(KWCommentMoreElement& element) {
  // One page at a time: the spinner row ignores further triggers, and a
  // next page waits for the first page, whose answer would undo its paging.
  if (moreState_ == 1 || firstPageLoading_) return;
  auto comments = manager();
  if (!comments || !canPage()) return;
  // The rebuild below replaces the more row: read it first.
  const uint64_t insertIndex = element.insertIndex;
  // Set before the rebuild, so that the new more row shows the spinner, and before the request, so
  // that an answer arriving at once is not overwritten by the 1.
  moreState_ = 1;
  refreshList();
  requestNextPage(*comments, insertIndex);
}

void KWCommentPagedDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
  if (auto* more = kwCommentMoreRowInReach(*this, scrollView)) commentMoreElementDidTapMore(*more);
}

void KWCommentPagedDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  // Offsets below 1 count as the top, negative ones included, so the delegate can be told many
  // times during one scroll.
  if (scrollView.contentOffset().y >= 1) return;
  if (auto d = delegate_.lock()) d->commentDatasourceDidScrollToTop(*this);
}

}  // namespace tolvan
