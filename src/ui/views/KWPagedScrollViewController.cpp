/*
 * Keeps a sliding window of page views inside a horizontally paging scroll view. Scrolling drives
 * it: scrollViewDidScroll works out the page from the offset, sends views out of reach to the
 * pool, then fills the pages newly in reach, taking from the pool first. scrollViewDidScroll is
 * also the one place that assigns currentPage_, so scrollToPage just moves the scroll view and
 * relies on that callback. New items take effect at the next refresh, or in viewDidLoad if the
 * view is not loaded yet.
 */
#include "ui/views/KWPagedScrollViewController.h"

#include <algorithm>
#include <string>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/views/KWZoomScrollView.h"

namespace tolvan {

using platform::ui::Rect;

KWPagedScrollViewController::KWPagedScrollViewController() = default;

KWPagedScrollViewController::~KWPagedScrollViewController() {
  // There is no scroll view if viewDidLoad never ran.
  if (scrollView_) scrollView_->setDelegate({});
}

platform::ui::Size KWPagedScrollViewController::pagedScrollViewContentSize() const {
  const auto screen = platform::ui::Screen::main().bounds();
  return {screen.width() * static_cast<double>(items_.size()), screen.height()};
}

// Pages lie side by side, each as wide as the scroll view: at a width of 375, page 8 starts at x
// 3000. Before loading, the result is an empty rectangle.
Rect KWPagedScrollViewController::pageRect(uint64_t page) const {
  const Rect b = scrollView_ ? scrollView_->bounds() : Rect{};
  return {b.width() * static_cast<double>(page), 0, b.width(), b.height()};
}

void KWPagedScrollViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  fullScreen_ = false;
  auto root = view();
  scrollView_ = std::make_shared<platform::ui::ScrollView>(root->bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setBackgroundColor(platform::ui::Color::black());
  scrollView_->setDelegate(platform::sharedSelf(this));
  scrollView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                   platform::ui::AutoresizingFlexibleHeight);
  // layoutScrollView sets the page frames from pageRect; automatic resizing would compete with it.
  scrollView_->setAutoresizesSubviews(false);
  root->addSubview(scrollView_);
  // The controller owns the recognizers and they own these actions, so a strong capture would form
  // a cycle and the controller would never be freed.
  std::weak_ptr<KWPagedScrollViewController> weak = platform::weakSelf(this);
  doubleTap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  doubleTap_->setNumberOfTapsRequired(2);
  doubleTap_->addAction([weak](platform::ui::GestureRecognizer& g) {
    if (auto self = weak.lock()) self->didDoubleTapImage(g);
  });
  singleTap_ = std::make_shared<platform::ui::TapGestureRecognizer>();
  singleTap_->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapImage();
  });
  // Without this the first tap of a double tap would already toggle full-screen mode.
  singleTap_->requireGestureRecognizerToFail(doubleTap_);
  scrollView_->addGestureRecognizer(doubleTap_);
  scrollView_->addGestureRecognizer(singleTap_);
  setEdgesForExtendedLayout(platform::ui::RectEdgeTop);
  refresh();
  // Set only after refresh has given the scroll view its content size, since until then there is
  // nothing to scroll across. A request made earlier is waiting in intendedScroll_ and is carried
  // out now.
  loaded_ = true;
  if (intendedScroll_) scrollToPage(intendedScroll_->first, intendedScroll_->second);
}

// Does nothing before the view is loaded. Pages that are already live are not configured again,
// because prepareAdjacentPagesAtCurrentPage skips them.
void KWPagedScrollViewController::refresh() {
  if (!scrollView_) return;
  scrollView_->setContentSize(pagedScrollViewContentSize());
  recycleExpiredViewsAtCurrentPage(currentPage_);
  prepareAdjacentPagesAtCurrentPage(currentPage_);
  configureTitle();
}

void KWPagedScrollViewController::scrollToPage(uint64_t page, bool animated) {
  if (!loaded_) {
    // A later request replaces an earlier one, so the last page asked for before loading wins.
    intendedScroll_ = std::make_pair(page, animated);
    return;
  }
  const Rect b = view()->bounds();
  scrollView_->scrollRectToVisible({b.width() * static_cast<double>(page), 0, b.width(), b.height()},
                                   animated);
  intendedScroll_.reset();
}

void KWPagedScrollViewController::setIsFullScreen(bool v) {
  fullScreen_ = v;
  updateNavAndStatusBar();
}

void KWPagedScrollViewController::updateNavAndStatusBar() {
  updateStatusBarAppearanceHidden(fullScreen_, platform::ui::StatusBarAnimation::Slide);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(fullScreen_, true);
}

void KWPagedScrollViewController::didTapImage() {
  setIsFullScreen(!fullScreen_);
}

