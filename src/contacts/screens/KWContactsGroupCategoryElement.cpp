/*
 * Builds the header row of a member group and fills its cell each time the table asks for one. The
 * element owns the name, and its child rows supply the count, so the number shown is as fresh as
 * the last cell request.
 */
#include "contacts/screens/KWContactsGroupCategoryElement.h"

#include "platform/ui/TableView.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

void KWContactsGroupCategoryElementCell::setCategoryName(std::string name) {
  // The name is copied here, not moved, because the next line still needs it. That line then
  // replaces the shown text: "Friends" with a count of 3 gives "Friends 3".
  KWCategoryElementCell::setCategoryName(name);
  showLabelText(formatPhrase("%@ %@", {name, std::to_string(memberCount_)}));
}

std::shared_ptr<KWContactsGroupCategoryElement> KWContactsGroupCategoryElement::create(std::string name) {
  auto e = std::make_shared<KWContactsGroupCategoryElement>();
  e->setGroupCategoryName(std::move(name));
  return e;
}

void KWContactsGroupCategoryElement::setGroupCategoryName(std::string name) {
  groupCategoryName_ = std::move(name);
  // Reads the member, since the parameter has been moved from by now.
  setKey(groupCategoryName_);
}

std::shared_ptr<RZElementCell> KWContactsGroupCategoryElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWContactsGroupCategoryElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                                 reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWContactsGroupCategoryElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  if (auto* header = dynamic_cast<KWContactsGroupCategoryElementCell*>(cell.get())) {
    // The count goes in first, or a reused cell would build its text from the previous header's
    // count.
    header->setMemberCount(static_cast<int64_t>(children().size()));
    header->setCategoryName(groupCategoryName_);
    header->setIsExpanded(isChildrenActive());
  }
  return cell;
}

}  // namespace tolvan
