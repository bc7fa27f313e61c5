/*
 * Keeps the view as tall as its text needs. The setters and the delegate's change callback lead to
 * refreshHeight, which measures the internal view and resizes this one; layoutSubviews gives the
 * internal view the whole bounds.
 */
#include "platform/ui/GrowingTextView.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<GrowingTextView> GrowingTextView::create(std::shared_ptr<TextView> internal) {
  auto view = std::make_shared<GrowingTextView>(std::move(internal));
  // Done after construction, since no shared pointer to the view exists while its constructor
  // runs.
  view->internal_->setDelegate(std::static_pointer_cast<GrowingTextView>(view->shared()));
  return view;
}

GrowingTextView::GrowingTextView(std::shared_ptr<TextView> internal)
    : View(Rect{}), internal_(internal ? std::move(internal) : std::make_shared<TextView>(Rect{})) {
  internal_->setScrollEnabled(false);
  addSubview(internal_);
}

void GrowingTextView::setMinHeight(double h) {
  minHeight_ = std::max(0.0, h);
  refreshHeight();
}

void GrowingTextView::setMaxHeight(double h) {
  maxHeight_ = std::max(0.0, h);
  refreshHeight();
}

void GrowingTextView::setText(std::string_view text) {
  internal_->setText(text);
  refreshHeight();
}

void GrowingTextView::refreshHeight() {
  const double needed = internal_->sizeThatFits({bounds().width(), 0}).height;
  double h = std::max(needed, minHeight_);
  // Applied last, so the maximum wins over a larger minimum.
  if (maxHeight_ > 0) h = std::min(h, maxHeight_);
  // Comes before the early return: with a maximum of 100, text growing from 100 to 120 leaves the
  // height alone but must start scrolling.
  internal_->setScrollEnabled(maxHeight_ > 0 && needed > maxHeight_);
  if (h == bounds().height()) return;
  if (onHeight_) onHeight_(h);
  Rect f = frame();
  setFrame({f.x(), f.y(), f.width(), h});
}

void GrowingTextView::layoutSubviews() {
  View::layoutSubviews();
  internal_->setFrame(bounds());
}

}  // namespace platform::ui
