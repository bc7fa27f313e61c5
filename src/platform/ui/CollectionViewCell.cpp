/*
 * Turns the backgrounds on while the cell is selected or highlighted, and fits them and the
 * content view to its bounds.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform::ui {

CollectionViewCell::CollectionViewCell() : contentView_(std::make_shared<View>()) {
  addSubview(contentView_);
}

void CollectionViewCell::setSelected(bool s) {
  selected_ = s;
  backgrounds_.setOn(selected_ || highlighted_);
}

void CollectionViewCell::setHighlighted(bool h) {
  highlighted_ = h;
  // Ending a highlight leaves a selected cell's backgrounds on.
  backgrounds_.setOn(selected_ || highlighted_);
}

void CollectionViewCell::layoutSubviews() {
  View::layoutSubviews();
  contentView_->setFrame(bounds());
  backgrounds_.layout(bounds());
}

}  // namespace platform::ui
