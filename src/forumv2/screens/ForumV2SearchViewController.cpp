/*
 * Shows a forum search screen: a search bar over a thread table, with a loading view behind it.
 * Submitting text builds a search logic and hands it to setLogic, which puts a new datasource on
 * the table; cancelling or emptying the text passes null to clear the results. The datasource
 * reports taps and loading back through the delegate methods. The views are made in viewDidLoad,
 * so it must run before the first search.
 */
#include "forumv2/screens/ForumV2SearchViewController.h"

#include <algorithm>

#include "forum/screens/KWForumNavigation.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<ForumV2SearchViewController> ForumV2SearchViewController::create(KWScreenContext context,
                                                                                 uint64_t forumID,
                                                                                 uint32_t gameID) {
  return KWViewController::make<ForumV2SearchViewController>(std::move(context), forumID, gameID);
}

ForumV2SearchViewController::ForumV2SearchViewController(KWScreenContext context, uint64_t forumID,
                                                         uint32_t gameID)
    : context_(std::move(context)), forumID_(forumID), gameID_(gameID) {}

ForumV2SearchViewController::~ForumV2SearchViewController() = default;

void ForumV2SearchViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  // The screen hands out a shared pointer to itself, so this waits until a shared owner exists and
  // can't move into the constructor.
  bars_ = KWForumSearchBars::install(
      *this, std::static_pointer_cast<platform::ui::SearchBarDelegate>(platform::sharedSelf(this)));
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);
  tableView_ = kwForumListTable();
  // The table is added after the loading view and lies over it, so an opaque background would hide
  // the loading view.
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(tableView_);
  configureTheme();
}

void ForumV2SearchViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // A layout pass may come before viewDidLoad has installed the bars; the table and loading view
  // used below don't exist then either.
  if (!bars_.navBar) return;
  const double W = view()->bounds().width(), H = view()->bounds().height();
  const double top = bars_.layout(W);
  // Clamped for a view shorter than its bars: height 40 with bars ending at 64 gives 0, not -24.
  tableView_->setFrame(Rect{0, top, W, std::max(0.0, H - top)});
  loadingView_->setFrame(kwForumLoadingFrame(Rect{0, 0, W, tableView_->frame().height()}));
}

// A null logic ends the search; before any search there is no datasource and nothing to reset. The
// delegate is set before refresh so that loading reported by the first fetch reaches this screen,
// and is dropped only after reset for the same reason.
void ForumV2SearchViewController::setLogic(std::shared_ptr<ForumV2ThreadListLogic> logic) {
  currentLogic_ = std::move(logic);
  if (currentLogic_) {
    resultsDatasource_ = ForumV2ThreadListDatasource::create(tableView_, currentLogic_, context_,
                                                             context_.port<KWForumNavigation>());
    resultsDatasource_->setDelegate(
        std::static_pointer_cast<ForumV2ThreadListDelegate>(platform::sharedSelf(this)));
    resultsDatasource_->refresh();
    resultsDatasource_->scrollTableToTop(false);
  } else if (resultsDatasource_) {
    resultsDatasource_->reset();
    resultsDatasource_->setDelegate({});
  }
  if (isViewLoaded()) view()->setNeedsLayout();
}

// Compares by address, and is false until the bars are installed. Events of other bars go on to
// the base class.
bool ForumV2SearchViewController::isOwn(const platform::ui::SearchBar& bar) const {
  return bars_.searchBar && &bar == bars_.searchBar.get();
}

void ForumV2SearchViewController::searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) {
  if (!isOwn(bar)) return KWViewController::searchBarTextDidBeginEditing(bar);
  bar.setShowsCancelButton(true, true);
}

void ForumV2SearchViewController::searchBarTextDidEndEditing(platform::ui::SearchBar& bar) {
  if (!isOwn(bar)) return KWViewController::searchBarTextDidEndEditing(bar);
  bar.setShowsCancelButton(false, true);
}

void ForumV2SearchViewController::cancelButtonClicked(platform::ui::SearchBar& bar) {
  if (!isOwn(bar)) return KWViewController::cancelButtonClicked(bar);
  bar.setShowsCancelButton(false, true);
  bar.setText("");
  bar.endEditing(true);
  // Called directly so that clearing doesn't depend on setText reporting a text change.
  setLogic(nullptr);
}

void ForumV2SearchViewController::textDidChange(platform::ui::SearchBar& bar, const std::string& text) {
  if (!isOwn(bar)) return KWViewController::textDidChange(bar, text);
  // Only emptying the field acts at once; while other text is typed, the earlier results stay
  // until the search button is pressed.
  if (text.empty()) setLogic(nullptr);
}

void ForumV2SearchViewController::searchButtonClicked(platform::ui::SearchBar& bar) {
  if (!isOwn(bar)) return KWViewController::searchButtonClicked(bar);
  const std::string text = bar.text();
  // An empty submit leaves the table as it is.
  if (text.empty()) return;
  setLogic(std::make_shared<ForumV2ThreadListLogic>(
      forumID_, ForumV2ThreadListType::search(text), 0,
      kForumV2ThreadListShowUser | kForumV2ThreadListEmptyView | kForumV2ThreadListShowViewAndCommentCounts));
  bar.resignFirstResponder();
}

void ForumV2SearchViewController::didSelectThread(ForumV2ThreadListDatasource&, const ForumV2Thread& thread) {
  forumV2OpenThread(context_, thread);
}

// The loading view exists by now, since a datasource is built only on the table, which viewDidLoad
// creates after it.
void ForumV2SearchViewController::setLoading(ForumV2ThreadListDatasource&, ForumV2Loading loading) {
  forumV2ShowLoading(loadingView_.get(), loading);
}

}  // namespace tolvan
