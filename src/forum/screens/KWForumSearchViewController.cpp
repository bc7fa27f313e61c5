/*
 * Runs the forum search screen by turning tag lists into chips, and a typed text or a tapped chip
 * into a search logic object for the results datasource. Searches start and end through
 * updateCurrentLogic, which swaps the datasource's logic, shows or hides the tags and asks for a
 * new layout. The selected tag is kept apart from the running logic, so a tag refresh can replace
 * or drop the selection while the results stay. Tag lists can arrive before the view loads, so
 * several methods check which views exist.
 */
#include "forum/screens/KWForumSearchViewController.h"

#include <algorithm>

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWWebLoadingView.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWForumSearchViewController> KWForumSearchViewController::create(
    KWScreenContext context, uint64_t forumID, std::optional<platform::ui::Color> listItemBgColor,
    uint32_t gameID) {
  // Following starts only after construction because it takes weak and shared references to the
  // screen, which need a shared owner already in place.
  auto screen = KWViewController::make<KWForumSearchViewController>(std::move(context), forumID,
                                                                    std::move(listItemBgColor), gameID);
  screen->followTagLists();
  return screen;
}

KWForumSearchViewController::KWForumSearchViewController(KWScreenContext context, uint64_t forumID,
                                                         std::optional<platform::ui::Color> listItemBgColor,
                                                         uint32_t gameID)
    : context_(std::move(context)),
      forumID_(forumID),
      listItemBgColor_(std::move(listItemBgColor)),
      gameID_(gameID) {
  // Made here and not in viewDidLoad, since the cached tags are added to it before the view loads.
  // Clipping matters when there are no tags: the container then has height 0, and the caption
  // inside must not show.
  searchTagContainer_ = std::make_shared<platform::ui::View>();
  searchTagContainer_->setClipsToBounds(true);
}

KWForumSearchViewController::~KWForumSearchViewController() = default;

// Without a hub or forum manager the screen stays without tags. The cached list is applied before
// subscribing, so a list from the subscription replaces it and not the other way round. The
// callback holds the screen weakly, because the screen itself keeps the subscription.
void KWForumSearchViewController::followTagLists() {
  auto hub = context_.lockHub();
  auto forum = hub ? hub->manager<KWForumManager>() : nullptr;
  if (!forum) return;
  updateWithSearchTagList(forum->cachedForumTagListForForumID(forumID_));
  auto weak = platform::weakSelf(this);
  // A failed request ends the following and changes nothing.
  tagLists_ = forum->forumTagListForForumID(forumID_).subscribe(
      [weak](const KWForumTagList& list) {
        if (auto self = weak.lock()) self->updateWithSearchTagList(list);
      },
      [](const rx::Error&) {});
}

void KWForumSearchViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  bars_ = KWForumSearchBars::install(
      *this, std::static_pointer_cast<platform::ui::SearchBarDelegate>(platform::sharedSelf(this)));

  lblSearchTag_ = std::make_shared<platform::ui::Label>();
  lblSearchTag_->setBackgroundColor(platform::ui::Color::clear());
  lblSearchTag_->setFont(KWTheme::fontOfSize(12));
  lblSearchTag_->setText(kwPhraseOf(context_, "ky_popular_search"));
  searchTagContainer_->addSubview(lblSearchTag_);
  view()->addSubview(searchTagContainer_);

  tableView_ = kwForumListTable();
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  view()->addSubview(tableView_);

  // Added after the table so that it lies above it.
  loadingView_ = KWWebLoadingView::create();
  view()->addSubview(loadingView_);

  auto self = platform::sharedSelf(this);
  resultsDatasource_ = KWForumThreadListDatasource::create(
      tableView_, nullptr, std::static_pointer_cast<KWForumThreadListDatasourceDelegate>(self), nullptr,
      context_.port<KWForumNavigation>());
  tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(resultsDatasource_));
  tableView_->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(resultsDatasource_));
  // Called by hand once all the views exist: this places chips that came before loading, and the
  // theme call colours the caption, which configureTheme skips while there is no label.
  viewDidLayoutSubviews();
  configureTheme();
}

void KWForumSearchViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  // A layout pass before viewDidLoad has installed the bars has nothing to place.
  if (!bars_.navBar) return;
  const Rect b = view()->bounds();
  const double W = b.width();
  const double searchBottom = bars_.layout(W);
  if (!searchTagViewArr_.empty()) {
    const double captionW = std::max(0.0, W - 2 * kMargin);
    // The height of 1e6 is in effect no limit, so the caption's height follows from its text at
    // this width.
    const double captionH = lblSearchTag_->sizeThatFits(Size{captionW, 1e6}).height;
    lblSearchTag_->setFrame(Rect{kMargin, 0, captionW, captionH});
    std::vector<Size> sizes;
    for (const auto& tag : searchTagViewArr_) {
      // layoutView must come first, because layoutTags works from the chip sizes it sets. The
      // origins are filled in afterwards.
      tag->layoutView();
      sizes.push_back(tag->frame().size);
    }
    // With W 375, a caption 12 high and seven chips of 100 by 32, the rows start at 27, 74 and
    // 121. The bottom is 153 and the container is 168 high.
    const TagLayout rows = layoutTags(W, captionH, sizes);
    for (size_t i = 0; i < searchTagViewArr_.size(); ++i) searchTagViewArr_[i]->setFrame(rows.frames[i]);
    searchTagContainer_->setFrame(Rect{0, searchBottom + kMargin, W, rows.bottom + kMargin});
  } else {
    searchTagContainer_->setFrame(Rect{0, searchBottom, W, 0});
  }
  // A hidden container keeps its frame, so a search puts the table at the container's top and
  // browsing puts it below the tags.
  const double tableTop =
      currentLogic_ ? searchTagContainer_->frame().minY() : searchTagContainer_->frame().maxY();
  tableView_->setFrame(Rect{0, tableTop, W, std::max(0.0, b.height() - tableTop)});
  loadingView_->setFrame(kwForumLoadingFrame(tableView_->frame()));
}

KWForumSearchViewController::TagLayout KWForumSearchViewController::layoutTags(
    double W, double captionBottom, const std::vector<Size>& sizes) {
  TagLayout out;
  // Starts at the first row's top, not at the caption, so a row break before any tag is placed
  // still has an edge to count from.
  double lowest = captionBottom + kMargin;
  double x = kMargin;
  double rowTop = lowest;
  for (const Size& size : sizes) {
    // The limit itself still fits: at W 375 it is 345, so a chip of 100 at x 245 stays and the
    // next, at 360, wraps. A first chip of 331 wraps at once, to 30 below the caption. A chip too
    // wide for any row still gets a frame and is not shrunk.
    if (x + size.width > W - 2 * kMargin) {
      x = kMargin;
      rowTop = lowest + kMargin;
    }
    out.frames.push_back(Rect{x, rowTop, size.width, size.height});
    x += size.width + kMargin;
    // Keeps the tallest chip's edge, so the next row clears a row of mixed heights.
    lowest = std::max(lowest, rowTop + size.height);
  }
  out.bottom = lowest;
  return out;
}

void KWForumSearchViewController::configureTheme() {
  KWViewController::configureTheme();
  auto theme = kwAppThemeOf(context_);
  if (!theme || !lblSearchTag_) return;
  lblSearchTag_->setTextColor(theme->common()->primaryLighterTextColor());
}

void KWForumSearchViewController::updateWithSearchTagList(const std::optional<KWForumTagList>& list) {
  // No list leaves the present chips alone, while an empty list removes them all.
  if (!list) return;
  for (const auto& tag : searchTagViewArr_) tag->removeFromSuperview();
  // The chips are rebuilt, so the selection is carried over by displayID and not by view. If an ID
  // occurs twice, the first chip takes it.
  const std::optional<uint32_t> selectedID =
      selectedTag_ ? std::optional<uint32_t>(selectedTag_->forumTag().displayID) : std::nullopt;
  auto self = platform::sharedSelf(this);
  std::weak_ptr<KWForumSearchTagViewDelegate> delegate =
      std::static_pointer_cast<KWForumSearchTagViewDelegate>(self);
  std::vector<std::shared_ptr<KWForumSearchTagView>> views;
  bool tookSelection = false;
  for (const auto& tag : list->tagArr) {
    auto view = KWForumSearchTagView::create(tag, delegate);
    searchTagContainer_->addSubview(view);
    // The same tag keeps the selection (its name may be new); the running search stays.
    if (selectedID && !tookSelection && tag.displayID == *selectedID) {
      setSelectedTag(view);
      tookSelection = true;
    }
    views.push_back(view);
  }
  searchTagViewArr_ = std::move(views);
  // Only the selection goes; the running logic and the search bar's text stay.
  if (!tookSelection) setSelectedTag(nullptr);
  if (isViewLoaded()) {
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
  }
}

// Null clears the selection but leaves the bar's text, so callers that want it empty do that
// themselves. A tag closes the keyboard and puts its name in the bar.
void KWForumSearchViewController::setSelectedTag(const std::shared_ptr<KWForumSearchTagView>& tag) {
  selectedTag_ = tag;
  if (!tag || !bars_.searchBar) return;
  bars_.searchBar->endEditing(true);
  bars_.searchBar->setText(tag->forumTag().name.value_or(""));
}

