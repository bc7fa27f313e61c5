/*
 * Turns pages by moving a scroll view's offset while currentPageIndex_ holds the logical page. A
 * timer tick or scrollToPageIndex() sets the index first and animates the offset after it; a swipe
 * moves the offset first, and the index is read back from it once the scroll comes to rest. Both
 * paths end with a jump from a copied banner to its real slot. rotationStarted_ records that
 * rotation is wanted and timer_ whether it is running now, so a pause touches only the timer.
 */
#include "ui/views/KWBannerScrollView.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/PageControl.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::Point;
using platform::ui::Rect;

namespace {
// In a window with no hidden view above it: the portal keeps the pages of
// the tabs behind in the window, hidden.
bool bannerScrollViewShown(const platform::ui::View& view) {
  if (!view.window()) return false;
  // The view's own flag says nothing of its parents, so the walk goes up to the root; near-zero
  // alpha counts as hidden.
  for (const platform::ui::View* v = &view; v; v = v->superview())
    if (v->isHidden() || v->alpha() < 0.01) return false;
  return true;
}

void logTimer(const void* self, std::string_view text) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWBannerScrollView", self), "timer", KWLogLevelVerbose, text);
}
}  // namespace

KWBannerScrollView::KWBannerScrollView(const Rect& frame) : View(frame) {
  scrollView_ = std::make_shared<platform::ui::ScrollView>(bounds());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                   platform::ui::AutoresizingFlexibleHeight);
  addSubview(scrollView_);
  pageControl_ = std::make_shared<platform::ui::PageControl>();
  pageControl_->setUserInteractionEnabled(false);
  addSubview(pageControl_);
}

KWBannerScrollView::~KWBannerScrollView() {
  // scrollView() hands out the shared pointer, so the scroll view can outlive its delegate.
  scrollView_->setDelegate({});
}

std::shared_ptr<KWBannerScrollView> KWBannerScrollView::create(const Rect& frame) {
  auto view = std::make_shared<KWBannerScrollView>(frame);
  // Set here because no shared pointer owns the view yet while its constructor runs.
  view->scrollView_->setDelegate(std::static_pointer_cast<KWBannerScrollView>(view->shared()));
  return view;
}

double KWBannerScrollView::pageWidth() const {
  return scrollView_->bounds().width();
}

void KWBannerScrollView::setBannerViews(std::vector<std::shared_ptr<KWBannerView>> views) {
  for (const auto& v : bannerViews_) v->removeFromSuperview();
  bannerViews_ = std::move(views);
  std::weak_ptr<KWBannerViewDelegate> self = platform::weakSelf(this);
  for (const auto& v : bannerViews_) {
    scrollView_->addSubview(v);
    v->setDelegate(self);
  }
  const size_t n = bannerViews_.size();
  // The two copies get no dot: 5 views give 3 dots, a single view gives 1.
  pageControl_->setNumberOfPages(static_cast<int>(n > 1 ? n - 2 : n));
  setNeedsLayout();
}

void KWBannerScrollView::scrollToPageIndex(uint64_t page) {
  currentPageIndex_ = page;
  const size_t count = bannerViews_.size();
  const double w = pageWidth();
  double x = count >= 2 ? w : 0;
  // With 5 views 375 wide, page 2 goes to slot 3, x = 1125, and page 0 to slot 1, x = 375. Testing
  // count >= 2 first keeps the unsigned count - 2 from wrapping around.
  if (page > 0 && count >= 2 && page < count - 2) x = static_cast<double>(page + 1) * w;
  scrollView_->setContentOffset({x, 0}, true);
}

void KWBannerScrollView::startRotation() {
  if (rotationStarted_) return;
  startTimer();
  rotationStarted_ = true;
}

void KWBannerScrollView::stopRotation() {
  if (!rotationStarted_) return;
  stopTimer();
  rotationStarted_ = false;
}

void KWBannerScrollView::startTimer() {
  logTimer(this, "Start timer!");
  std::weak_ptr<KWBannerScrollView> weak = platform::weakSelf(this);
  timer_ = platform::ScheduledTask(
      kRotationPeriod,
      [weak] {
        if (auto self = weak.lock()) self->didFireTimer();
      },
      kRotationPeriod);
}

// Leaves rotationStarted_ alone, so that a drag's end or a return to the window can start the
// timer again.
void KWBannerScrollView::stopTimer() {
  logTimer(this, "Stop timer!");
  timer_.cancel();
}

void KWBannerScrollView::didMoveToWindow() {
  View::didMoveToWindow();
  // Out of the window no timer runs; back in it, a started rotation goes on.
  if (!window())
    stopTimer();
  else if (rotationStarted_ && !timer_.isScheduled())
    startTimer();
}

