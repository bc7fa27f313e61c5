#include "platform/ui/CellBackgroundViews.h"

#include "platform/ui/View.h"

namespace platform::ui {

void CellBackgroundViews::setBackground(View& cell, std::shared_ptr<View> v) {
  if (background_) background_->removeFromSuperview();
  background_ = std::move(v);
  if (background_) cell.insertSubview(background_, 0);
  cell.setNeedsLayout();
}

void CellBackgroundViews::setSelectedBackground(View& cell, std::shared_ptr<View> v) {
  if (selected_) selected_->removeFromSuperview();
  selected_ = std::move(v);
  if (selected_) {
    cell.insertSubview(selected_, background_ ? 1 : 0);
    selected_->setHidden(!on_);
  }
  cell.setNeedsLayout();
}

void CellBackgroundViews::setOn(bool on) {
  on_ = on;
  if (selected_) selected_->setHidden(!on);
}

void CellBackgroundViews::layout(const Rect& bounds) {
  if (background_) background_->setFrame(bounds);
  if (selected_) selected_->setFrame(bounds);
}

}  // namespace platform::ui