// Null ends the search. The two display flags are set before the datasource receives the logic,
// and the datasource is told of null too, which empties the table.
void KWForumSearchViewController::updateCurrentLogic(std::shared_ptr<KWForumThreadListLogic> logic) {
  currentLogic_ = std::move(logic);
  if (currentLogic_) {
    currentLogic_->setShowUser(true);
    currentLogic_->setShowViewComment(true);
  } else if (loadingView_) {
    // A cleared search's loading ends with it.
    loadingView_->stopLoading();
  }
  if (resultsDatasource_) resultsDatasource_->refreshNewLogic(currentLogic_);
  searchTagContainer_->setHidden(currentLogic_ != nullptr);
  if (isViewLoaded()) view()->setNeedsLayout();
}

// Compares by address; calls for another bar go on to the base class.
bool KWForumSearchViewController::isOwnSearchBar(const platform::ui::SearchBar& bar) const {
  return bars_.searchBar && &bar == bars_.searchBar.get();
}

bool KWForumSearchViewController::searchBarShouldBeginEditing(platform::ui::SearchBar& bar) {
  if (!isOwnSearchBar(bar)) return KWViewController::searchBarShouldBeginEditing(bar);
  // A tag search leaves the bar editable too: otherwise neither its cancel
  // button nor an emptied text could ever bring the person back to browsing.
  return true;
}

void KWForumSearchViewController::searchBarTextDidBeginEditing(platform::ui::SearchBar& bar) {
  if (!isOwnSearchBar(bar)) return KWViewController::searchBarTextDidBeginEditing(bar);
  bar.setShowsCancelButton(true, true);
}

void KWForumSearchViewController::searchBarTextDidEndEditing(platform::ui::SearchBar& bar) {
  if (!isOwnSearchBar(bar)) return KWViewController::searchBarTextDidEndEditing(bar);
  bar.setShowsCancelButton(false, true);
}

void KWForumSearchViewController::cancelButtonClicked(platform::ui::SearchBar& bar) {
  if (!isOwnSearchBar(bar)) return KWViewController::cancelButtonClicked(bar);
  bar.setShowsCancelButton(false, true);
  bar.setText("");
  // Without this, a later tap on the same chip would be ignored as already selected.
  setSelectedTag(nullptr);
  bar.endEditing(true);
  updateCurrentLogic(nullptr);
}

void KWForumSearchViewController::textDidChange(platform::ui::SearchBar& bar, const std::string& text) {
  if (!isOwnSearchBar(bar)) return KWViewController::textDidChange(bar, text);
  // Typing alone starts no search, and a running one stays until the text is empty or the search
  // key is pressed.
  if (!bar.text().empty()) return;
  setSelectedTag(nullptr);
  updateCurrentLogic(nullptr);
}

void KWForumSearchViewController::searchButtonClicked(platform::ui::SearchBar& bar) {
  if (!isOwnSearchBar(bar)) return KWViewController::searchButtonClicked(bar);
  const std::string text = bar.text();
  if (text.empty()) return;
  updateCurrentLogic(std::make_shared<KWForumThreadListLogicSearchByString>(context_, forumID_, text));
  // Clearing the selection does not touch the bar, so the typed text remains.
  setSelectedTag(nullptr);
  bar.resignFirstResponder();
}

void KWForumSearchViewController::forumSearchTagViewDidTap(KWForumSearchTagView& view) {
  // A repeated tap on the selected chip would otherwise fetch the same threads again.
  if (selectedTag_.get() == &view) return;
  // The delegate call passes a plain reference, but the selection needs shared ownership of the
  // chip.
  auto tag = platform::sharedSelf(&view);
  setSelectedTag(tag);
  updateCurrentLogic(std::make_shared<KWForumThreadListLogicTag>(context_, forumID_, tag->forumTag()));
}

void KWForumSearchViewController::forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                                           const KWForumThread& thread) {
  // Without a navigation port, selecting a thread does nothing.
  if (auto navigation = context_.port<KWForumNavigation>())
    kw_subscribeEmpty(navigation->navigateToForumThreadDetailWithThreadObjID(thread.threadObjectID()));
}

// The datasource decides when loading shows; it ends through the method below, or in
// updateCurrentLogic when the search is cleared.
void KWForumSearchViewController::forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->startLoading();
}

void KWForumSearchViewController::forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) {
  if (loadingView_) loadingView_->stopLoading();
}

}  // namespace tolvan
