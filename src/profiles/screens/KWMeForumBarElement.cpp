/*
 * Puts a forum bar into a table cell: the element gets a cell from its base class and hands the
 * bar in it the current items, and the cell stretches the bar over its content view on each
 * layout.
 */
#include "profiles/screens/KWMeForumBarElement.h"

#include "profiles/screens/KWMeForumBar.h"

namespace tolvan {

KWMeForumBarElementCell::KWMeForumBarElementCell(platform::ui::TableViewCellStyle style,
                                                 const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), forumBar_(std::make_shared<KWMeForumBar>()) {
  contentView().addSubview(forumBar_);
}

void KWMeForumBarElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  forumBar_->setFrame(contentView().bounds());
}

std::shared_ptr<RZElementCell> KWMeForumBarElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWMeForumBarElementCell>(platform::ui::TableViewCellStyle::Default,
                                                      reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWMeForumBarElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // makeCell passes no items on, so they are set here, on every request, and a cell used before
  // cannot keep an older list.
  if (auto* bar = dynamic_cast<KWMeForumBarElementCell*>(cell.get())) bar->forumBar().setItems(items_);
  return cell;
}

}  // namespace tolvan