void KWPagedScrollViewController::didDoubleTapImage(platform::ui::GestureRecognizer& recognizer) {
  auto it = imageViews_.find(currentPage_);
  // Without items, for instance, the current page has no view.
  if (it == imageViews_.end()) return;
  auto* page = it->second->zoomScrollView();
  page->handleDoubleTapFromPoint(recognizer.locationInView(page));
}

void KWPagedScrollViewController::viewWillAppear(bool animated) {
  KWViewController::viewWillAppear(animated);
  updateNavAndStatusBar();
}

void KWPagedScrollViewController::viewWillDisappear(bool animated) {
  KWViewController::viewWillDisappear(animated);
  // The navigation bar belongs to the navigation controller, so the next screen would otherwise
  // inherit it hidden.
  setIsFullScreen(false);
}

void KWPagedScrollViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  // Content size and page frames come first, so that updateScrollView scrolls within the new
  // geometry and keeps the current page in view after a size change.
  layoutScrollView();
  updateScrollView();
}

void KWPagedScrollViewController::layoutScrollView() {
  if (!scrollView_) return;
  scrollView_->setContentSize(pagedScrollViewContentSize());
  for (auto& [page, v] : imageViews_) v->setViewFrame(pageRect(page));
}

void KWPagedScrollViewController::updateScrollView() {
  // During a swipe, scrolling back to the current page would work against the user's finger.
  if (!scrollView_ || isScrolling_) return;
  scrollView_->scrollRectToVisible(pageRect(currentPage_), false);
}

void KWPagedScrollViewController::scrollViewDidScroll(platform::ui::ScrollView& sv) {
  const double w = sv.bounds().width();
  if (w <= 0 || items_.empty()) return;
  // Half a width is added so the page changes once the next one fills more than half the view: at
  // a width of 375, offset 500 gives 1.83, page 1, and offset 600 gives 2.1, page 2. Negative
  // values are caught before the cast, as converting them to an unsigned type can be undefined;
  // overscroll at the end is held to the last page.
  const double raw = (sv.contentOffset().x + w / 2) / w;
  const uint64_t page =
      raw < 0 ? 0 : std::min<uint64_t>(static_cast<uint64_t>(raw), static_cast<uint64_t>(items_.size() - 1));
  if (page == currentPage_) return;
  isScrolling_ = true;
  currentPage_ = page;
  recycleExpiredViewsAtCurrentPage(page);
  prepareAdjacentPagesAtCurrentPage(page);
  configureTitle();
}

void KWPagedScrollViewController::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  isScrolling_ = false;
  resetZoomExceptForPage(currentPage_);
}

// Without a page, every live view is reset.
void KWPagedScrollViewController::resetZoomExceptForPage(std::optional<uint64_t> page) {
  for (auto& [k, v] : imageViews_)
    if (!page || k != *page) v->resetZoomAnimated(false);
}

void KWPagedScrollViewController::recycleExpiredViewsAtCurrentPage(uint64_t page) {
  for (auto it = imageViews_.begin(); it != imageViews_.end();) {
    const uint64_t k = it->first;
    // The smaller index is taken from the larger because unsigned subtraction would wrap below
    // zero. After a jump from page 0 to 5, pages 0, 1 and 2 are 5, 4 and 3 away, so all three go
    // to the pool.
    if ((k > page ? k - page : page - k) > kReach) {
      recycleResultsView(it->second);
      it = imageViews_.erase(it);
    } else {
      ++it;
    }
  }
}

void KWPagedScrollViewController::prepareAdjacentPagesAtCurrentPage(uint64_t page) {
  // The empty case must leave here, since items_.size() - 1 would wrap to a huge last page.
  if (items_.empty() || !scrollView_) return;
  // The window is cut off at both ends: of 10 items, page 1 prepares 0 to 3 and page 9 prepares 7
  // to 9.
  const uint64_t first = page > kReach ? page - kReach : 0;
  const uint64_t last = std::min<uint64_t>(items_.size() - 1, page + kReach);
  for (uint64_t k = first; k <= last; ++k) {
    if (hasActiveViewAtCurrentPage(k)) continue;
    auto v = dequeueResultsView();
    // A view from the pool still carries what its former page left in it, so an override has to
    // set everything that differs between items.
    configureScrollItemAtIndex(k, *v);
    imageViews_[k] = v;
    v->setViewFrame(pageRect(k));
    scrollView_->addSubview(v);
  }
}

void KWPagedScrollViewController::recycleResultsView(const std::shared_ptr<KWZoomScrollView>& v) {
  v->removeFromSuperview();
  pool_.push_back(v);
}

std::shared_ptr<KWZoomScrollView> KWPagedScrollViewController::dequeueResultsView() {
  if (!pool_.empty()) {
    auto v = pool_.back();
    pool_.pop_back();
    return v;
  }
  return KWZoomScrollView::create(scrollView_ ? scrollView_->bounds() : Rect{});
}

void KWPagedScrollViewController::configureTitle() {
  setTitle(std::to_string(currentPage_ + 1) + "/" + std::to_string(items_.size()));
}

}  // namespace tolvan
