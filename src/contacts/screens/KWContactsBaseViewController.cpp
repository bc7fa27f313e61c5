/*
 * Puts a search bar above the element table and runs the search life cycle through hooks of the
 * base screen. The bar and the hidden second table are made in viewDidLoad, while the search
 * datasource is made only when editing first begins and is then kept for later searches. Typed
 * text, cancelling and refresh all reach it through setSearchStr. The list's scroll offset is
 * saved before the opening animation and put back either after the closing animation or at the
 * next appearance.
 */
#include "contacts/screens/KWContactsBaseViewController.h"

#include <algorithm>

#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemedSearchBar.h"

namespace tolvan {

using platform::ui::Rect;

KWContactsBaseViewController::KWContactsBaseViewController(KWScreenContext context)
    : context_(std::move(context)) {
  tableView()->setBackgroundColor(platform::ui::Color::clear());
}

KWContactsBaseViewController::~KWContactsBaseViewController() = default;

void KWContactsBaseViewController::viewDidLoad() {
  KWElementsViewController::viewDidLoad();
  searchBar_ = KWThemedSearchBar::create({0, 0, view()->bounds().width(), kSearchBarHeight});
  searchBar_->setPlaceholder(kwPhraseOf(context_, "ky_label_search"));
  view()->addSubview(searchBar_);
  setSearchBarGeneric(searchBar_);
  searchTable_ = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  searchTable_->setAccessibilityIdentifier(kSearchTableID);
  setSearchTableViewGeneric(searchTable_);
  searchTable_->setHidden(true);
}

// The table gets its frame before the offset is restored, so the offset is applied to the final
// size. The flag is cleared so that later appearances leave the user's scrolling alone.
void KWContactsBaseViewController::viewWillAppear(bool animated) {
  KWElementsViewController::viewWillAppear(animated);
  layoutTables();
  if (restorePreviousTableScrollPosition_) {
    tableView()->setContentOffset(previousTableScrollPosition_);
    restorePreviousTableScrollPosition_ = false;
  }
}

void KWContactsBaseViewController::viewWillLayoutSubviews() {
  KWElementsViewController::viewWillLayoutSubviews();
  // A bar at rest spans the view; while a search runs the base screen has it.
  if (searchBar_ && searchState() == 0 && !transitionalDismissSearchBar()) {
    const Rect f = searchBar_->frame();
    searchBar_->setFrame({f.x(), f.y(), view()->bounds().width(), f.height()});
  }
  layoutTables();
}

// In a view 568 high with the bar at 0 and 44 high, the table starts at 44 and is 524 high. The
// minimum keeps the height from going negative when the view is shorter than the bar's lower edge.
// Layout can run before the bar exists, hence the early return.
void KWContactsBaseViewController::layoutTables() {
  if (!isViewLoaded() || !searchBar_) return;
  const Rect b = view()->bounds();
  const double top = std::min(b.height(), searchBar_->frame().maxY());
  tableView()->setFrame({0, top, b.width(), b.height() - top});
}

// Handing the current text back is what runs the search again, so setSearchStr must not ignore an
// unchanged text.
void KWContactsBaseViewController::refresh() {
  KWElementsViewController::refresh();
  if (searchDatasource_) searchDatasource_->setSearchStr(searchDatasource_->searchStr());
}

std::shared_ptr<KWContactsSearchBaseDatasource> KWContactsBaseViewController::createDatasourceWithTableView(
    const std::shared_ptr<platform::ui::TableView>&) {
  return nullptr;
}

// If the subclass returns null, the next search asks again, and every use of the datasource tests
// for null. start() is not called here.
void KWContactsBaseViewController::initSearchDatasource() {
  if (!searchDatasource_) searchDatasource_ = createDatasourceWithTableView(searchTable_);
}

void KWContactsBaseViewController::searchBarTextDidBeginEditingBlock() {
  initSearchDatasource();
}

// The offset has to be read before the animation, since the next hook lays the table out again.
void KWContactsBaseViewController::searchBarTextDidBeginEditingBeforeAnimationBlock() {
  previousTableScrollPosition_ = tableView()->contentOffset();
}

void KWContactsBaseViewController::searchBarTextDidBeginEditingAnimationBlock() {
  layoutTables();
}

void KWContactsBaseViewController::searchBarTextDidChange(const std::string& text) {
  if (searchDatasource_) searchDatasource_->setSearchStr(text);
}

void KWContactsBaseViewController::searchBarDidCancelBlock() {
  if (searchDatasource_) searchDatasource_->setSearchStr("");
}

void KWContactsBaseViewController::searchBarDidEndEditingAnimationBlock() {
  layoutTables();
}

void KWContactsBaseViewController::searchBarDidEndEditingAnimationCompletionBlock() {
  tableView()->setContentOffset(previousTableScrollPosition_);
}

// Only notes that the offset is due; viewWillAppear applies it.
void KWContactsBaseViewController::searchBarDidCancelBackgroundBlock() {
  restorePreviousTableScrollPosition_ = true;
}

// True lets the tap end the search. A screen without a datasource counts as having no results.
bool KWContactsBaseViewController::searchTableViewTapCancelShouldCancel() {
  return !searchDatasource_ || !searchDatasource_->hasResults();
}

}  // namespace tolvan
