/*
 * Supplies the table with category rows: makeCell builds the cell type, and cellForTableView puts
 * this row's title into the cell it gets from the base class.
 */
#include "forumv2/screens/ForumV2CategoryListElement.h"

#include "forumv2/screens/ForumV2CategoryListElementCell.h"
#include "platform/ui/Label.h"

namespace tolvan {

std::shared_ptr<RZElementCell> ForumV2CategoryListElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<ForumV2CategoryListElementCell>(platform::ui::TableViewCellStyle::Default,
                                                             reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> ForumV2CategoryListElement::cellForTableView(
    platform::ui::TableView& tableView) {
  // The unchecked cast relies on the base class handing back a cell that makeCell built.
  auto cell =
      std::static_pointer_cast<ForumV2CategoryListElementCell>(RZElement::cellForTableView(tableView));
  cell->lbl().setText(title_);
  return cell;
}

}  // namespace tolvan
