/*
 * Steers where a drag comes to rest by acting as its own delegate: the start of a drag stores the
 * current page, and its end picks a page from velocity and offset and rewrites the target offset.
 * Paging needs both the enabled flag and a positive page width.
 */
#include "ui/views/KWScrollView.h"

#include <algorithm>
#include <cmath>

namespace tolvan {

std::shared_ptr<KWScrollView> KWScrollView::create(const platform::ui::Rect& frame) {
  auto view = std::make_shared<KWScrollView>(frame);
  // The delegate must be a shared pointer to the view itself, which does not exist yet inside the
  // constructor. Views should therefore be made through create().
  view->setDelegate(std::static_pointer_cast<KWScrollView>(view->shared()));
  return view;
}

KWScrollView::KWScrollView(const platform::ui::Rect& frame) : ScrollView(frame) {}

void KWScrollView::setCustomPagingEnabled(bool enabled) {
  customPagingEnabled_ = enabled;
  setDecelerationRate(kDecelerationRateFast);
}

int64_t KWScrollView::currentPage() const {
  const double w = customPageSize_.width;
  // No page width, no pages: page 0 rather than a division by zero.
  if (!(w > 0)) return 0;
  // Adding half a page rounds to the nearest page: with a width of 100, offset 149 is page 1 and
  // 150 is page 2.
  return static_cast<int64_t>(std::trunc((contentOffset().x + w / 2) / w));
}

platform::ui::Point KWScrollView::contentOffsetForPage(int64_t page) const {
  double x = customPageSize_.width * static_cast<double>(page);
  const double maxX = contentSize().width - frame().width();
  if (x > maxX) x = maxX;
  // The lower limit comes last because maxX is negative when the content is narrower than the
  // frame.
  if (x <= 0) x = 0;
  return {x, contentOffset().y};
}

void KWScrollView::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
  if (customPagingEnabled_) startPage_ = currentPage();
}

void KWScrollView::scrollViewWillEndDragging(platform::ui::ScrollView&, platform::ui::Point velocity,
                                             platform::ui::Point& target) {
  if (!customPagingEnabled_ || !(customPageSize_.width > 0)) return;
  const double x = contentOffset().x;
  // Beyond either end the proposed target is left alone.
  if (x < 0 || x > contentSize().width - frame().width()) return;
  int64_t page = currentPage();
  if (velocity.x > 0) {
    ++page;
  } else if (velocity.x < 0) {
    --page;
  } else if (page == startPage_) {
    // With a width of 100 and a drag begun on page 1, a release at 130 gives 0.3 and goes to page
    // 2, while 70 gives -0.3 and goes to page 0.
    const double w = customPageSize_.width;
    const double f = (x - w * static_cast<double>(page)) / w;
    if (f > 0.25) ++page;
    if (f < -0.25) --page;
  }
  // The page may be -1 or past the last one here; the clamping in contentOffsetForPage brings it
  // back into range.
  target = contentOffsetForPage(page);
}

}  // namespace tolvan
