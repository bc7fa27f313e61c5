/*
 * Shows a view held by the row inside a table cell. cellForTableView takes a reusable cell or
 * makes one, puts the view into it and passes on the insets and border; layoutSubviews then places
 * the view.
 */
#include "ui/elements/RZCustomElement.h"

#include "platform/ui/TableView.h"

namespace tolvan {

void RZCustomElementCell::setView(std::shared_ptr<platform::ui::View> view) {
  // The superview check matters when the view has since moved to another cell: removing it then
  // would take it away from there.
  if (view_ && view_->superview() == &contentView()) view_->removeFromSuperview();
  view_ = std::move(view);
  if (view_) contentView().addSubview(view_);
  setNeedsLayout();
}

void RZCustomElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  if (!view_) return;
  const auto b = contentView().bounds();
  // An accessory replaces the right inset: one 20 points wide keeps 30 points free on the right.
  const double right = cellAccessoryWidth() > 0 ? cellAccessoryWidth() + 10 : edgeInsets_.right;
  view_->setFrame({edgeInsets_.left, edgeInsets_.top, b.width() - edgeInsets_.left - right,
                   b.height() - edgeInsets_.top - edgeInsets_.bottom});
}

std::shared_ptr<RZElementCell> RZCustomElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<RZCustomElementCell>(platform::ui::TableViewCellStyle::Default, reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> RZCustomElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The cast gives null for an empty queue or a cell of another type, and a new cell is then made.
  auto cell = std::dynamic_pointer_cast<RZCustomElementCell>(tableView.dequeueReusableCell(identifier()));
  if (!cell) cell = std::static_pointer_cast<RZCustomElementCell>(makeCell(identifier()));
  cell->setView(view_);
  if (hasNextPage()) cell->setAccessoryType(1);
  cell->setEdgeInsets(edgeInsets_);
  cell->setBorderStyle(borderStyle());
  // The lines carry the theme's colour from the first display, not only
  // after the next theme switch.
  cell->setTopSeparatorColor(std::nullopt);
  cell->setBottomSeparatorColor(std::nullopt);
  return cell;
}

}  // namespace tolvan
