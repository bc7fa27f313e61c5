/*
 * Keeps a header and a row of pages side by side in a paging scroll view on the same index. The
 * header's stored selection is the only record of the current page: taps and toggleSegment set it
 * and then scroll the content, while a finished swipe derives it from the content offset. A swipe
 * only triggers the update callback, not the tap callback, so it does not start another scroll.
 * Layout reads the same index to place the content. Pages may be set before or after the view is
 * loaded; whichever comes second attaches the header and container.
 */
#include "ui/views/KWSegmentedViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/View.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::ViewController;

KWSegmentedViewController::KWSegmentedViewController() = default;

KWSegmentedViewController::~KWSegmentedViewController() {
  // The container is shared, for example with a running scroll animation, and can outlive this
  // controller.
  if (contentContainer_) contentContainer_->setDelegate({});
}

// Old pages are fully detached before the new ones are stored, so a page may appear in both lists.
// Entries must not be null. viewIfLoaded avoids loading a view only to remove it.
void KWSegmentedViewController::setSegmentVCs(std::vector<std::shared_ptr<ViewController>> pages) {
  for (const auto& page : segmentVCs_) {
    if (auto v = page->viewIfLoaded()) v->removeFromSuperview();
    page->willMoveToParentViewController(nullptr);
    page->removeFromParentViewController();
  }
  segmentVCs_ = std::move(pages);
  setUpSegments();
}

void KWSegmentedViewController::setUpSegments() {
  if (contentContainer_) contentContainer_->removeFromSuperview();
  if (headerView_) headerView_->removeFromSuperview();
  std::vector<std::string> titles;
  for (const auto& page : segmentVCs_) titles.push_back(page->title());
  auto self = platform::sharedSelf(this);
  headerView_ = KWSegmentedHeaderView::create(titles);
  headerView_->setDelegate(self);
  // A new header already reports index 0 but has no button marked as selected; this call marks it.
  headerView_->setSelectedIndex(0, false);
  if (isViewLoaded()) view()->addSubview(headerView_);
  contentContainer_ = std::make_shared<platform::ui::ScrollView>(Rect{});
  contentContainer_->setPagingEnabled(true);
  contentContainer_->setShowsHorizontalScrollIndicator(false);
  contentContainer_->setShowsVerticalScrollIndicator(false);
  contentContainer_->setDelegate(self);
  contentContainer_->setAlwaysBounceVertical(false);
  if (isViewLoaded()) {
    view()->addSubview(contentContainer_);
    view()->bringSubviewToFront(headerView_.get());
  }
  for (const auto& page : segmentVCs_) {
    addChildViewController(page);
    contentContainer_->addSubview(page->view());
    page->didMoveToParentViewController(this);
  }
  if (!segmentVCs_.empty() && isViewLoaded()) view()->setNeedsLayout();
}

void KWSegmentedViewController::setDefaultSegment(int64_t index) {
  defaultSegment_ = index;
  // A negative index turns into a huge unsigned number and fails the test too. Without a matching
  // page the index is only remembered.
  if (static_cast<uint64_t>(index) < segmentVCs_.size()) toggleSegment(index);
}

void KWSegmentedViewController::toggleSegment(int64_t index) {
  if (index < 0 || static_cast<size_t>(index) >= segmentVCs_.size() || !headerView_) return;
  const int64_t previous = headerView_->selectedIndex();
  headerView_->setSelectedIndex(index, false);
  // Setting the header's index does not count as a tap, so the scroll has to be started here. The
  // header jumps while the content glides.
  segmentedHeaderViewDidSelectIndex(*headerView_, index, previous);
}

void KWSegmentedViewController::segmentedHeaderViewDidSelectIndex(KWSegmentedHeaderView&, int64_t index,
                                                                  int64_t) {
  if (index < 0 || static_cast<size_t>(index) >= segmentVCs_.size() || !contentContainer_) return;
  auto container = contentContainer_;
  const auto origin = segmentVCs_[index]->view()->frame().origin;
  // The animation holds the container itself, not this controller.
  platform::ui::View::animate(kScrollDuration, [container, origin] { container->setContentOffset(origin); });
}

void KWSegmentedViewController::updateHeaderAfterScroll() {
  if (!contentContainer_ || !headerView_) return;
  const double width = contentContainer_->bounds().width();
  if (width <= 0) return;
  // Rounds to the nearest page. At 375 wide, an offset of 200 gives (200 + 187.5) / 375 = 1.03,
  // page 1; 187 gives 0.99, page 0.
  const auto page = static_cast<int64_t>((contentContainer_->contentOffset().x + width * 0.5) / width);
  if (page != headerView_->selectedIndex()) headerView_->setSelectedIndex(page, true);
}

void KWSegmentedViewController::scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) {
  // While the content still decelerates the offset is not final; scrollViewDidEndDecelerating then
  // does the update.
  if (!willDecelerate) updateHeaderAfterScroll();
}

void KWSegmentedViewController::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  updateHeaderAfterScroll();
}

void KWSegmentedViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (headerView_) view()->addSubview(headerView_);
  if (contentContainer_) view()->addSubview(contentContainer_);
  if (headerView_) view()->bringSubviewToFront(headerView_.get());
}

void KWSegmentedViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  if (!headerView_ || !contentContainer_) return;
  const Rect bounds = view()->bounds();
  const double top = view()->safeAreaInsets().top;
  headerView_->setFrame({0, top, bounds.width(), headerHeight_});
  const double headerBottom = headerView_->frame().maxY();
  // The content takes what the header leaves: a height of 667 with a top inset of 20 and a 33-high
  // header leaves 614.
  contentContainer_->setFrame(
      {view()->frame().minX(), headerBottom, bounds.width(), bounds.height() - headerBottom});
  const Rect page = contentContainer_->bounds();
  for (size_t i = 0; i < segmentVCs_.size(); ++i)
    segmentVCs_[i]->view()->setFrame({page.width() * static_cast<double>(i), 0, page.width(), page.height()});
  contentContainer_->setContentSize({page.width() * static_cast<double>(segmentVCs_.size()), page.height()});
  // Comes last because it needs the new page frames. After a width change from 375 to 667, page 1
  // starts at 667 and the old offset of 375 would show parts of two pages.
  const int64_t selected = headerView_->selectedIndex();
  if (selected >= 0 && static_cast<size_t>(selected) < segmentVCs_.size())
    contentContainer_->setContentOffset(segmentVCs_[selected]->view()->frame().origin);
}

}  // namespace tolvan
