/*
 * Draws the page marks as shape sublayers and turns touches into page choices. The setters store
 * their value, with count and page clamped, and then call redraw, which discards the old marks and
 * builds new ones from the current state. Layout does the same, because the marks are centred on
 * the bounds. A touch goes through setCurrentPage before the delegate is told, so the delegate
 * reads the new page; setting the page in code does not notify it.
 */
#include "ui/views/KWPageControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Touch.h"

namespace tolvan {

KWPageControl::KWPageControl(const platform::ui::Rect& frame) : View(frame) {
  setBackgroundColor(platform::ui::Color::clear());
  setHidden(true);
}

void KWPageControl::setNumberOfPages(int64_t count) {
  numberOfPages_ = std::max<int64_t>(count, 0);
  // With page 4 of 5 current, a new count of 3 moves the page to 2; going from no pages to some
  // turns −1 into 0. Zero is tested first because std::clamp is undefined when its upper bound
  // (−1) is below its lower one (0).
  currentPage_ = numberOfPages_ == 0 ? -1 : std::clamp<int64_t>(currentPage_, 0, numberOfPages_ - 1);
  setHidden(numberOfPages_ < 2);
  redraw();
}

void KWPageControl::setCurrentPage(int64_t page) {
  currentPage_ = numberOfPages_ == 0 ? -1 : std::clamp<int64_t>(page, 0, numberOfPages_ - 1);
  redraw();
}

void KWPageControl::setDotColorCurrentPage(const platform::ui::Color& c) {
  currentColor_ = c;
  redraw();
}

void KWPageControl::setDotColorOtherPage(const platform::ui::Color& c) {
  otherColor_ = c;
  redraw();
}

platform::ui::Size KWPageControl::sizeThatFits(platform::ui::Size size) const {
  return {static_cast<double>(numberOfPages_ - 1) * kSpacing + kRing + kRingLine * 2, size.height};
}

void KWPageControl::layoutSubviews() {
  View::layoutSubviews();
  redraw();
}

void KWPageControl::redraw() {
  for (const auto& m : marks_) m->removeFromSuperlayer();
  marks_.clear();
  if (numberOfPages_ < 2) return;
  const auto b = bounds();
  const double cx = b.midX(), cy = b.midY();
  const double total = static_cast<double>(numberOfPages_ - 1) * kSpacing + kRing + kRingLine * 2;
  // The centre of the first mark. Four pages in a width of 200 give a total of 62.6, so x starts
  // at 100 − 31.3 + 4 + 1.8 = 74.5 and the last mark lands at 125.5, equally far from the middle.
  double x = cx - total / 2 + kRing / 2 + kRingLine;
  for (int64_t i = 0; i < numberOfPages_; ++i, x += kSpacing) {
    auto mark = std::make_shared<platform::ui::ShapeLayer>();
    if (i == currentPage_) {
      mark->path = platform::ui::Path::ellipse({x - kRing / 2, cy - kRing / 2, kRing, kRing});
      mark->fillColor = std::nullopt;
      mark->strokeColor = currentColor_;
      mark->lineWidth = kRingLine;
    } else {
      mark->path = platform::ui::Path::ellipse({x - kDot / 2, cy - kDot / 2, kDot, kDot});
      mark->fillColor = otherColor_;
    }
    mark->setFrame(b);
    layer()->addSublayer(mark);
    marks_.push_back(mark);
  }
}

void KWPageControl::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event&) {
  auto delegate = delegate_.lock();
  if (!delegate || touches.empty() || numberOfPages_ == 0) return;
  const auto p = touches.front()->locationInView(this);
  const double n = static_cast<double>(numberOfPages_);
  const double u = p.x + n * 20 / 2 - bounds().midX();
  const double v = p.y + 10 - bounds().midY();
  if (u < 0 || u > n * 20 || v < 0 || v > 20) return;
  // The right edge, u = n * 20, passes the range test and floors to n; the clamp in setCurrentPage
  // brings it back to the last page.
  setCurrentPage(static_cast<int64_t>(std::floor(u / 20)));
  delegate->pageControlPageDidChange(*this);
}

}  // namespace tolvan
