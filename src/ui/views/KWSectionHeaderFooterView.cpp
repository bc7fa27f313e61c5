/*
 * Stretches a background over the whole bounds and lays the custom view on top, inset by margins
 * fixed at construction from the type. The custom view may be null, which leaves just the
 * background.
 */
#include "ui/views/KWSectionHeaderFooterView.h"

#include <algorithm>

namespace tolvan {

KWSectionHeaderFooterView::KWSectionHeaderFooterView(std::shared_ptr<platform::ui::View> view, int64_t type)
    : customView_(std::move(view)), type_(type), edgeInsets_(edgeInsetsForType(type)) {
  backgroundView_ = std::make_shared<platform::ui::View>();
  addSubview(backgroundView_);
  if (customView_) addSubview(customView_);
}

platform::ui::EdgeInsets KWSectionHeaderFooterView::edgeInsetsForType(int64_t type) {
  if (type == 1) return {5, 15, 18, 15};
  return {5, 10, 5, 10};
}

void KWSectionHeaderFooterView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  backgroundView_->setFrame(b);
  if (!customView_) return;
  const auto& in = edgeInsets_;
  // For type 1 in 320 by 50, the view is 290 by 27 at (15, 5). Bounds smaller than the insets give
  // a size of 0, never a negative one.
  customView_->setFrame({in.left, in.top, std::max(0.0, b.width() - in.left - in.right),
                         std::max(0.0, b.height() - in.top - in.bottom)});
}

}  // namespace tolvan