void KWBannerScrollView::setShouldHidePageLayout(bool hide) {
  shouldHidePageLayout_ = hide;
  pageControl_->setHidden(hide);
}

void KWBannerScrollView::setHidden(bool hidden) {
  View::setHidden(hidden);
  if (hidden) stopTimer();
}

// Returns the slot, copies included, not the logical page. The division truncates: x = 700 at
// width 375 is still slot 1.
int64_t KWBannerScrollView::currentPageBasedOnOffset() const {
  const double x = scrollView_->contentOffset().x;
  const double w = pageWidth();
  if (x == 0 || w <= 0) return 0;
  return static_cast<int64_t>(x / w);
}

void KWBannerScrollView::didFireTimer() {
  logTimer(this, "Timer fired!");
  if (!superview() || isHidden() || bannerViews_.empty()) {
    stopTimer();
    return;
  }
  // Behind another tab nothing turns (and nothing animates at rest); the
  // next period after the page shows again turns it.
  if (!bannerScrollViewShown(*this)) return;
  const size_t count = bannerViews_.size();
  if (count < 2) return;
  // Page p sits in slot p + 1, so the next one is p + 2, computed before the index advances. From
  // page 2 of 3 this scrolls to slot 4, the copy of the first, while the index wraps to (2 + 1) %
  // 3 = 0.
  scrollView_->setContentOffset({static_cast<double>(currentPageIndex_ + 2) * pageWidth(), 0}, true);
  // Two views are a case apart because count - 2 would be a modulus of zero.
  currentPageIndex_ = count == 2 ? currentPageIndex_ + 1 : (currentPageIndex_ + 1) % (count - 2);
  pageControl_->setCurrentPage(static_cast<int>(currentPageIndex_));
}

void KWBannerScrollView::layoutSubviews() {
  View::layoutSubviews();
  pageControl_->setHidden(shouldHidePageLayout_);
  const double pcWidth = pageControl_->sizeThatFits(bounds().size).width;
  pageControl_->setFrame({15, bounds().height() - 20, pcWidth, 20});
  // Must precede pageWidth(), which reads the scroll view's bounds; the slots and the offset below
  // depend on it.
  scrollView_->setFrame(bounds());
  const double w = pageWidth();
  const double h = scrollView_->bounds().height();
  scrollView_->setContentSize({w * static_cast<double>(bannerViews_.size()), h});
  for (size_t i = 0; i < bannerViews_.size(); ++i)
    bannerViews_[i]->setFrame({w * static_cast<double>(i), 0, w, h});
  scrollToPageIndex(currentPageIndex_);
  pageControl_->setCurrentPage(static_cast<int>(currentPageIndex_));
}

void KWBannerScrollView::didTapBannerView(KWBannerView& banner, Point point) {
  // The tap arrives in the banner's coordinates and is passed on in the scroller's; without a
  // delegate it is dropped.
  if (auto d = delegate_.lock())
    d->bannerScrollViewDidTapBanner(*this, banner, banner.convertPoint(point, this));
}

void KWBannerScrollView::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
  stopTimer();
}

void KWBannerScrollView::scrollViewWillEndDragging(platform::ui::ScrollView&, Point, Point&) {
  if (rotationStarted_) startTimer();
}

void KWBannerScrollView::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  const int64_t slot = currentPageBasedOnOffset();
  const int64_t count = static_cast<int64_t>(bannerViews_.size());
  if (count > 1) {
    // With 5 views, slot 4 is the copy of the first and jumps to slot 1, page 0; slot 0 is the
    // copy of the last and jumps to slot 3, page 2. Slots 1 to 3 are pages 0 to 2 and stay put.
    if (slot == count - 1) {
      currentPageIndex_ = 0;
      scrollView_->setContentOffset({pageWidth(), 0});
    } else if (slot > 0) {
      currentPageIndex_ = static_cast<uint64_t>(slot - 1);
    } else {
      currentPageIndex_ = static_cast<uint64_t>(std::max<int64_t>(0, count - 3));
      scrollView_->setContentOffset({static_cast<double>(count - 2) * pageWidth(), 0});
    }
  }
  pageControl_->setCurrentPage(static_cast<int>(currentPageIndex_));
}

void KWBannerScrollView::scrollViewDidEndScrollingAnimation(platform::ui::ScrollView&) {
  // Page 0 may have been reached through the copy in the last slot; the unanimated jump puts the
  // offset on the real one, ready for the next turn.
  if (currentPageIndex_ == 0 && bannerViews_.size() >= 2) scrollView_->setContentOffset({pageWidth(), 0});
}

}  // namespace tolvan
